// The libcurl easy handle shared by the file downloads and the downloads into
// memory: libcurl's process-wide set-up is done once, before the first handle.
#pragma once

#include <curl/curl.h>

#include <memory>

struct CurlHandleCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleCleanup>;

// A new easy handle; empty when libcurl cannot make one.
CurlHandle newCurlHandle();
