// The summary and the statistics request. Values are URL-encoded, so that a
// product id or an OS name with '&', '=' or blanks cannot change the request.
#include "driver/report_summary.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "catalog/build_manager.h"
#include "sys/download_curl.h"
#include "sys/opsys.h"
#include "sys/options.h"

namespace {

// Owned here and deleted by endProcessSummary at exit; it is reset to null after deletion so
// instance() never hands out the freed object.
ReportSummary* processSummary = nullptr;

void endProcessSummary() {
    delete processSummary;
    processSummary = nullptr;
}

// The part of the update server's address up to its first '/' after "://".
std::string updateServerRoot() {
    const std::string source = Options::defaultSource;
    const std::size_t hostStart = source.find("://");
    const std::size_t from = hostStart == std::string::npos ? 0 : hostStart + 3;
    const std::size_t slash = source.find('/', from);
    return slash == std::string::npos ? source : source.substr(0, slash);
}

std::string updateServerHost() {
    const std::string root = updateServerRoot();
    const std::size_t hostStart = root.find("://");
    std::string host = hostStart == std::string::npos ? root : root.substr(hostStart + 3);
    const std::size_t port = host.find(':');
    if (port != std::string::npos) host.erase(port);
    return host;
}

// Any response body gets 0 bytes taken, which libcurl treats as a write error and ends the
// transfer. That error is ignored like every other.
size_t refuseData(char*, size_t, size_t, void*) { return 0; }

// Percent-encodes the value. When libcurl cannot encode it, the field is sent empty rather than
// raw.
std::string escaped(CURL* handle, const std::string& value) {
    char* text = curl_easy_escape(handle, value.c_str(), static_cast<int>(value.size()));
    if (!text) return std::string();
    std::string result = text;
    curl_free(text);
    return result;
}

}  // namespace

ReportSummary::ReportSummary() = default;

ReportSummary::~ReportSummary() {
    try {
        if (builds.empty()) return;  // nothing to send, so nothing to look up either
        // The statistics option is tested first, so the name lookup in isInternalNetwork runs only
        // when the user has not switched statistics on. Every exception is swallowed because this
        // destructor runs at exit and must not throw.
        if (Options::instance().sendExecutionSummary || isInternalNetwork()) sendStatistics();
    } catch (...) {
    }
}

ReportSummary& ReportSummary::instance() {
    if (!processSummary) {
        processSummary = new ReportSummary();
        // Registered after the program's static objects were made, so it runs
        // before any of them is destroyed.
        std::atexit(endProcessSummary);
    }
    return *processSummary;
}

void ReportSummary::init(const std::string& version, const std::string& buildTime,
                         unsigned revision) {
    try {
        // Each setter swallows exceptions such as an allocation failure, so recording statistics
        // cannot end a run; a failed assignment leaves the old value.
        this->version = version;
        this->buildTime = buildTime;
        this->revision = std::to_string(revision);
    } catch (...) {
    }
}

void ReportSummary::setBackend(const std::string& name) {
    try {
        backend = name;
    } catch (...) {
    }
}

void ReportSummary::setOk() { result = "OK"; }
void ReportSummary::setFail() { result = "FAIL"; }

void ReportSummary::addBuild(const BuildRecord& record) {
    try {
        builds.push_back(record);
    } catch (...) {
    }
}

void ReportSummary::fill(const BuildManager* catalogue) {
    class process_builds : public BuildManager::Visitor {
    public:
        process_builds(const BuildManager& catalogue, ReportSummary& summary)
            : catalogue(catalogue), summary(summary) {}
        void visitRelease(std::shared_ptr<Release> release) override {
            // Only selected releases are recorded; addons and builds are visited but add nothing.
            // The old version is the catalogue's installed version of the product.
            if (!release->selected) return;
            const std::string& productId = release->prod()->id;
            summary.addBuild(
                {productId, release->version.getVersion(), catalogue.getCurrentVersion(productId)});
        }
        void visitAddon(Addon&) override {}
        void visitBuild(Build&) override {}

    private:
        const BuildManager& catalogue;
        ReportSummary& summary;
    };
    try {
        // A null catalogue adds no record, and with no records the destructor sends nothing.
        if (!catalogue) return;
        process_builds visitor(*catalogue, *this);
        catalogue->accept(visitor);
    } catch (...) {
    }
}

void ReportSummary::sendStatistics() const {
    try {
        CurlHandle handle = newCurlHandle();
        // Without a handle nothing is sent. One handle and its options serve every record; only
        // the post body changes between performs.
        if (!handle) return;
        CURL* curl = handle.get();
        const std::string url = statisticsUrl();
        // libcurl writes its error text here during each perform, so the buffer must outlive all
        // of them, as this local does.
        char errorBuffer[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, refuseData);
        // The 3-second limit and the refusing write callback keep process exit from waiting on the
        // server or reading its reply.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 3L);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);

        std::ostringstream system;
        // The OS text is the same for every record, so it is built once before the loop.
        system << *Opsys();
        const std::string os = system.str();
        for (const BuildRecord& record : builds) {
            // Fields go out in this fixed order. Only the values are escaped, since the names are
            // plain words. For example, a product id "a&b" is sent as product=a%26b, so it stays
            // one field.
            const std::pair<const char*, const std::string*> fields[] = {
                {"version", &version},
                {"buildtime", &buildTime},
                {"svnrev", &revision},
                {"os", &os},
                {"backend", &backend},
                {"product", &record.productId},
                {"new_ver", &record.newVersion},
                {"old_ver", &record.oldVersion},
                {"result", &result},
            };
            std::string body;
            for (const auto& [name, value] : fields) {
                if (!body.empty()) body += '&';
                body += name;
                body += '=';
                body += escaped(curl, *value);
            }
            // COPYPOSTFIELDS makes libcurl keep its own copy, so body may die at the end of the
            // iteration. Each perform's result is ignored, so one failed post does not stop the
            // rest.
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
            curl_easy_perform(curl);
        }
    } catch (...) {
    }
}

bool isInternalNetwork() {
    try {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        // A lookup failure or an empty result counts as not internal.
        if (::getaddrinfo(updateServerHost().c_str(), nullptr, &hints, &found) != 0 || !found)
            return false;
        std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, ::freeaddrinfo);
        // Only the first address is compared. If the resolver lists an IPv6 address first, the
        // answer is false even when a matching IPv4 address follows.
        if (found->ai_family != AF_INET) return false;
        in_addr internal{};
        if (::inet_pton(AF_INET, internalNetworkAddress, &internal) != 1) return false;
        // The cast holds because ai_family was checked to be AF_INET. Both addresses are in
        // network byte order, so they compare directly.
        const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        return address->sin_addr.s_addr == internal.s_addr;
    } catch (...) {
        return false;
    }
}

std::string statisticsUrl() { return updateServerRoot() + "/yb_statistic.php"; }
