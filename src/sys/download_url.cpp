// Downloads into memory.
#include "sys/download_url.h"

#include "core/error.h"
#include "core/messages.h"
#include "sys/download_curl.h"
#include "sys/source_url.h"

namespace {

// 1 MiB; collect stops accepting data once the body is past this size.
const size_t kMaxBody = 1048576;

size_t collect(char* data, size_t size, size_t count, void* result) {
    auto* body = static_cast<std::vector<char>*>(result);
    // Tested before the append: a body may end up one chunk above the limit.
    if (body->size() > kMaxBody) return 0;
    const size_t n = size * count;
    body->insert(body->end(), data, data + n);
    return n;
}

}  // namespace

std::vector<char> downloadUrl(const std::string& url, std::chrono::seconds timeout) {
    if (url.empty()) throw error(3, 1, 1, 3) << internalErrorText("DownloadUrl", 13);

    std::vector<char> body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CurlHandle handle = newCurlHandle();
    if (!handle) throw error(4, 1, 1, 2) << Messages::getMessage("err_curl_init");
    CURL* h = handle.get();
    CURLcode rc = CURLE_OK;
    // After the first failing option the remaining ones are skipped and rc keeps that first error;
    // the transfer runs only when every option was accepted.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_WRITEFUNCTION, &collect);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&body));
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    set(CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    if (rc == CURLE_OK) rc = curl_easy_perform(h);

    if (rc == CURLE_OK) return body;
    // libcurl reports a write error when collect returns 0, which happens here only once the body
    // is over the limit.
    if (rc == CURLE_WRITE_ERROR) throw error(4, 1, 1, 2) << Messages::getMessage("err_no_space2");
    throw error(4, 1, 1, 2) << formatMessage("err_pkg_dwnld", hideUrlPassword(url), errorBuffer);
}
