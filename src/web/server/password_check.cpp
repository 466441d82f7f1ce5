/*
 * Checks a login and password against PAM. passwordCheck picks the service and starts a PAM
 * transaction whose conversation callback answers password prompts from the string passed as its
 * data pointer; it then authenticates and ends the transaction. A wrong password gives false,
 * while failing to start PAM, or an end other than success or PAM_SYSTEM_ERR, throws.
 */
#include "web/server/password_check.h"

#include <security/pam_appl.h>

#include <cstdlib>
#include <cstring>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"

namespace {

int conversation(int count, const pam_message** messages, pam_response** responses, void* data) {
    const auto* password = static_cast<const std::string*>(data);
    // calloc zeroes the replies, so a message that gets no answer leaves resp null; PAM frees the
    // array and each resp it receives.
    auto* replies = static_cast<pam_response*>(std::calloc(count, sizeof(pam_response)));
    if (replies == nullptr) {
        Log(0) << "ERROR: PAM memory allocation error\n";
        *responses = nullptr;
        return PAM_CONV_ERR;
    }
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
            case PAM_PROMPT_ECHO_OFF:
                // Only hidden prompts get the password, as a fresh copy, since PAM takes ownership
                // of every reply.
                replies[i].resp = password ? ::strdup(password->c_str()) : nullptr;
                replies[i].resp_retcode = 0;
                break;
            case PAM_PROMPT_ECHO_ON:
            case PAM_BINARY_PROMPT:
                replies[i].resp = nullptr;
                replies[i].resp_retcode = 0;
                break;
            case PAM_ERROR_MSG:
                Log(0) << "ERROR: PAM Error: " << messages[i]->msg << "\n";
                break;
            case PAM_TEXT_INFO:
                Log(0) << "Notice: PAM Message: " << messages[i]->msg << "\n";
                break;
            default:
                // An unknown message style fails the whole conversation: every password copy made
                // so far is wiped before it is freed, and no replies are returned.
                for (int j = 0; j < count; ++j) {
                    if (replies[j].resp == nullptr) continue;
                    std::memset(replies[j].resp, 0, std::strlen(replies[j].resp));
                    std::free(replies[j].resp);
                }
                std::free(replies);
                *responses = nullptr;
                return PAM_CONV_ERR;
        }
    }
    *responses = replies;
    return PAM_SUCCESS;
}

}  // namespace

std::string pamServiceName() {
    if (fileops::exists("/etc/pam.d/system-auth")) return "system-auth";
    if (fileops::exists("/etc/pam.d/common-auth")) return "common-auth";
    return "other";
}

bool passwordCheck(const std::string& login, const std::string& password) {
    const std::string service = pamServiceName();
    const pam_conv talk{conversation, const_cast<std::string*>(&password)};
    pam_handle_t* handle = nullptr;
    const int started = ::pam_start(service.c_str(), login.c_str(), &talk, &handle);
    if (started != PAM_SUCCESS)
        throw error(4, 1, 1, 3) << "unable to start PAM facility " << service << ": " << started
                                << " - " << ::pam_strerror(handle, started);
    const int authenticated = ::pam_authenticate(handle, 0);
    if (authenticated != PAM_SUCCESS)
        Log(2) << "DEBUG: pam_authenticate failed. facilyty=" << service << ": " << authenticated
               << " - " << ::pam_strerror(handle, authenticated) << "\n";
    // pam_end receives the authentication result as its final status.
    const int ended = ::pam_end(handle, authenticated);
    // PAM_SYSTEM_ERR is only logged, so the authentication result still stands.
    if (ended == PAM_SYSTEM_ERR)
        Log(0) << "ERROR: pam_end() return error\n";
    else if (ended != PAM_SUCCESS)
        throw error(3, 1, 1, 3) << internalErrorText("password_check", 141);
    return authenticated == PAM_SUCCESS;
}
