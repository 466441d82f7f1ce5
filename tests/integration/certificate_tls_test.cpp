// The web interface's certificate in a real TLS handshake: a server presents it
// and openssl s_client, trusting it, verifies it for this host's names.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/download_support.h"
#include "sys/certificate.h"

using namespace yb::test;

namespace {

class CertificateTls : public DownloadDirs {};

TEST_F(CertificateTls, HandshakeVerifiesForTheHostNames) {
    const std::string pem = generateSelfSignedCertificate(dir + "/yarrowby.pem");
    TestServer server(TestServer::Kind::Https, {.root = www, .certificate = pem});
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    for (const std::string& name : {std::string("localhost"), std::string(host)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runQuietly({"openssl", "s_client", "-connect",
                              "127.0.0.1:" + std::to_string(server.port()), "-servername", name,
                              "-CAfile", pem, "-verify_hostname", name, "-verify_return_error",
                              "-purpose", "sslserver"}),
                  0);
    }
    // A client that does not trust it refuses it.
    EXPECT_NE(runQuietly({"openssl", "s_client", "-connect",
                          "127.0.0.1:" + std::to_string(server.port()), "-verify_return_error"}),
              0);
}

}  // namespace
