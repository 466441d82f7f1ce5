// The web interface's certificate: what is made, checked with the openssl
// command, and when a stored one is reused or made anew.
#include "sys/certificate.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "support/download_support.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace fs = std::filesystem;

using yb::test::catalogStem;
using yb::test::readFile;
using yb::test::ScratchDir;

namespace {

// Standard output of a shell command (the arguments here are fixed test paths).
std::string output(const std::string& command) {
    std::string text;
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    ::pclose(p);
    return text;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class CertificateTest : public LogFixture {
protected:
    // Writes key and certificate from makeCertificate as PEM, mode 0600.
    void writeMade(int bits, int days) {
        X509* cert = nullptr;
        EVP_PKEY* key = nullptr;
        ASSERT_TRUE(makeCertificate(&cert, &key, bits, 7, days));
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        PEM_write_X509(f, cert);
        std::fclose(f);
        ::chmod(path.c_str(), 0600);
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    ScratchDir scratch;
    std::string dir = scratch.path();
    std::string path = dir + "/yarrowby.pem";
};

TEST_F(CertificateTest, GeneratesASoundServerCertificate) {
    EXPECT_EQ(generateSelfSignedCertificate(path), path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string text = readFile(path);
    EXPECT_EQ(count(text, "-----BEGIN PRIVATE KEY-----"), 1u);
    EXPECT_EQ(count(text, "-----BEGIN CERTIFICATE-----"), 1u);
    EXPECT_LT(text.find("-----BEGIN PRIVATE KEY-----"), text.find("-----BEGIN CERTIFICATE-----"));
    EXPECT_LT(text.find("Certificate:"), text.find("-----BEGIN PRIVATE KEY-----"))
        << "the text forms come first";

    const std::string x509 = output("openssl x509 -noout -text -in " + path);
    EXPECT_NE(x509.find("Version: 3"), std::string::npos);
    EXPECT_NE(x509.find("sha256WithRSAEncryption"), std::string::npos);
    EXPECT_NE(x509.find("Public-Key: (2048 bit)"), std::string::npos);
    EXPECT_NE(x509.find("CA:FALSE"), std::string::npos);
    EXPECT_NE(x509.find("TLS Web Server Authentication"), std::string::npos);
    EXPECT_NE(x509.find("DNS:localhost"), std::string::npos);
    const std::string subject = output("openssl x509 -noout -subject -nameopt compat -in " + path);
    const std::string issuer = output("openssl x509 -noout -issuer -nameopt compat -in " + path);
    EXPECT_EQ(subject.substr(subject.find('=')), issuer.substr(issuer.find('=')));
    EXPECT_NE(subject.find("CN=Vellomark Products Installer"), std::string::npos);
    EXPECT_EQ(yb::test::runQuietly({"openssl", "rsa", "-check", "-noout", "-in", path}), 0);
    EXPECT_TRUE(certificateExists(path));
}

// A key and certificate that load are used whatever their mode, age or
// strength: the administrator may have put them there on purpose. A warning
// names what is weak.
TEST_F(CertificateTest, EveryLoadingCertificateIsReusedWithItsWeaknessesNamed) {
    const auto reused = [&](const char* weakness) {
        Log::mail_buffer.str("");
        EXPECT_TRUE(certificateExists(path)) << weakness;
        const std::string logged = Log::mail_buffer.str();
        if (*weakness == '\0')
            EXPECT_EQ(logged, "");
        else
            EXPECT_NE(logged.find("WARNING: The certificate " + path + " is used although "),
                      std::string::npos);
        EXPECT_NE(logged.find(weakness), std::string::npos) << logged;
    };
    writeMade(2048, 365);
    reused("");
    EXPECT_EQ(useExistingCertificate(path), path);
    ::chmod(path.c_str(), 0644);
    reused("other users can read its private key");

    writeMade(2048, -1);
    reused("it has expired");
    writeMade(1024, 365);
    reused("its key is weak");

    // The certificate the old installers made: RSA-512 signed with MD5.
    ASSERT_EQ(yb::test::runQuietly({"openssl", "req", "-x509", "-newkey", "rsa:512", "-md5",
                                    "-nodes", "-keyout", path, "-out", dir + "/c.pem", "-days",
                                    "365", "-subj", "/CN=old"}),
              0);
    std::ofstream(path, std::ios::app) << readFile(dir + "/c.pem");
    fs::remove(dir + "/c.pem");
    ::chmod(path.c_str(), 0600);
    reused("its key is weak, its signature is weak");
}

// A file that does not load is not used; making a new one keeps it (and any
// earlier backup) under a backup name of its own.
TEST_F(CertificateTest, AFileThatDoesNotLoadIsMovedAsideNeverOverwritten) {
    EXPECT_FALSE(certificateExists(path)) << "missing";
    std::ofstream(path).close();
    EXPECT_FALSE(certificateExists(path)) << "empty";
    std::ofstream(path) << "not a certificate\n";
    EXPECT_FALSE(certificateExists(path)) << "garbage";
    writeMade(2048, 365);
    const std::string key = readFile(path).substr(0, readFile(path).find("-----BEGIN CERT"));
    std::ofstream(path) << key;
    EXPECT_FALSE(certificateExists(path)) << "a key without its certificate";

    std::ofstream(path + ".bak") << "an older backup";
    Log::mail_buffer.str("");
    generateSelfSignedCertificate(path);
    EXPECT_TRUE(certificateExists(path));
    EXPECT_EQ(readFile(path + ".bak"), "an older backup");
    EXPECT_EQ(readFile(path + ".bak.2"), key);
    EXPECT_NE(Log::mail_buffer.str().find("WARNING: The certificate file " + path +
                                          " cannot be used; it is kept as " + path + ".bak.2\n"),
              std::string::npos)
        << Log::mail_buffer.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3)
        << "no scratch file is left beside the certificate";
}

TEST_F(CertificateTest, UnwritableDirectoryLeavesTheOldFile) {
    std::ofstream(path) << "old";
    const std::string missingDir = dir + "/no/such/dir/yarrowby.pem";
    try {
        generateSelfSignedCertificate(missingDir);
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_NE(e.get_messages().find(catalogStem("err_file_create")), std::string::npos);
        EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                  std::vector<int>({4, 2, 1, 2}));
    }
    EXPECT_EQ(readFile(path), "old");
}

TEST(DefaultCertificate, FirstRunMakesItAndTheSecondReusesIt) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string home = yb::test::homeDirectory();
            ASSERT_FALSE(fs::exists(home + "/.yarrowby"));
            const std::string path = defaultCertificatePath();
            EXPECT_EQ(path, home + "/.yarrowby/yarrowby.pem");
            EXPECT_TRUE(fs::is_directory(home + "/.yarrowby"));
            ASSERT_FALSE(certificateExists(path));
            generateSelfSignedCertificate(path);

            struct stat first {};
            ::stat(path.c_str(), &first);
            const std::string again = defaultCertificatePath();
            ASSERT_TRUE(certificateExists(again));
            EXPECT_EQ(useExistingCertificate(again), path);
            struct stat second {};
            ::stat(path.c_str(), &second);
            EXPECT_EQ(first.st_ino, second.st_ino);
            EXPECT_EQ(first.st_mtim.tv_nsec, second.st_mtim.tv_nsec);
        },
        {.privateHome = true});
}

TEST(DefaultCertificate, ReadOnlyHomeFailsWithTheDirectoryError) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string home = yb::test::homeDirectory();
            ASSERT_EQ(::chmod(home.c_str(), 0555), 0);
            // Root passes permission bits; a read-only mount stops it too.
            ASSERT_EQ(yb::test::runQuietly({"mount", "-o", "remount,ro,bind", home}), 0);
            try {
                defaultCertificatePath();
                FAIL() << "no error";
            } catch (const error& e) {
                const std::string& text = Messages::getMessage("err_mkdir");
                EXPECT_NE(e.get_messages().find(text.substr(0, text.find('%'))), std::string::npos);
            }
        },
        {.privateHome = true});
}

}  // namespace
