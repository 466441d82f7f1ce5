// Normalisation of products-source locations.
#include "sys/source_url.h"

#include <filesystem>

#include "core/fileops.h"
#include "core/log.h"
#include "sys/host_utils.h"

SourceUrl::SourceUrl(const std::string& text) { normalise(text); }

SourceUrl& SourceUrl::operator=(const std::string& text) {
    normalise(text);
    return *this;
}

void SourceUrl::normalise(const std::string& text) {
    // One piece each: an empty location must not show as the log's "~empty".
    Log(2) << "SourceUrl: original source url is " + escapedForLog(hideUrlPassword(text)) + "\n";
    url = text;
    if (url.empty()) return;

    if (url.starts_with("file://")) {
        url.erase(0, 7);
        Log(3) << "DEBUG: SourceUrl: process as local source, 'file://' proto specified.\n";
        fixLocalPath();
    } else if (url.starts_with("http://") || url.starts_with("ftp://")) {
        Log(3) << "DEBUG: SourceUrl: process as network source, 'http://' or 'ftp://' proto "
                  "specified.\n";
        fixNetworkUrl();
    } else if (url[0] == '/') {
        Log(3) << "DEBUG: SourceUrl: process as local, '/' at begin is unix path.\n";
        fixLocalPath();
    } else if (url.size() >= 3 && url[1] == ':' && url[2] == '\\') {
        Log(3) << "DEBUG: SourceUrl: process as local, <drive> letter and ':\\' at begin, seems "
                  "windows path.\n";
        fixLocalPath();
    } else if (fileops::exists(url)) {
        Log(3) << "DEBUG: SourceUrl: process as local because 'url' exist in filesystem.\n";
        fixLocalPath();
    } else {
        Log(3) << "DEBUG: SourceUrl: process as network with hope on success.\n";
        fixNetworkUrl();
    }
    Log(2) << "SourceUrl: fixed url is " + escapedForLog(hideUrlPassword(url)) + "\n";
}

void SourceUrl::fixLocalPath() {
    if (!fileops::exists(url)) return;
    // No "." or ".." is resolved: the user's spelling of the path is kept.
    if (url[0] != '/') url = std::filesystem::current_path().string() + "/" + url;
    if (fileops::is_directory(url)) fileops::add_trailing_char(url, '/');
}

void SourceUrl::fixNetworkUrl() {
    if (url.find("://") == std::string::npos) url = "http://" + url;
    const size_t scheme = url.find("://");
    if (scheme + 3 == url.size()) {
        url.clear();
        return;
    }
    // A catalogue or build description named directly stays a file location.
    if (url.find('/', scheme + 3) != std::string::npos && endsWith(url, ".inf3")) return;
    fileops::add_trailing_char(url, '/');
}

bool SourceUrl::isLocal() const { return !url.empty() && url[0] == '/'; }

std::string SourceUrl::getDirUrl() const {
    const size_t slash = url.rfind('/');
    if (slash == std::string::npos) return "/";
    return url.substr(0, slash + 1);
}

std::string SourceUrl::getFileName() const {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::string hideUrlPassword(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t authority = scheme + 3;
    const size_t end = url.find_first_of("/?#", authority);
    const size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
    if (at == std::string::npos || at < authority) return url;
    const size_t colon = url.find(':', authority);
    if (colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "********" + url.substr(at);
}
