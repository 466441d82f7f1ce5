// File downloads over libcurl's easy interface.
//
// Failures raised by download():
//   no base URL                    error (3, 1, 1, 3) "err_srcs_empty"
//   target cannot be opened        error (4, 1, 1, 2) "err_filewrite1" (path, system error)
//   libcurl refuses an option      error (3, 1, 1, 3) "err_curl_setup"
//   cancel requested               the "user_canceled" error of the interrupt state
//   received data cannot be saved  error (4, 1, 1, 2) "err_no_space2"
//   no response code available     error (4, 1, 1, 2) "err_pkg_dwnld" (URL, libcurl's text)
//   any other transfer failure     http_error (URL, code) "err_pkg_dwnld" (URL, libcurl's text)
//   the file cannot be completed   error (4, 1, 1, 2) "err_filewrite2" (path, system error)
#include "sys/downloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "sys/file_handle.h"
#include "sys/source_url.h"

namespace {

// A products source is a web or FTP server; nothing it names may make the
// installer read local files or speak other protocols.
const char* const kDownloadProtocols = "http,https,ftp,ftps";

// The scratch file beside the target that receives the data; removed unless the
// transfer completed and it took the target's name.
class PartFile {
public:
    explicit PartFile(const std::string& target) {
        std::random_device random;
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".part-%08x%08x", random(), random());
        path = target + suffix;
    }
    ~PartFile() {
        if (!path.empty()) ::unlink(path.c_str());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    void commitTo(const std::string& target) {
        if (::rename(path.c_str(), target.c_str()) != 0)
            throw error(4, 1, 1, 2)
                << formatMessage("err_filewrite2", target, std::strerror(errno));
        path.clear();
    }

    std::string path;
};

}  // namespace

http_error::http_error(const std::string& url, long code)
    : error(1, 2, 1, 2), url(url), code(code) {}

http_error::~http_error() = default;

Downloader::Proxy Downloader::proxy;
std::atomic<int> Downloader::lastPercent{0};

std::unique_ptr<Downloader> Downloader::create(const std::string& targetPath,
                                               const std::string& fileName) {
    return std::make_unique<CurlDownloader>(targetPath, fileName);
}

Downloader::Downloader(const std::string& targetPath, const std::string& fileName)
    : targetPath(targetPath), fileName(fileName) {
    const size_t slash = targetPath.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : targetPath.substr(0, slash);
    if (dir.empty()) return;
    try {
        fileops::create_directory(dir);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_download_mkdir", dir);
        throw;
    }
}

Downloader::~Downloader() = default;

void Downloader::addSource(const std::string& baseUrl) {
    std::string url = baseUrl;
    fileops::add_trailing_char(url, '/');
    sources.push_back(url);
}

void Downloader::setCredentials(const std::string& user, const std::string& password) {
    this->user = user;
    this->password = password;
}

void Downloader::enableConsoleProgress() {
    progress = &Downloader::printConsoleProgress;
    lastPercent = 0;
}

int Downloader::printConsoleProgress(std::uint64_t total, std::uint64_t done) {
    const int percent =
        total == 0 || done == 0 ? 0 : static_cast<int>(done * 100.0 / static_cast<double>(total));
    if (percent / 10 > lastPercent / 10) {
        if (percent == 100)
            Log(0) << "100% " << Messages::getMessage("download_done") << "\n";
        else
            Log(0) << percent << "%..";
        lastPercent = percent;
    }
    return 0;
}

void Downloader::setProxy(const std::string& host, int port) {
    proxy.host = host;
    proxy.port = port;
}

void Downloader::setProxyAuth(const std::string& user, const std::string& password) {
    proxy.user = user;
    proxy.password = password;
}

CurlDownloader::CurlDownloader(const std::string& targetPath, const std::string& fileName)
    : Downloader(targetPath, fileName) {
    handle = newCurlHandle();
    if (!handle) throw error(4, 1, 1, 2) << Messages::getMessage("err_curl_init");
    state = 1;
}

CurlDownloader::~CurlDownloader() = default;

int CurlDownloader::progressCallback(void* self, curl_off_t downloadTotal, curl_off_t downloadDone,
                                     curl_off_t, curl_off_t) {
    auto* downloader = static_cast<CurlDownloader*>(self);
    if (downloader->progress)
        downloader->progress(static_cast<std::uint64_t>(downloadTotal),
                             static_cast<std::uint64_t>(downloadDone));
    return acknowledgeInterrupt() ? 1 : 0;
}

CURLcode CurlDownloader::setOptions(FILE* output, const char* url) {
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(handle.get(), option, value);
    };
    set(CURLOPT_URL, url);
    set(CURLOPT_WRITEDATA, output);
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_XFERINFOFUNCTION, &CurlDownloader::progressCallback);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 1L);
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_CONNECTTIMEOUT, 120L);
    // Large reads, as the curl command makes them: packages are big.
    set(CURLOPT_BUFFERSIZE, 102400L);
    set(CURLOPT_PROTOCOLS_STR, kDownloadProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kDownloadProtocols);
    set(CURLOPT_NOSIGNAL, 1L);
    if (!user.empty()) {
        // Given apart, so a ':' in the user name cannot split the pair wrongly.
        set(CURLOPT_USERNAME, user.c_str());
        set(CURLOPT_PASSWORD, password.c_str());
        set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
    }
    if (!proxy.host.empty()) {
        set(CURLOPT_PROXY, proxy.host.c_str());
        set(CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
        if (!proxy.user.empty()) {
            set(CURLOPT_PROXYUSERNAME, proxy.user.c_str());
            set(CURLOPT_PROXYPASSWORD, proxy.password.c_str());
        }
    }
    return rc;
}

void CurlDownloader::download() {
    if (state != 1) return;
    if (sources.empty()) throw error(3, 1, 1, 3) << Messages::getMessage("err_srcs_empty");

    const std::string url = sources.front() + fileName;
    const std::string shownUrl = hideUrlPassword(url);
    Log(3) << "CurlDownloader: save url '" << shownUrl << "' to file '" << targetPath << "'"
           << "\n";

    PartFile part(targetPath);
    // Created anew ("x": never through a name that is already there), with the
    // usual mode, since the file will be the target.
    FileHandle output(part.path, "wbxe");
    if (setOptions(output.file, url.c_str()) != CURLE_OK)
        throw error(3, 1, 1, 3) << Messages::getMessage("err_curl_setup");

    errorBuffer[0] = '\0';
    const CURLcode rc = curl_easy_perform(handle.get());
    Progress::checkInterrupt();

    if (rc == CURLE_OK) {
        state = 2;
        output.close();
        part.commitTo(targetPath);
        return;
    }
    state = 3;
    if (rc == CURLE_WRITE_ERROR) throw error(4, 1, 1, 2) << Messages::getMessage("err_no_space2");
    const std::string text = formatMessage("err_pkg_dwnld", shownUrl, errorBuffer);
    long code = 0;
    if (curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        throw error(4, 1, 1, 2) << text;
    throw http_error(url, code) << text;
}
