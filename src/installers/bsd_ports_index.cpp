// The ports index (found, updated, its database removed), the option files of
// single ports, and the configurator's answer about one port.
#include <cctype>
#include <memory>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/bsd_ports_support.h"
#include "packages/pkg_package.h"
#include "packages/repository.h"
#include "packages/string_pool.h"
#include "packages/version.h"
#include "sys/exec_cmd.h"
#include "sys/value_lists.h"

using bsdports::q;

namespace {

const char* const indexStamp = "update_freebsd_ports_index";
const char* const mysqlConfiguratorPort = "kelvor/zdn-mysql-configurator";

}  // namespace

// The result comes from make's INDEXFILE for portsdir when that file exists there. Otherwise it is
// the first of INDEX-7, INDEX-6, INDEX-5 and INDEX found in portsdir. If nothing is found on this
// call, the path kept from an earlier call is returned, or an empty string if no call ever found
// one. removePkgDbFiles depends on that empty case.
const std::string& BSDPortsConfigurator::getIndexFilePath() {
    // Being static, it keeps the returned reference valid after the call. It also keeps the last
    // path that was found, and it is written only on success.
    static std::string found;
    std::string name = getMakeVar(portsdir, "INDEXFILE");
    // A name reported by make that is missing from portsdir is dropped, so the probe below runs
    // instead of returning a path that does not exist.
    if (!name.empty() && !fileops::exists(portsdir + "/" + name)) {
        Log(1) << "Warning: index filename from make is " << name << " but it does not exist in "
               << portsdir << "\n";
        name.clear();
    }
    if (name.empty()) {
        Log(1) << "Notice: try to find index file in portsdir\n";
        // The order sets priority: with both INDEX-6 and INDEX present, INDEX-6 is chosen and
        // INDEX is never checked.
        for (const char* candidate : {"INDEX-7", "INDEX-6", "INDEX-5", "INDEX"}) {
            if (fileops::exists(portsdir + "/" + candidate)) {
                name = candidate;
                break;
            }
        }
    }
    if (!name.empty()) found = portsdir + "/" + name;
    return found;
}

void BSDPortsConfigurator::updatePortsIndex() {
    // doConfigure sets the flag when the extracted system ports date equals the shipped archive
    // date. The index is then not downloaded at all.
    if (sysports_match_shipped) return;
    // The limit is 3600 seconds. The stamp is touched only at the end, after a successful download
    // or a successful local build. Any thrown error therefore leaves the stamp expired, and the
    // next call tries again.
    if (!isTimeStampExpired(indexStamp, 3600)) {
        Log(1) << "skip update freeBSD system ports index - it was done less than 60 min ago\n";
        return;
    }
    bsdports::progressStep("downloading_ports_index");
    int status = 0;
    try {
        // A thrown error is logged and passed on. A nonzero status is not fatal and falls back to
        // building the index with make below.
        status = executeCommand("portsdb -F", true, false);
    } catch (const error&) {
        Log(0) << Messages::getMessage("err_downl_ports_index") << "\n";
        throw;
    }
    if (status != 0) {
        Log(0) << Messages::getMessage("err_downl_ports_index") << "\n";
        Log(0) << Messages::getMessage("no_ports_index") << "\n";
        Log(0) << Messages::getMessage("gen_ports_index") << "\n";
        try {
            executeCommand(("cd " + q(portsdir) + " && make index").c_str(), false, true);
        } catch (error& e) {
            e.push_message(4, 1, 1, 2) << Messages::getMessage("err_make_idx");
            throw;
        }
    }
    touchTimeStamp(indexStamp);
}

// Both database files are removed whether or not they exist; a failing remove is left to fileops.
void BSDPortsConfigurator::removePkgDbFiles() {
    fileops::remove("/var/db/pkg/pkgdb.db");
    // Without an index file ever found there is no index database either (the
    // bare ".db" would name a file of the working directory).
    const std::string& index = getIndexFilePath();
    if (!index.empty()) fileops::remove(index + ".db");
}

void BSDPortsConfigurator::readDefaultPortOptions(const std::string& portdir,
                                                  std::map<std::string, std::string>& options) {
    // Any error while reading or parsing is logged with the port directory and not passed on.
    // options then keeps whatever it held before.
    try {
        const std::string line =
            getCommandOutputFirstLine("cd " + q(portdir) + " && make -V OPTIONS", "");
        // The line is taken as triples: option name, a middle word that is skipped, and the
        // default value. Example: "SSL x ON IPV6 y OFF" gives six words, which yields SSL=on and
        // IPV6=off.
        const std::vector<std::string> words = splitSpaceSeparated(line);
        // A word count that is not a multiple of three is rejected before any option is stored, so
        // a bad line adds nothing.
        if (words.size() % 3 != 0)
            throw error(1, 1, 1, 2) << formatMessage("err_portopt_get", portdir);
        for (std::size_t i = 0; i < words.size(); i += 3) {
            std::string value = words[i + 2];
            for (char& c : value)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            Log(3) << "Read default option of " << portdir << ": " << words[i] << "=" << value
                   << "\n";
            // An existing entry with the same name is overwritten, so a later triple wins.
            options[words[i]] = value;
        }
    } catch (const error&) {
        Log(0) << Messages::getMessage("err_read_port_options") << portdir << "\n";
    }
}

// For each origin, the port's defaults are read, the requested values are laid over them, and the
// merged set is written to the port's option file. An error for one port is logged and the loop
// moves on to the next origin.
void BSDPortsConfigurator::setPortsOptions(
    const std::map<std::string, std::map<std::string, std::string>>& opts) {
    if (opts.empty()) {
        Log(3) << "BSDPortsConfigurator::setPortsOptions: arg 'opts' is empty\n";
        return;
    }
    for (const auto& [origin, requested] : opts) {
        const std::string path = portsdir + "/" + origin;
        try {
            // An origin rejected here throws and is logged below. A valid origin whose directory
            // is absent is skipped silently.
            bsdports::requirePortOrigin(origin);
            if (!fileops::exists(path)) continue;
            // The package object is used only to read the port found at portsdir/origin and to
            // write its option file.
            PkgPackage package("nameless", "1.2.3.4");
            package.setPortsDir(portsdir);
            package.setFileName(origin);
            package.readInfo();
            std::map<std::string, std::string> options;
            readDefaultPortOptions(path, options);
            // Requested values override the defaults: with a default SSL=on and a requested
            // SSL=off, off is written.
            for (const auto& [name, value] : requested) options[name] = value;

            if (package.getFileName() == mysqlConfiguratorPort) {
                const Package* server =
                    repository->findInstalled(StringPool::intern("mysql-server"));
                const Package* configurator =
                    repository->findInstalled(StringPool::intern("zdn-mysql-configurator"));
                // MYSQL5 is forced off only when the configurator package is not installed and the
                // installed server is older than 5.0, for example 4.1. The assignment comes after
                // the merge, so it overrides a requested MYSQL5 value too.
                if (!configurator && server && *server->getVersion() < Version("5.0")) {
                    options["MYSQL5"] = "off";
                    Log(2) << "Notice: set in zdn-mysql-configurator MYSQL5=off because " << *server
                           << " currently installed.\n";
                } else {
                    Log(3) << "debug: options in zdn-mysql-configurator unchanged.\n";
                }
            }
            package.writePortOptions(options);
        } catch (const error& e) {
            Log(0) << Messages::getMessage("err_set_port_options") << path << "\n("
                   << e.get_messages() << ")\n";
        }
    }
}
