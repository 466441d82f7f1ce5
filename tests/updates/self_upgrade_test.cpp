// The self-upgrade: fetching a newer installer into the cache, and the start-up
// check that runs it (for real, through execv) or cleans the cache.
#include "updates/self_upgrade.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "catalog/build_manager.h"
#include "catalog/release.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "sys/file_fetcher.h"
#include "sys/md5.h"
#include "sys/opsys.h"
#include "sys/options.h"
#include "sys/private_variables.h"
#include "sys/source_url.h"
#include "updates_test_support.h"

namespace fs = std::filesystem;
using yb::test::catalogStem;
using yb::test::caught;
using yb::test::TestServer;
using yb::test::UpdatesTest;

namespace {

// The cache directory path that get_cache_dir() returns, used by the tests to find the cached
// binary and its MD5 file directly.
const std::string kCache = "/var/cache/vellomark_installer/";

// Every test runs where /var/cache is a fresh tmpfs of its own.
const yb::test::SandboxOptions kSandbox{.tmpfsDirs = {"/var/cache"}};

// Creates parent directories, then sets owner_all (0700). Later tests check that the repository
// copy keeps 0700 while the cached copy gets 0500.
void writeExecutable(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the permissions call and
    // later readers see the whole text.
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
}

// A stand-in for another build of the installer: it answers the version probe
// with `version`; run otherwise, it writes its arguments and the proxy
// password it received through the environment into `record`.
std::string fakeInstaller(const std::string& version, const std::string& record = "/dev/null") {
    // The version answer is followed by a second line, "more", and get_binary_version still
    // returns "3.10.0". The record is overwritten on each run, and "${VAR-unset}" prints "unset"
    // when the variable is not set at all.
    return "#!/bin/sh\n"
           "if [ \"$1\" = --print-version-of-this-binary ]; then echo " +
           version +
           "; echo more; exit 0; fi\n"
           "{ printf '%s\\n' \"$0\" \"$@\"; "
           "echo \"password=${YARROWBY_PROXY_PASSWORD-unset}\"; } > '" +
           record + "'\n";
}

// Puts a binary into the cache with an MD5 file holding `md5` (the binary's
// own digest when empty).
std::string putInCache(const std::string& script, std::string md5 = "") {
    // The MD5 line copies md5sum's "<hex>  <name>" form. A caller-given md5 is written as is, so
    // blank or uppercase digests can be tested.
    const std::string path = SelfUpgrade::get_cache_dir() + SelfUpgrade::get_binary_name();
    writeExecutable(path, script);
    if (md5.empty()) md5 = md5FileHex(path) + "  " + SelfUpgrade::get_binary_name() + "\n";
    std::ofstream(path + ".md5sum") << md5;
    return path;
}

// The process's own command line, as main stores it.
struct CommandLine {
    // pointers hold addresses inside words' strings, so words must not change and the object must
    // outlive every later read of Options::programArgv. This is why one case below keeps its
    // instance static.
    explicit CommandLine(std::vector<std::string> args) : words(std::move(args)) {
        for (auto& word : words) pointers.push_back(word.data());
        // The trailing null makes the list usable as an execv-style argument vector; it is not
        // counted in programArgc.
        pointers.push_back(nullptr);
        Options::programArgc = static_cast<int>(words.size());
        Options::programArgv = pointers.data();
    }
    std::vector<std::string> words;
    std::vector<char*> pointers;
};

// SetUp guards each test with YB_REQUIRE_SANDBOX. TearDown clears the two static settings so a
// required version or directory does not carry over into the next test.
class SelfUpgradeTest : public UpdatesTest {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
    void TearDown() override {
        SelfUpgrade::required_version.clear();
        SelfUpgrade::binary_directory.clear();
    }
};

TEST_F(SelfUpgradeTest, HelpersNameAndReadTheCachedFiles) {
    const Opsys os;
    // The name carries the vendor, version and architecture from Opsys, so each system looks for
    // its own binary.
    EXPECT_EQ(SelfUpgrade::get_binary_name(),
              "vellomark_installer_" + os->os_vendor + "_" + os->version + "_" + os->arch);

    const std::string dir = path() + "/";
    // read_md5sum returns the first word. A blank or missing file raises error class 1 with the
    // no-md5sum message, as the loop below checks.
    std::ofstream(dir + "good") << "0123456789abcdef0123456789abcdef  vellomark_installer\n";
    std::ofstream(dir + "blank") << " \n\t\n";
    EXPECT_EQ(SelfUpgrade::read_md5sum(dir + "good"), "0123456789abcdef0123456789abcdef");
    for (const char* name : {"blank", "missing"}) {
        const error e = caught([&] { SelfUpgrade::read_md5sum(dir + name); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_self_upgrade_no_md5sum") + "\n");
        EXPECT_EQ(e.e_class, 1);
    }

    // The space in "yb 3.10" checks that the path reaches the shell as one argument. Silent
    // output, a nonzero exit even with output, and a missing file all give "".
    writeExecutable(dir + "yb 3.10", fakeInstaller("3.10.0"));
    writeExecutable(dir + "silent", "#!/bin/sh\n");
    writeExecutable(dir + "failing", "#!/bin/sh\necho 3.10.0; exit 3\n");
    EXPECT_EQ(SelfUpgrade::get_binary_version(dir + "yb 3.10"), "3.10.0");
    EXPECT_EQ(SelfUpgrade::get_binary_version(dir + "silent"), "");
    EXPECT_EQ(SelfUpgrade::get_binary_version(dir + "failing"), "");
    EXPECT_EQ(SelfUpgrade::get_binary_version(dir + "missing"), "");
}

// The directory is created with mode 0700 under umask 022, the umask is the same afterwards, and a
// second call on the existing directory returns the same path.
TEST_F(SelfUpgradeTest, TheCacheDirectoryIsPrivate) {
    YB_IN_SANDBOX(
        [] {
            ::umask(022);
            EXPECT_EQ(SelfUpgrade::get_cache_dir(), kCache);
            struct stat status {};
            ASSERT_EQ(::stat(kCache.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0700u);
            EXPECT_EQ(::umask(022), 022u) << "umask restored";
            EXPECT_EQ(SelfUpgrade::get_cache_dir(), kCache);
        },
        kSandbox);
}

// Serves www/ over HTTP inside the sandbox, where /var/cache is private.
void withServedBinary(const std::string& www, const std::function<void(TestServer&)>& body) {
    YB_IN_SANDBOX(
        [&] {
            TestServer server(TestServer::Kind::Http, {.root = www});
            body(server);
        },
        kSandbox);
}

// The binary for this system and its MD5 file under `dir` of `www`.
void publish(const std::string& www, const std::string& dir, const std::string& script,
             const std::string& md5 = "") {
    // The MD5 line names "binary" rather than the real file. A given md5 replaces the real digest,
    // which is how the damaged case is built.
    const std::string path = www + "/" + dir + "/" + SelfUpgrade::get_binary_name();
    writeExecutable(path, script);
    std::ofstream(path + ".md5sum") << (md5.empty() ? md5FileHex(path) : md5) << "  binary\n";
}

// get_new_version fetches binary_directory/<binary name> and its MD5 file from the source into the
// cache. It checks the digest and version, and leaves the binary at 0500 with its MD5 file beside
// it.
TEST_F(SelfUpgradeTest, FetchesVerifiesAndKeepsTheNewBinary) {
    const std::string www = path() + "/www";
    publish(www, "Vellomark_Installer", fakeInstaller("3.9.1"));
    withServedBinary(www, [&](TestServer& server) {
        SelfUpgrade::required_version = "3.9.1";
        SelfUpgrade::binary_directory = "Vellomark_Installer";
        ::testing::internal::CaptureStderr();
        SelfUpgrade::get_new_version(SourceUrl(server.url()));
        const std::string binary = kCache + SelfUpgrade::get_binary_name();
        EXPECT_EQ(md5FileHex(binary),
                  md5FileHex(www + "/Vellomark_Installer/" + SelfUpgrade::get_binary_name()));
        struct stat status {};
        ASSERT_EQ(::stat(binary.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0500u);
        EXPECT_TRUE(fileops::exists(binary + ".md5sum"));

        // Again, from a source that names its catalogue file: the binaries
        // lie beside it; only the MD5 file travels, the intact binary is kept.
        const size_t before = server.requests().size();
        // A source that ends in a catalogue file name resolves beside that file. Because the
        // cached binary still matches, only one request, for the MD5 file, is made.
        SelfUpgrade::get_new_version(SourceUrl(server.url() + "products.inf3"));
        ::testing::internal::GetCapturedStderr();
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        // The server records each request as "GET <path> -".
        EXPECT_EQ(requests.back(),
                  "GET /Vellomark_Installer/" + SelfUpgrade::get_binary_name() + ".md5sum -");
    });
}

// Each failure message starts with the unsatisfied-version line for 3.9.1, followed by its cause:
// the lower version 3.9.0 offered, a digest mismatch, or a directory that is not served.
TEST_F(SelfUpgradeTest, FailuresNameTheRequiredVersion) {
    const std::string www = path() + "/www";
    publish(www, "old", fakeInstaller("3.9.0"));
    publish(www, "damaged", fakeInstaller("3.9.1"), "0123456789abcdef0123456789abcdef");
    const std::string unsatisfied = formatMessage("err_unable_to_satisfy_version", "3.9.1");
    withServedBinary(www, [&](TestServer& server) {
        SelfUpgrade::required_version = "3.9.1";
        ::testing::internal::CaptureStderr();

        SelfUpgrade::binary_directory = "old";
        error e = caught([&] { SelfUpgrade::get_new_version(SourceUrl(server.url())); });
        EXPECT_EQ(
            e.get_messages(),
            unsatisfied + "\n" + formatMessage("err_selfupg_avail_ver_too_low", "3.9.0") + "\n");

        SelfUpgrade::binary_directory = "damaged";
        e = caught([&] { SelfUpgrade::get_new_version(SourceUrl(server.url())); });
        // Only the start is compared, because the mismatch text continues past the catalogue stem.
        EXPECT_TRUE(e.get_messages().starts_with(unsatisfied + "\n" + catalogStem("err_mk5check")))
            << e.get_messages();

        SelfUpgrade::binary_directory = "absent";
        e = caught([&] { SelfUpgrade::get_new_version(SourceUrl(server.url())); });
        EXPECT_TRUE(e.get_messages().starts_with(unsatisfied + "\n")) << e.get_messages();
        ::testing::internal::GetCapturedStderr();
    });
}

// From a local source the binary is copied. The cached copy gets 0500 and answers 3.10.0, while
// the repository file keeps its 0700.
TEST_F(SelfUpgradeTest, ALocalSourceIsCopiedIntoTheCache) {
    const std::string repo = path() + "/repo";
    publish(repo, "bin", fakeInstaller("3.10.0"));
    YB_IN_SANDBOX(
        [&] {
            SelfUpgrade::required_version = "3.10.0";
            SelfUpgrade::binary_directory = "bin";
            SelfUpgrade::get_new_version(SourceUrl(repo + "/"));
            const std::string binary = kCache + SelfUpgrade::get_binary_name();
            struct stat status {};
            ASSERT_EQ(::stat(binary.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0500u);
            EXPECT_EQ(SelfUpgrade::get_binary_version(binary), "3.10.0");
            ASSERT_EQ(::stat((repo + "/bin/" + SelfUpgrade::get_binary_name()).c_str(), &status),
                      0);
            EXPECT_EQ(status.st_mode & 07777, 0700u) << "the repository is left as it was";
        },
        kSandbox);
}

TEST_F(SelfUpgradeTest, ANewerCachedBinaryRunsInsteadWithTheSameArguments) {
    const std::string record = path() + "/record";
    // check_cache_on_start finds a verified cached binary newer than the running one and replaces
    // the process with it through execv, so ADD_FAILURE runs only if no exec happened. The exec'd
    // script writes the record, which the outer test reads after the sandbox ends.
    YB_IN_SANDBOX(
        [&] {
            putInCache(fakeInstaller("3.10.0", record));
            CommandLine args({"/usr/sbin/vellomark_installer", "--source", "http://x/", "--batch",
                              "--proxy-user", "bob", "--proxy-pass=pa ss", "--target", "/tmp"});
            ::unsetenv(Options::proxyPasswordVariable);
            SelfUpgrade::check_cache_on_start();
            ADD_FAILURE() << "the cached binary was not run";
        },
        kSandbox);
    // The arguments arrive unchanged except "--proxy-pass=pa ss", which is removed from the
    // command line and handed over in the proxy password variable instead.
    EXPECT_EQ(yb::test::readFile(record),
              kCache + SelfUpgrade::get_binary_name() +
                  "\n--source\nhttp://x/\n--batch\n--proxy-user\nbob\n--target\n/tmp\n"
                  "password=pa ss\n");
    const std::string text = logText();
    EXPECT_NE(text.find("Doing restart of Vellomark Installer...\n"), std::string::npos);
    EXPECT_NE(text.find("DEBUG: try to do execv with following args: '" + kCache +
                        SelfUpgrade::get_binary_name() + "' '--source'"),
              std::string::npos);
    // The password value must appear nowhere in the log, including the logged execv arguments.
    EXPECT_EQ(text.find("pa ss"), std::string::npos) << "the password reached the log";
}

// The web interface's token and session, held out of the environment, reach
// the newer installer that runs instead of this one, and not the version
// question asked of it first.
TEST_F(SelfUpgradeTest, HeldWebSecretsReachOnlyTheInstallerThatTakesOver) {
    const std::string record = path() + "/record";
    YB_IN_SANDBOX(
        [&] {
            // The script appends a line on each run. The version probe runs first and sees neither
            // variable; the exec'd run sees both, giving the two expected lines in that order.
            putInCache(
                "#!/bin/sh\necho \"${WEB_SECRET-unset} ${YB_WEB_UI_SESSION_ID-unset}\" >> '" +
                record +
                "'\nif [ \"$1\" = --print-version-of-this-binary ]; then echo 3.10.0; fi\n");
            CommandLine args({"/usr/sbin/vellomark_installer", "--web-interface"});
            setPrivateVariable("WEB_SECRET", "tokentokentokentoken");
            setPrivateVariable("YB_WEB_UI_SESSION_ID", "abcdefghijklmnopqrstuvwx");
            SelfUpgrade::check_cache_on_start();
            ADD_FAILURE() << "the cached binary was not run";
        },
        kSandbox);
    EXPECT_EQ(yb::test::readFile(record),
              "unset unset\ntokentokentokentoken abcdefghijklmnopqrstuvwx\n");
}

// The cases show that a same (3.9.0) or older (3.2.10) cached version is deleted while its MD5
// file stays. An unsafe cache directory, the program already running from the cache, a wrong
// digest, or an unreadable version leaves the binary unused and in place. A missing or blank MD5
// file ends the check with the binary kept.
TEST_F(SelfUpgradeTest, StartUpLeavesOrCleansTheCache) {
    // Each case prepares the cache inside its own sandbox, runs the start-up
    // check with a newer binary that must not run, then looks at the cache.
    const std::string record = path() + "/record";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool binaryStays;
        bool md5Stays;
        const char* logged;
    } cases[] = {
        {"the same version is deleted, its MD5 file stays",
         [&] { putInCache(fakeInstaller("3.9.0", record)); }, false, true,
         "DEBUG: SelfUpgrade: not execute from cache, clean it."},
        {"an older version is deleted", [&] { putInCache(fakeInstaller("3.2.10", record)); }, false,
         true, "DEBUG: SelfUpgrade: not execute from cache, clean it."},
        {"a group-writable cache is not used",
         [&] {
             putInCache(fakeInstaller("3.9.0", record));
             ::chmod(kCache.c_str(), 0775);
         },
         true, true, "DEBUG: SelfUpgrade: cache directory is unsecure, avoid to using it.\n"},
        {"a cache of another owner is not used",
         [&] {
             putInCache(fakeInstaller("3.10.0", record));
             // A directory owned by another user is likewise left alone, even with a newer
             // verified binary in it.
             ASSERT_EQ(::chown(kCache.c_str(), 65534, 65534), 0);
         },
         true, true, "DEBUG: SelfUpgrade: cache directory is unsecure, avoid to using it.\n"},
        {"the running program is the cached one",
         [&] {
             const std::string path = putInCache(fakeInstaller("3.10.0", record));
             // Static, so the command line naming the cached binary outlives prepare() and
             // replaces the loop's args when the check runs. Its constructor runs only once, which
             // is enough because this case runs once.
             static CommandLine self({path, "--batch"});
         },
         true, true, "DEBUG: SelfUpgrade: already runing from cache."},
        {"an uppercase digest never matches",
         [&] {
             const std::string path = SelfUpgrade::get_cache_dir() + SelfUpgrade::get_binary_name();
             writeExecutable(path, fakeInstaller("3.10.0", record));
             std::string sum = md5FileHex(path);
             // The digest is the binary's own, only uppercased. The comparison treats case as
             // significant, so this counts as a mismatch.
             for (char& c : sum) c = static_cast<char>(std::toupper(c));
             // putInCache writes the same script again, so the uppercased digest still belongs to
             // the file on disk.
             putInCache(fakeInstaller("3.10.0", record), sum);
         },
         true, true, "SelfUpgrade: md5 missmatch, do not execute this file.\n"},
        {"no MD5 file",
         [&] {
             const std::string path = putInCache(fakeInstaller("3.10.0", record));
             // Without the MD5 file the check returns early, leaving the binary in place.
             fs::remove(path + ".md5sum");
         },
         true, false, "DEBUG: SelfUpgrade: md5sum file is not exists, return "},
        {"a blank MD5 file is dropped and the start goes on",
         [&] { putInCache(fakeInstaller("3.10.0", record), "\n"); }, true, false,
         "Unable to download the MD5 sum"},
        {"a binary that answers no version stays", [&] { putInCache("#!/bin/sh\nexit 0\n"); }, true,
         true, "DEBUG: SelfUpgrade: version YB in cache is ~empty"},
        {"a version that cannot be read is not run",
         [&] { putInCache(fakeInstaller("-", record)); }, true, true,
         "Warning: unable to execute version from YB self-upgrade cache."},
        {"a stale binary that cannot be deleted does not stop the start",
         [&] {
             putInCache(fakeInstaller("3.9.0", record));
             // Bind-mounts the cache onto itself, then remounts that bind read-only. Deleting the
             // stale binary then fails with "Read-only file system", and the check still returns.
             ASSERT_EQ(::mount(kCache.c_str(), kCache.c_str(), nullptr, MS_BIND, nullptr), 0);
             ASSERT_EQ(::mount(nullptr, kCache.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                               nullptr),
                       0);
         },
         true, true, "Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t mark = logSize();
        YB_IN_SANDBOX(
            [&] {
                // Set before prepare() so the running-from-cache case can replace it with its own
                // command line.
                CommandLine args({"/usr/sbin/vellomark_installer", "--batch"});
                c.prepare();
                SelfUpgrade::check_cache_on_start();
                const std::string path = kCache + SelfUpgrade::get_binary_name();
                EXPECT_EQ(fileops::exists(path), c.binaryStays);
                EXPECT_EQ(fileops::exists(path + ".md5sum"), c.md5Stays);
            },
            kSandbox);
        // An absent record proves no cached binary was executed in any case.
        EXPECT_FALSE(fs::exists(record)) << "the cached binary ran";
        EXPECT_NE(logText(mark).find(c.logged), std::string::npos) << logText(mark);
    }
}

// The words of a null-terminated argument list.
std::vector<std::string> words(char** arguments) {
    std::vector<std::string> list;
    for (; *arguments; ++arguments) list.emplace_back(*arguments);
    return list;
}

// get_arguments_with_state rebuilds the command line for a restart. It starts from the stored
// argv, then adds source and target, proxy options, the selected releases grouped under product
// ids, --disable-browser, and the interface mode.
TEST(SelfUpgradeArguments, KeepTheSessionOfTheWizard) {
    Log::stderr_level = -1;
    CommandLine args({"/usr/sbin/vellomark_installer", "--no-clear"});
    FileFetcher fetcher(SourceUrl(std::string(YB_FIXTURES_DIR) + "/repo/"), "/nonexistent");
    checked_autoclean_pointer<BuildManager> catalogue(new BuildManager(fetcher, ""));
    auto select = [&](const char* id) { catalogue->findReleaseById(id)->selected = true; };
    select("tavik-9.5.4");
    select("tavik-10.0.0");
    select("webloom-4.2.0");
    Downloader::Proxy proxy;
    proxy.host = "proxy.example";
    proxy.port = 3128;

    using List = std::vector<std::string>;
    const List head = {"/usr/sbin/vellomark_installer", "--no-clear", "--source",
                       "http://mirror.example/",        "--target",   "/root"};
    List expected = head;
    expected.insert(expected.end(),
                    {"--proxy-host", "proxy.example", "--proxy-port", "3128", "--select-release-id",
                     "tavik-9.5.4", "--select-release-id", "tavik-10.0.0", "--select-product-id",
                     "webloom", "--select-release-id", "webloom-4.2.0", "--disable-browser",
                     "--set-user-interaction-mode", "textUI"});
    EXPECT_EQ(words(SelfUpgrade::get_arguments_with_state(
                  "textUI", SourceUrl("http://mirror.example/"), "/root", proxy, catalogue)),
              expected);

    // A Tavik release after another product's is named by its product; the
    // proxy user brings the password along (for restart() to move aside).
    std::rotate(catalogue->releases.begin(), catalogue->releases.begin() + 4,
                catalogue->releases.end());
    // With a proxy user set, both --proxy-user and --proxy-password are added after the host and
    // port.
    const Downloader::Proxy user{.host = "p", .port = 8080, .user = "bob", .password = "pw"};
    expected = head;
    expected.insert(expected.end(), {"--proxy-host",
                                     "p",
                                     "--proxy-port",
                                     "8080",
                                     "--proxy-user",
                                     "bob",
                                     "--proxy-password",
                                     "pw",
                                     "--select-product-id",
                                     "webloom",
                                     "--select-release-id",
                                     "webloom-4.2.0",
                                     "--select-product-id",
                                     "tavik",
                                     "--select-release-id",
                                     "tavik-9.5.4",
                                     "--select-release-id",
                                     "tavik-10.0.0",
                                     "--disable-browser",
                                     "--set-user-interaction-mode",
                                     "webUI"});
    EXPECT_EQ(words(SelfUpgrade::get_arguments_with_state(
                  "webUI", SourceUrl("http://mirror.example/"), "/root", user, catalogue)),
              expected);

    // Without a catalogue there is no release to keep.
    checked_autoclean_pointer<BuildManager> none;
    expected = head;
    expected.insert(expected.end(), {"--disable-browser", "--set-user-interaction-mode", "textUI"});
    EXPECT_EQ(words(SelfUpgrade::get_arguments_with_state(
                  "textUI", SourceUrl("http://mirror.example/"), "/root", {}, none)),
              expected);
}

TEST_F(SelfUpgradeTest, AFailedRestartEndsTheProcess) {
    YB_IN_SANDBOX(
        [] {
            // EXPECT_EXIT runs the block in a child process. restart() cannot exec the nonexistent
            // argv[0], prints the error, and exits with code 1.
            EXPECT_EXIT(
                {
                    CommandLine args({"/usr/sbin/vellomark_installer"});
                    SelfUpgrade::restart(Options::programArgv);
                },
                ::testing::ExitedWithCode(1), "Can't re-run Yarrowby: No such file or directory\n");
        },
        kSandbox);
}

}  // namespace
