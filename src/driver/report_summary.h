// What one run did, for the usage statistics: the installer's identity, the
// installer back end, the chosen releases with their old and new versions,
// and the result. When the process ends, the summary is posted to the update
// server's "yb_statistic.php", one request per release, if the user switched
// statistics on (SEND_EXECUTION_SUMMARY) or the update server's name resolves
// to the maker's internal network. Nothing of it ever fails a run.
#pragma once

#include <string>
#include <vector>

class BuildManager;

class ReportSummary {
public:
    struct BuildRecord {
        std::string productId;
        std::string newVersion;  // the chosen release's version, without epoch and release
        std::string oldVersion;  // the installed version, empty when not installed
    };

    ReportSummary();
    // Posts the statistics when they are on and there is a record; never throws.
    ~ReportSummary();
    ReportSummary(const ReportSummary&) = delete;
    ReportSummary& operator=(const ReportSummary&) = delete;

    // The summary of this process. Made on the first call (main makes it
    // first thing), and ended at process exit before the program's static
    // objects go away.
    static ReportSummary& instance();

    void init(const std::string& version, const std::string& buildTime, unsigned revision);
    // The class name of the installer back end in use.
    void setBackend(const std::string& name);
    void setOk();
    void setFail();
    // Adds one record per selected release of the catalogue: its product, its
    // version and the product's installed version. Called once the installer
    // is chosen, before the installation starts.
    void fill(const BuildManager* catalogue);
    void addBuild(const BuildRecord& record);

    // "undefined" until setOk or setFail.
    const std::string& getResult() const { return result; }
    const std::vector<BuildRecord>& getBuilds() const { return builds; }

    // One POST per record to the update server, each limited to 3 seconds;
    // every failure is dropped.
    void sendStatistics() const;

private:
    std::string version;
    std::string buildTime;
    std::string revision;
    std::string backend;
    std::vector<BuildRecord> builds;
    std::string result = "undefined";
};

// The update server's address on the maker's internal network.
inline constexpr const char* internalNetworkAddress = "10.58.0.8";

// Whether the update server's name resolves (first address, IPv4) to
// internalNetworkAddress.
bool isInternalNetwork();
// "http://<update server>/yb_statistic.php".
std::string statisticsUrl();
