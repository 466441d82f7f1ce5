// The transfer layer under every file download: one file, named relative to the
// base URLs of a products source, saved under one local path, over HTTP, HTTPS
// or FTP with libcurl, through the process-wide proxy. A failed transfer raises
// `http_error`, which keeps the URL and the server's response code so that the
// driver can tell a missing file on the update server from other failures.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/error.h"
#include "sys/download_curl.h"

// A failed download: classified (1, 2, 1, 2), so the report says that trying
// again may help.
class http_error : public error {
public:
    http_error(const std::string& url, long code);
    ~http_error() override;

    std::string url;
    // The last response code of the server (an FTP reply code for FTP); 0 when
    // no answer came.
    long code;
};

class Downloader {
public:
    // The proxy of every download; an empty host means none, an empty user no
    // proxy authentication.
    struct Proxy {
        std::string host;
        int port = 0;
        std::string user;
        std::string password;
    };
    // Progress display: (total bytes, bytes done); the result is ignored.
    using ProgressFunction = int (*)(std::uint64_t total, std::uint64_t done);

    static Proxy proxy;
    // The percentage the console progress printed last.
    static std::atomic<int> lastPercent;

    // A new downloader of `fileName` (relative to the base URLs, may hold '/')
    // into `targetPath`; makes the target's directory (raises the directory
    // error with "err_download_mkdir" added when it cannot).
    static std::unique_ptr<Downloader> create(const std::string& targetPath,
                                              const std::string& fileName);
    virtual ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Appends a base URL, '/' added when missing. Only the first is contacted.
    void addSource(const std::string& baseUrl);
    // Credentials for the server; an empty user sends none.
    void setCredentials(const std::string& user, const std::string& password);
    // Shows the percentage on the console line as the file arrives.
    void enableConsoleProgress();
    // Prints the percentage when it enters a new tens band: "13%..", ...,
    // "100% " + "download_done" and a line break. Always 0.
    static int printConsoleProgress(std::uint64_t total, std::uint64_t done);
    static void setProxy(const std::string& host, int port);
    static void setProxyAuth(const std::string& user, const std::string& password);

    // Performs the transfer: the first base URL + the file name into the target
    // path. The data arrive in a temporary file beside the target, which takes
    // the target's name only when the transfer succeeded, so an interrupted or
    // failed download never leaves a partial file under that name (an earlier
    // file there is kept as it was). A downloader transfers at most once; later
    // calls do nothing. Raises `error` or `http_error` (see the .cpp), and
    // "user_canceled" after a cancel request.
    virtual void download() = 0;

protected:
    Downloader(const std::string& targetPath, const std::string& fileName);

    std::string targetPath;
    std::string fileName;
    std::list<std::string> sources;
    ProgressFunction progress = nullptr;
    std::string user;
    std::string password;
};

class CurlDownloader : public Downloader {
public:
    CurlDownloader(const std::string& targetPath, const std::string& fileName);
    ~CurlDownloader() override;
    void download() override;

private:
    // libcurl's progress function; also where a cancel request stops the transfer.
    static int progressCallback(void* self, curl_off_t downloadTotal, curl_off_t downloadDone,
                                curl_off_t, curl_off_t);
    CURLcode setOptions(FILE* output, const char* url);

    // 0 no handle yet, 1 ready, 2 done, 3 failed.
    int state = 0;
    CurlHandle handle;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};
