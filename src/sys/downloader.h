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
    // The size the file must have, when it is known in advance (from the
    // package lists); 0 means unknown. A server that announces or sends more
    // fails the transfer as soon as it does, so an endless answer cannot fill
    // the disk.
    void setExpectedSize(std::uint64_t size);
    // The bound of a file whose size is not known in advance (fileLimit
    // unless set): a transfer that grows past it fails as soon as it does.
    // Every download has a bound, so no server can fill the disk.
    void setSizeLimit(std::uint64_t limit);
    // The bound of files of unknown size (packages, patch files, installer
    // binaries, package indexes that others read), and of the documents that
    // are read whole (catalogues, build and patch descriptions, header lists,
    // yum's repomd.xml, the FreeBSD indexes of the mirror).
    static constexpr std::uint64_t fileLimit = std::uint64_t(2) << 30;
    static constexpr std::uint64_t documentLimit = std::uint64_t(64) << 20;
    // Prints the percentage when it enters a new tens band: "13%..", ...,
    // "100% " + "download_done" and a line break. Always 0.
    static int printConsoleProgress(std::uint64_t total, std::uint64_t done);
    static void setProxy(const std::string& host, int port);
    static void setProxyAuth(const std::string& user, const std::string& password);

    // The scratch files that downloads of earlier runs left in `dir` or below
    // it when they were killed (their names end in ".part-" and 16 lowercase
    // hexadecimal digits); nothing else. Removes them and returns how many;
    // a directory that cannot be read is passed over. Call it only while no
    // download of this process runs (the driver does, at the start of a run,
    // under the single-instance lock).
    static int removeLeftovers(const std::string& dir);
    // Whether `name` (a file name without directory) is such a scratch file.
    static bool isLeftoverName(const std::string& name);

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
    // The size past which the transfer fails: the expected size when known,
    // else the limit.
    std::uint64_t maximumSize() const { return expectedSize != 0 ? expectedSize : sizeLimit; }

    std::string targetPath;
    std::string fileName;
    std::list<std::string> sources;
    ProgressFunction progress = nullptr;
    std::string user;
    std::string password;
    std::uint64_t expectedSize = 0;
    std::uint64_t sizeLimit = fileLimit;
};

// A transfer that stays below `bytesPerSecond` for `seconds` is a stalled one
// (a server that stops after the headers, or sends a byte a second) and fails
// with the download error, as apt and curl end such transfers.
struct LowSpeedLimit {
    long bytesPerSecond = 10;
    long seconds = 120;
};

class CurlDownloader : public Downloader {
public:
    using LowSpeed = LowSpeedLimit;

    CurlDownloader(const std::string& targetPath, const std::string& fileName,
                   LowSpeed lowSpeed = {});
    ~CurlDownloader() override;
    void download() override;

private:
    // libcurl's progress function; also where a cancel request stops the transfer.
    static int progressCallback(void* self, curl_off_t downloadTotal, curl_off_t downloadDone,
                                curl_off_t, curl_off_t);
    // libcurl's writer: into the output stream, up to the expected size.
    static std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* self);
    CURLcode setOptions(FILE* output, const char* url);

    // 0 no handle yet, 1 ready, 2 done, 3 failed.
    int state = 0;
    CurlHandle handle;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    LowSpeed lowSpeed;
    FILE* output = nullptr;
    std::uint64_t received = 0;
    bool tooLarge = false;
};
