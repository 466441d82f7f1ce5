// PAM for the tests of the web login: Linux-PAM through its test wrapper,
// with the service "common-auth" (the only file the login finds under the
// sandbox's /etc/pam.d) checking the password of root against a matrix file.
// Call inside a sandbox that hides /etc/pam.d.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>

namespace yb::test {

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The environment that starts a program with the wrapper preloaded.
inline std::map<std::string, std::string> pamEnvironment(const std::string& password) {
    ::mkdir("/tmp/pam-services", 0700);
    writeFile("/etc/pam.d/common-auth", "# chosen by the login\n");
    writeFile("/tmp/pam-services/common-auth",
              "auth required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
              "passdb=/tmp/passdb\n"
              "account required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
              "passdb=/tmp/passdb\n");
    writeFile("/tmp/pam-services/other",
              "auth required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
              "passdb=/tmp/passdb\n");
    writeFile("/tmp/passdb", "root:" + password + ":common-auth\n");
    std::string preload = "libpam_wrapper.so";
#if defined(__SANITIZE_ADDRESS__)
    preload = std::string(YB_ASAN_RUNTIME) + " " + preload;
#endif
    return {{"LD_PRELOAD", preload},
            {"PAM_WRAPPER", "1"},
            {"PAM_WRAPPER_SERVICE_DIR", "/tmp/pam-services"}};
}

}  // namespace yb::test
