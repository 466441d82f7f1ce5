#include "driver/web_secret.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "sys/host_utils.h"

namespace {

constexpr int tokenLength = 20;

unsigned char randomByte() {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = ::getrandom(&byte, 1, 0);
        if (n == 1) return byte;
        if (n < 0 && errno != EINTR)
            throw error(4, 1, 1, 2) << "Can't make the web access token: " << std::strerror(errno);
    }
}

std::string& held() {
    static auto* token = new std::string;  // read until the process ends
    return *token;
}

}  // namespace

std::string generateWebSecret() {
    std::string token;
    while (token.size() < tokenLength) {
        const unsigned char byte = randomByte();
        // 234 = 9 * 26: dropping the bytes above it keeps every letter equally likely.
        if (byte < 234) token += static_cast<char>('a' + byte % 26);
    }
    setEnv(webSecretVariable, token);
    return token;
}

void holdWebSecret() {
    const std::string token = getEnv(webSecretVariable);
    if (token.empty()) return;
    held() = token;
    unsetEnv(webSecretVariable);
}

const std::string& heldWebSecret() { return held(); }
