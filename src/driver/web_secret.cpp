/*
 * Makes the web access token, moves it and the session id out of the environment, and replaces
 * them later. generateWebSecret draws a token and exports it. holdWebSecret moves the exported
 * token and the session id into private variables. heldWebSecret, retireWebSecret, keepSessionId
 * and keptSessionId then read and replace only those private copies.
 */
#include "driver/web_secret.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "sys/host_utils.h"
#include "sys/private_variables.h"

namespace {

constexpr int tokenLength = 20;

unsigned char randomByte() {
    unsigned char byte = 0;
    for (;;) {
        // With no flags, getrandom waits until the system's random source is ready. An interrupted
        // call (EINTR), or a read of 0 bytes, is tried again.
        const ssize_t n = ::getrandom(&byte, 1, 0);
        if (n == 1) return byte;
        if (n < 0 && errno != EINTR)
            throw error(4, 1, 1, 2) << "Can't make the web access token: " << std::strerror(errno);
    }
}

std::string newToken() {
    std::string token;
    while (token.size() < tokenLength) {
        const unsigned char byte = randomByte();
        // 234 = 9 * 26: dropping the bytes above it keeps every letter equally likely.
        if (byte < 234) token += static_cast<char>('a' + byte % 26);
    }
    return token;
}

}  // namespace

std::string generateWebSecret() {
    const std::string token = newToken();
    setEnv(webSecretVariable, token);
    return token;
}

void holdWebSecret() {
    takePrivateVariable(webSecretVariable);
    takePrivateVariable(sessionIdVariable);
}

std::string heldWebSecret() { return privateVariable(webSecretVariable); }

void retireWebSecret() {
    // Only a token that is held is replaced, so a process that holds none gets none.
    if (!heldWebSecret().empty()) setPrivateVariable(webSecretVariable, newToken());
}

void keepSessionId(const std::string& id) { setPrivateVariable(sessionIdVariable, id); }

std::string keptSessionId() { return privateVariable(sessionIdVariable); }
