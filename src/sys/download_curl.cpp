// One-time libcurl set-up.
#include "sys/download_curl.h"

CurlHandle newCurlHandle() {
    // curl_global_init is not safe to race with itself; a function-local static
    // runs it exactly once, whichever thread downloads first.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) return CurlHandle();
    return CurlHandle(curl_easy_init());
}
