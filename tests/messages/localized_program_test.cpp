// The built installer under each language's locale: its help page and its
// error reports read in the language the environment names, and in English for
// a locale name the catalogue does not support.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/messages_rep.h"
#include "messages/translated_languages.h"
#include "support/exec_image.h"
#include "support/sandbox.h"

namespace {

const std::string kLocales = std::string(YB_SOURCE_DIR) + "/build/locales";

struct InstallerRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The installer with `args` in an environment of the sanitizer settings, PATH,
// LOCPATH and `lang`, its output streams in files of a scratch directory.
InstallerRun runInstaller(const std::vector<std::string>& args, const std::string& lang,
                          const std::string& input = "") {
    // A name of its own: every sandboxed run has the same process number.
    const std::filesystem::path parent = std::filesystem::path(YB_BINARY_DIR) / "test-scratch";
    std::filesystem::create_directories(parent);
    std::string made = (parent / "localized-XXXXXX").string();
    if (!::mkdtemp(made.data())) throw std::runtime_error("mkdtemp failed in " + parent.string());
    const std::filesystem::path scratch = made;
    const std::string outPath = scratch / "out", errPath = scratch / "err", inPath = scratch / "in";
    {
        std::ofstream in(inPath, std::ios::binary);
        in << input;
    }
    std::vector<std::string> env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LOCPATH=" + kLocales,
                                    "LANG=" + lang, "HOME=" + scratch.string()};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    // The C library keeps the locale path for good once LOCPATH names one.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    env.push_back(
        std::string("LSAN_OPTIONS=") + (leakOptions ? leakOptions + std::string(":") : "") +
        "print_suppressions=0:suppressions=" YB_SOURCE_DIR "/tests/messages/locpath_leaks.supp");
    std::vector<std::string> argv = {std::string(YB_BINARY_DIR) + "/src/program/yarrowby"};
    argv.insert(argv.end(), args.begin(), args.end());
    const yb::test::ExecImage image(std::move(argv), env);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        image.exec();
    }
    InstallerRun run;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    std::filesystem::remove_all(scratch);
    return run;
}

struct LocaleCase {
    std::string lang;     // what the environment names
    std::string catalog;  // the catalogue that must answer
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << "LANG=" << c.lang; }

std::vector<LocaleCase> localeCases() {
    std::vector<LocaleCase> cases = {{"C", "C"}, {"en_US.UTF-8", "en_US.UTF-8"}};
    for (const TranslatedLanguage& language : translatedLanguages())
        if (!language.console().empty()) cases.push_back({language.locale, language.locale});
    // Not one of the exact names, although the system knows the locale.
    cases.push_back({"de_DE.utf8", "C"});
    return cases;
}

// The installer takes the single-instance lock, writes its log under /tmp and
// reads the home directory: every run happens in a sandbox.
class LocalizedProgram : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        ASSERT_TRUE(std::filesystem::exists(kLocales + "/de_DE.UTF-8/LC_CTYPE"))
            << "no compiled locales: run scripts/install-deps.sh";
    }
    std::string text(const char* key) {
        Messages::messages_rep catalogue(GetParam().catalog);
        return *catalogue.findMessage(key);
    }
    static yb::test::SandboxOptions sandbox() {
        yb::test::SandboxOptions options;
        options.privateHome = true;
        return options;
    }
};

TEST_P(LocalizedProgram, HelpPageIsTheLanguagesUsageText) {
    const std::string help = text("usage10") + text("usage20") + text("usage30");
    YB_IN_SANDBOX(
        [&] {
            const InstallerRun run = runInstaller({"--help"}, GetParam().lang);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, help);
        },
        sandbox());
}

TEST_P(LocalizedProgram, ErrorReportsReadInTheLanguage) {
    const std::string unknownOption = "ERROR: " + text("err_unkn_option") + "\n";
    // A repository that is not there (a local path, and the sandbox has no
    // network): the messages of every layer and the trailer of a system that
    // stayed stable.
    const std::vector<std::string> parts = {
        text("err_read_prodsinfo"),
        (boost::format(text("err_misfile")) % "/nonexistent/dir/products.inf3").str(),
        text("error_sys_stable") + "\n" + text("error_supp_maybe") + "\n"};
    YB_IN_SANDBOX(
        [&] {
            // A user's error: the message alone, without the report's trailer.
            const InstallerRun unknown = runInstaller({"--no-such-option"}, GetParam().lang);
            EXPECT_EQ(unknown.status, 1);
            EXPECT_NE((unknown.out + unknown.err).find(unknownOption), std::string::npos)
                << unknown.out << unknown.err;
            EXPECT_EQ((unknown.out + unknown.err).find(text("error_supp_none")), std::string::npos);
            const InstallerRun missing =
                runInstaller({"--source", "/nonexistent/dir/", "--show-releases"}, GetParam().lang);
            EXPECT_EQ(missing.status, 1);
            const std::string report = missing.out + missing.err;
            for (const std::string& part : parts)
                EXPECT_NE(report.find(part), std::string::npos) << part << "\nin:\n" << report;
        },
        sandbox());
}

// The welcome page of the console wizard, left at once with Q.
TEST_P(LocalizedProgram, ConsoleWelcomePageReadsInTheLanguage) {
    const std::string page = text("hello_page_hdr") + "\n" + std::string(79, '=') + "\n\n" +
                             text("hello_page_body1") + "\n\n" + text("hello_page_body2") + "\n\n" +
                             text("hello_page_body3") + "\n\n" + text("hello_page_bottom");
    YB_IN_SANDBOX(
        [&] {
            const InstallerRun run =
                runInstaller({"--console-interface", "--no-clear"}, GetParam().lang, "q\n");
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_NE(run.out.find(page), std::string::npos) << run.out << run.err;
        },
        sandbox());
}

std::string caseName(const ::testing::TestParamInfo<LocaleCase>& info) {
    std::string name;
    for (char c : info.param.lang) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalizedProgram, ::testing::ValuesIn(localeCases()), caseName);

}  // namespace
