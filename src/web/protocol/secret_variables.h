// The names of the two environment variables through which the installer
// hands the web-server child, and the installer that replaces it after a
// self-upgrade, the secrets that let a browser in without a login: the
// one-time access token and the browser session to take over.
#pragma once

inline constexpr const char* webSecretVariable = "WEB_SECRET";
inline constexpr const char* sessionIdVariable = "YB_WEB_UI_SESSION_ID";
