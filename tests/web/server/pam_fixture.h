// PAM for the tests of the web login: Linux-PAM through its test wrapper,
// with the service "common-auth" (the only file the login finds under the
// sandbox's /etc/pam.d) checking the password of root against a matrix file.
// Call inside a sandbox that hides /etc/pam.d.
//
// A program that starts others (the installer runs apt-get and dpkg) cannot
// carry the preloaded wrapper, nor the sanitizer's runtime that must come
// before it, into them: for it, pamMatrixService writes the same service into
// the sandbox's own /etc/pam.d (an overlay), where the system's Linux-PAM
// reads it without any preload.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>

#include "driver/driver_test_support.h"

namespace yb::test {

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

// The service "common-auth" of the system's Linux-PAM, checking the password
// of root against a matrix file; needs a writable /etc/pam.d.
inline void pamMatrixService(const std::string& password) {
    ::unlink("/etc/pam.d/system-auth");  // it would be chosen first
    writeFile("/etc/pam.d/common-auth",
              "auth required /usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so "
              "passdb=/tmp/passdb\n");
    writeFile("/tmp/passdb", "root:" + password + ":common-auth\n");
}

}  // namespace yb::test
