// The log download, the cancel and clear pages, and the product icons: pages
// that send one backend command and answer a file, a refresh or an image.
#pragma once

#include <string>

#include "web/server/shttpd.h"

inline constexpr const char* installationLogFileName = "vellomark-installation-log.txt";

void productIconPage(shttpd_arg* arg, bool enabled);
void sendDefaultProductIcon(shttpd_arg* arg, bool enabled);
// RFC 2045 Base64: characters outside the alphabet are skipped, the first "="
// or a short group ends the text.
std::string decodeBase64(const std::string& text);
