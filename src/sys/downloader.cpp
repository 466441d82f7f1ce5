// File downloads over libcurl's easy interface.
//
// Failures raised by download():
//   no base URL                    error (3, 1, 1, 3) "err_srcs_empty"
//   target cannot be opened        error (4, 1, 1, 2) "err_filewrite1" (path, system error)
//   libcurl refuses an option      error (3, 1, 1, 3) "err_curl_setup"
//   cancel requested               the "user_canceled" error of the interrupt state
//   received data cannot be saved  error (4, 1, 1, 2) "err_no_space2"
//   no response code available     error (4, 1, 1, 2) "err_pkg_dwnld" (URL, libcurl's text)
//   any other transfer failure     http_error (URL, code) "err_pkg_dwnld" (URL, libcurl's text),
//                                  among them a stalled transfer (too slow for too long) and a
//                                  file larger than its expected size or than the size limit
//   the file cannot be completed   error (4, 1, 1, 2) "err_filewrite2" (path, system error)
#include "sys/downloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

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

const char* const kPartInfix = ".part-";
constexpr std::size_t kPartDigits = 16;

// The scratch file beside the target that receives the data; removed unless the
// transfer completed and it took the target's name.
// Its name is the target's with ".part-" and 16 lowercase hexadecimal digits
// appended (Downloader::isLeftoverName knows them again).
class PartFile {
public:
    explicit PartFile(const std::string& target) {
        std::random_device random;
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%s%08x%08x", kPartInfix, random(), random());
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
        total == 0 || done == 0
            ? 0
            : static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
    if (percent / 10 > lastPercent / 10) {
        if (percent == 100)
            Log(0) << "100% " << Messages::getMessage("download_done") << "\n";
        else
            Log(0) << percent << "%..";
        lastPercent = percent;
    }
    return 0;
}

void Downloader::setExpectedSize(std::uint64_t size) { expectedSize = size; }

void Downloader::setSizeLimit(std::uint64_t limit) { sizeLimit = limit; }

bool Downloader::isLeftoverName(const std::string& name) {
    const std::size_t infix = std::strlen(kPartInfix);
    if (name.size() <= infix + kPartDigits) return false;
    const std::size_t digits = name.size() - kPartDigits;
    if (name.compare(digits - infix, infix, kPartInfix) != 0) return false;
    for (std::size_t i = digits; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

int Downloader::removeLeftovers(const std::string& dir) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Symbolic links are neither followed nor removed: the walk stays in the
    // download directory and removes only files that downloads made there.
    fs::recursive_directory_iterator walk(dir, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
        std::error_code statusError;
        if (!walk->is_regular_file(statusError) || walk->is_symlink(statusError)) continue;
        if (!isLeftoverName(walk->path().filename().string())) continue;
        // Ours are made by this user; another user's file of the same name is not.
        struct stat status {};
        if (::lstat(walk->path().c_str(), &status) != 0 || status.st_uid != ::geteuid()) continue;
        if (fs::remove(walk->path(), statusError)) {
            Log(2) << "Removed the partial download " << walk->path().string()
                   << " left by an earlier run\n";
            ++removed;
        }
    }
    return removed;
}

void Downloader::setProxy(const std::string& host, int port) {
    proxy.host = host;
    proxy.port = port;
}

void Downloader::setProxyAuth(const std::string& user, const std::string& password) {
    proxy.user = user;
    proxy.password = password;
}

CurlDownloader::CurlDownloader(const std::string& targetPath, const std::string& fileName,
                               LowSpeed lowSpeed)
    : Downloader(targetPath, fileName), lowSpeed(lowSpeed) {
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

std::size_t CurlDownloader::writeCallback(char* data, std::size_t size, std::size_t count,
                                          void* self) {
    auto* downloader = static_cast<CurlDownloader*>(self);
    const std::size_t bytes = size * count;
    if (downloader->received + bytes > downloader->maximumSize()) {
        downloader->tooLarge = true;
        return 0;
    }
    const std::size_t written = std::fwrite(data, 1, bytes, downloader->output);
    downloader->received += written;
    return written;
}

CURLcode CurlDownloader::setOptions(FILE* output, const char* url) {
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(handle.get(), option, value);
    };
    set(CURLOPT_URL, url);
    this->output = output;
    set(CURLOPT_WRITEFUNCTION, &CurlDownloader::writeCallback);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_XFERINFOFUNCTION, &CurlDownloader::progressCallback);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 1L);
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_CONNECTTIMEOUT, 120L);
    set(CURLOPT_LOW_SPEED_LIMIT, lowSpeed.bytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, lowSpeed.seconds);
    // An announced size beyond the expected one, or the limit, fails before any data.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximumSize()));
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
    Log(3) << "CurlDownloader: save url '" << escapedForLog(shownUrl) << "' to file '"
           << escapedForLog(targetPath) << "'"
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
    if (tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        tooLarge = true;
        std::snprintf(errorBuffer, sizeof errorBuffer,
                      expectedSize != 0 ? "the file is larger than the %llu bytes expected"
                                        : "the file is larger than the limit of %llu bytes",
                      static_cast<unsigned long long>(maximumSize()));
    } else if (rc == CURLE_WRITE_ERROR) {
        throw error(4, 1, 1, 2) << Messages::getMessage("err_no_space2");
    }
    const std::string text = formatMessage("err_pkg_dwnld", shownUrl, errorBuffer);
    long code = 0;
    if (curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        throw error(4, 1, 1, 2) << text;
    throw http_error(url, code) << text;
}
