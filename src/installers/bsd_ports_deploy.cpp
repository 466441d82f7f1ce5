// Putting ports trees in place: the system ports archive replaces the ports
// tree, the product ports archives are merged over it, and time stamps keep a
// repeated run within 60 minutes from doing the same work again.
//
// Archives are unpacked inside the ports directory, so every move is a rename
// within one file system, also when the ports directory is a file system of
// its own. An entry that is replaced is first renamed aside and removed only
// once the whole deployment succeeded; a deployment that fails anywhere puts
// every entry back, so the tree is as it was before it began.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/bsd_ports_support.h"
#include "installers/ports_tree_changes.h"
#include "sources/source_manager.h"
#include "sys/config_line_value.h"
#include "sys/downloader.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"

using bsdports::q;

namespace {

const char* const tmpTemplate = "/tmp_extract_ports_XXXXXX";
const char* const productStamp = "deployProductPorts";
const char* const productListName = "/yarrowby_list_product_ports.last";
const char* const stampPrefix = "/yarrowby_last_";

std::string stampPath(const std::string& name) {
    return BSDPortsConfigurator::privateDir() + stampPrefix + name;
}

// The entry's type as the listing tells it; an entry of unknown type is
// looked up without following a symbolic link.
bool isDirectoryEntry(const std::string& parent, const dirent* entry) {
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::lstat((parent + "/" + entry->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDotEntry(const dirent* entry) {
    return std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0;
}

// The archive exists, is a regular file and is not empty.
void checkArchive(const std::string& archive) {
    if (!fileops::exists(archive) || !fileops::is_file(archive) || fileops::is_directory(archive))
        throw error(4, 2, 1, 2) << formatMessage("err_no_portbal", archive);
    if (fileops::file_size(archive) == 0)
        throw error(4, 1, 1, 2) << formatMessage("err_empty_portbal", archive);
}

// A new directory from `pattern` (ending in XXXXXX), which must fit in 4095
// bytes; raises "err_tmp_portsdir".
std::string makeTempDir(const std::string& pattern) {
    std::string buffer = pattern;
    if (buffer.size() > 4095 || ::mkdtemp(buffer.data()) == nullptr) {
        const int code = buffer.size() > 4095 ? ENAMETOOLONG : errno;
        Log(1) << Messages::getMessage("err_tmp_portsdir") << ": " << std::strerror(code) << "\n";
        throw error(4, 1, 1, 2) << Messages::getMessage("err_tmp_portsdir");
    }
    return buffer;
}

double now() { return static_cast<double>(std::time(nullptr)); }

}  // namespace

// ---------------------------------------------------------------------------
// Time stamps.

void BSDPortsConfigurator::touchTimeStamp(const std::string& name) {
    const std::string path = stampPath(name);
    if (::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) == 0) return;
    if (errno != ENOENT) throw error();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw error();
    if (::close(fd) != 0) throw error();
}

bool BSDPortsConfigurator::isTimeStampExpired(const std::string& name, int window) {
    struct stat st {};
    if (::lstat(stampPath(name).c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        throw error();
    }
    const double age = std::difftime(std::time(nullptr), st.st_mtime);
    return age > window;
}

// ---------------------------------------------------------------------------
// One archive into the ports directory.

void BSDPortsConfigurator::extractPortsArchive(const std::string& archive, std::string& tmpdir) {
    PortsTreeChanges changes;
    extractPortsArchive(archive, tmpdir, changes);
    changes.commit();
}

void BSDPortsConfigurator::extractPortsArchive(const std::string& archive, std::string& tmpdir,
                                               PortsTreeChanges& changes) {
    const double t0 = now();
    checkArchive(archive);
    changes.makeDirectory(portsdir);
    tmpdir = makeTempDir(portsdir + tmpTemplate);
    changes.addTemporary(tmpdir);

    try {
        executeCommand(("tar xzf " + q(archive) + " -C " + q(tmpdir)).c_str(), false, true);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_unpack_ports", archive);
        throw;
    }
    const double t1 = now();

    std::string tree;
    try {
        tree =
            getCommandOutputFirstLine("find " + q(tmpdir) + " -maxdepth 2 -name ports -type d", "");
    } catch (const error& e) {
        Log(2) << "Can't find ports directory in extracted archive: " << e.get_messages();
        throw error(1, 1, 1, 3) << formatMessage("err_unpack_noports", archive);
    }

    // Replaced entries wait here until their successors are in place.
    const std::string aside = tmpdir + "/replaced";
    fileops::create_directory(aside);
    unsigned counter = 0;
    auto asideName = [&] { return aside + "/" + std::to_string(counter++); };

    DirHandle top(tree);
    if (!top.dir)
        throw error(4, 1, 1, 2) << formatMessage("err_opendir", tree, std::strerror(errno));
    while (const dirent* entry = ::readdir(top.dir)) {
        const std::string name = entry->d_name;
        const bool directory = isDirectoryEntry(tree, entry);
        if (directory && isDotEntry(entry)) continue;
        if (!directory) {
            changes.replace(tree + "/" + name, portsdir + "/" + name, asideName());
            continue;
        }
        DirHandle category(tree + "/" + name);
        if (!category.dir)
            throw error(4, 1, 1, 2)
                << formatMessage("err_opendir", category.path, std::strerror(errno));
        changes.makeDirectory(portsdir + "/" + name);
        while (const dirent* port = ::readdir(category.dir)) {
            if (isDotEntry(port) && isDirectoryEntry(category.path, port)) continue;
            changes.replace(category.path + "/" + port->d_name,
                            portsdir + "/" + name + "/" + port->d_name, asideName());
        }
        category.close();
    }
    top.close();
    const double t2 = now();

    if (!hasPortsTree()) throw error(1, 1, 1, 3) << formatMessage("err_ports_makefile", portsdir);
    Log(3) << "Extracting of " << archive << " takes " << (t1 - t0) << " sec.\n"
           << "Moving extracted dirs to " << portsdir << " takes " << (t2 - t1) << " sec.\n"
           << "Total time of extracting and moving is " << (t2 - t0) << " sec.\n";
}

// ---------------------------------------------------------------------------
// The system ports.

namespace {

// The direct road for a ports directory named "ports": the archive, unpacked
// into `tmpdir` inside the ports directory, holds the whole tree under
// "ports/". Every entry of the old tree but `tmpdir` moves aside, then every
// entry of the new one moves in.
void swapInSystemTree(const std::string& portsdir, const std::string& tmpdir,
                      const std::string& archive, PortsTreeChanges& changes) {
    const std::string tree = tmpdir + "/" + fileops::basename(portsdir);
    if (!fileops::exists(tree) || !fileops::is_directory(tree))
        throw error(1, 1, 1, 3) << formatMessage("err_unpack_noports", archive);
    const std::string old = makeTempDir(tmpdir + "/old_XXXXXX");
    const std::string ownName = fileops::basename(tmpdir);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(portsdir))
        names.push_back(entry.path().filename().string());
    for (const auto& name : names)
        if (name != ownName) changes.moveAside(portsdir + "/" + name, old + "/" + name);
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(tree))
        names.push_back(entry.path().filename().string());
    for (const auto& name : names) changes.moveIn(tree + "/" + name, portsdir + "/" + name);
}

// Appends the marker line of the shipped archive's date to the tree's
// UPDATING. The longer text is written as a new file (with the old one's
// owner and mode) that replaces the old one, so that an undo brings the old
// one back.
void markShippedDate(const std::string& portsdir, const std::string& tmpdir,
                     const std::string& date, PortsTreeChanges& changes) {
    const std::string updating = portsdir + "/UPDATING";
    const std::string holder = makeTempDir(tmpdir + "/updating_XXXXXX");
    const std::string fresh = holder + "/new";
    struct stat old {};
    const bool present = ::stat(updating.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        if (present) {
            std::ifstream in(updating, std::ios::binary);
            if (!in) throw error(4, 1, 1, 2) << "Can't write to " << updating;
            out << in.rdbuf();
        }
        out << "\n"
            << "YB_EXTRACTED_PORTS_DATE"
            << ": " << date << "\n";
        out.close();
        if (!out) throw error(4, 1, 1, 2) << "Can't write to " << updating;
    }
    if (present) bsdports::keepOwnerAndMode(fresh, old);
    changes.replace(fresh, updating, holder + "/old");
}

}  // namespace

void BSDPortsConfigurator::deploySystemPorts(const std::string& url) {
    if (url.empty()) return;
    try {
        // The shipped archive's date goes into UPDATING as one line and is read
        // back from there: a date that would add a line is refused before the
        // tree is touched.
        if (url == shipped_ports_tarball)
            requireConfigLineValue(source_manager->portsArchiveDate, "ports archive date");
        std::string path = url;
        bool downloaded = false;
        if (url[0] != '/') {
            const std::string dir = fileops::dirname(url);
            const std::string base = fileops::basename(url);
            if (dir.empty() || base.empty())
                throw error(2, 1, 1, 1) << Messages::getMessage("err_bad_ports_url");
            path = privateDir() + "/" + base;
            std::unique_ptr<Downloader> downloader = Downloader::create(path, base);
            downloader->addSource(dir);
            Log(0) << Messages::getMessage("download_file") << url << ": ";
            downloader->enableConsoleProgress();
            downloader->download();
            downloader.reset();
            downloaded = true;
        }
        Log(3) << "Extract system ports archive from file " << path << "\n";
        bsdports::progressStep("deploying_sysports");

        PortsTreeChanges changes;
        if (endsWith(portsdir, "/ports")) {
            checkArchive(path);
            const double t0 = now();
            Log(2) << "Ports dir is " << portsdir << ", exract ports archive to it directly\n";
            changes.makeDirectory(portsdir);
            sysports_tmpdir = makeTempDir(portsdir + tmpTemplate);
            changes.addTemporary(sysports_tmpdir);
            try {
                executeCommand(("tar xzf " + q(path) + " -C " + q(sysports_tmpdir)).c_str(), false,
                               true);
            } catch (error& e) {
                e.push_message(4, 1, 1, 2) << formatMessage("err_unpack_ports", path);
                throw;
            }
            const double t1 = now();
            Log(3) << "Remove old ports dir\n";
            swapInSystemTree(portsdir, sysports_tmpdir, path, changes);
            if (url == shipped_ports_tarball)
                markShippedDate(portsdir, sysports_tmpdir, source_manager->portsArchiveDate,
                                changes);
            if (downloaded) fileops::remove(path);
            const double t2 = now();
            const std::uintmax_t count = changes.commit();
            const double t3 = now();
            Log(3) << "Removing of " << portsdir << " takes " << (t3 - t2) << " sec. (" << count
                   << " files removed)\n"
                   << "Extracting of " << path << " takes " << (t1 - t0) << " sec.\n"
                   << (t3 - t0) << " sec. total.\n";
        } else {
            extractPortsArchive(path, sysports_tmpdir, changes);
            if (url == shipped_ports_tarball)
                markShippedDate(portsdir, sysports_tmpdir, source_manager->portsArchiveDate,
                                changes);
            if (downloaded) fileops::remove(path);
            changes.commit();
        }
        bsdports::logDone();
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_sysports_install");
        throw;
    }
}

// ---------------------------------------------------------------------------
// The product ports.

void BSDPortsConfigurator::deployProductPorts() {
    const std::vector<std::string> archives = source_manager->getPortsArchives();
    const std::string listFile = privateDir() + productListName;
    if (!isTimeStampExpired(productStamp, 3600)) {
        std::string current;
        for (const auto& a : archives) current += a;
        std::string stored;
        std::ifstream in(listFile);
        std::string word;
        while (in >> word) stored += word;
        if (current == stored) {
            Log(1) << "skip extract products ports- it was done less than 60 minutes ago\n";
            return;
        }
    }
    bsdports::progressStep("deploying_prodports");
    // One deployment of all the archives: a failure at any of them takes the
    // tree back to what it was before the first.
    PortsTreeChanges changes;
    for (const std::string& archive : archives) {
        const std::string local = fetcher.getFile(archive, "");
        fetched_ports_archives[archive] = local;
        try {
            extracted_product.emplace_back();
            extractPortsArchive(local, extracted_product.back(), changes);
        } catch (error& e) {
            e.push_message(4, 1, 1, 2) << Messages::getMessage("err_prodports_install");
            throw;
        }
    }
    {
        const int fd =
            ::open(listFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            std::string text;
            for (const auto& a : archives) text += a;
            [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
            ::close(fd);
        }
    }
    touchTimeStamp(productStamp);
    changes.commit();
    bsdports::logDone();
}
