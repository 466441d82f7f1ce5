// One small document (a product icon) fetched from a URL into memory.
#pragma once

#include <chrono>
#include <string>
#include <vector>

// The body of the answer at `url`, possibly empty. Only http, https and ftp URLs
// are fetched, no redirection is followed, an HTTP error answer is returned as
// its page, and the whole transfer may take at most `timeout`, so a catalogue
// cannot make the web backend read local files or hang on a slow server.
// Raises `error` (4, 1, 1, 2): "err_no_space2" when the body grows past 1 MiB
// (by more than one chunk), "err_pkg_dwnld" (url, libcurl's text) for any other
// failure; an empty url is an internal error.
std::vector<char> downloadUrl(const std::string& url,
                              std::chrono::seconds timeout = std::chrono::seconds(60));
