// Preparing and applying micro-update patches.
#include "updates/mu_patch.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "catalog/build.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/replacement_file.h"
#include "core/unique_fd.h"
#include "installers/install_qx_agent.h"
#include "sys/exec_cmd.h"
#include "sys/file_fetcher.h"
#include "sys/shell_quote.h"
#include "updates/mu_installed_db.h"

namespace {

// Raises the failure of a system call, `text` followed by the system's reason.
[[noreturn]] void fail(const std::string& text) {
    // Saved first, because building the message may change errno.
    const int code = errno;
    throw error(4, 2, 2, 2) << text << std::strerror(code);
}

// Runs getpwnam_r or getgrnam_r with a buffer that grows until the entry fits.
template <class Entry, class Lookup>
int lookUp(const std::string& name, Entry& entry, Entry*& found, Lookup lookup) {
    // On ERANGE the buffer doubles (4096, 8192, …) and the lookup is retried; any other result
    // goes back to the caller.
    std::vector<char> buffer(4096, 0);
    for (;;) {
        const int result = lookup(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
        if (result != ERANGE) return result;
        buffer.assign(buffer.size() * 2, 0);
    }
}

}  // namespace

MUEntity::~MUEntity() = default;

MUEntityFile::MUEntityFile(FileFetcher* fetcher, std::string name, std::string target,
                           std::string md5)
    : fetcher(fetcher), name(std::move(name)), target(std::move(target)), md5(std::move(md5)) {}

void MUEntityFile::setPermissions(const std::string& user, const std::string& group, int mode) {
    this->user = user;
    this->group = group;
    this->mode = mode;
}

void MUEntityFile::prepare() {
    // A target missing at prepare time leaves localPath empty, so apply does nothing even if the
    // target appears later.
    if (!fileops::exists(target)) {
        Log(3) << "MUEntityFile::apply: skip because absent\n";
        return;
    }
    localPath = fetcher->getFile(name, md5);
    if (user.empty()) throw error(3, 1, 1, 3) << internalErrorText("MUEntityFile", 116) << ".";
    if (group.empty()) throw error(3, 1, 1, 3) << internalErrorText("MUEntityFile", 117) << ".";
    // Names are resolved while preparing, so an unknown user or group fails before any file of any
    // patch is replaced.
    uid = getUid(user);
    gid = getGid(group);
}

void MUEntityFile::apply() {
    // Empty when prepare skipped the target.
    if (localPath.empty()) return;
    Log(2) << "Patching file " << target << "\n";
    replaceFile(localPath);
}

std::uint32_t MUEntityFile::getUid(const std::string& name) {
    passwd entry{};
    passwd* found = nullptr;
    const int result = lookUp(name, entry, found, ::getpwnam_r);
    // Zero with no entry means the name does not exist; a non-zero result is raised as an internal
    // error.
    if (result == 0 && found) return found->pw_uid;
    if (result == 0)
        throw error(4, 2, 2, 2) << "User named '" << name << "' is not exists in this system.";
    throw error(3, 1, 1, 3) << internalErrorText("MUEntityFile", 162) << ".";
}

std::uint32_t MUEntityFile::getGid(const std::string& name) {
    struct group entry {};
    struct group* found = nullptr;
    const int result = lookUp(name, entry, found, ::getgrnam_r);
    if (result == 0 && found) return found->gr_gid;
    if (result == 0)
        throw error(4, 2, 2, 2) << "Group named '" << name << "' is not exists on this system.";
    throw error(3, 1, 1, 3) << internalErrorText("MUEntityFile", 194) << ".";
}

void MUEntityFile::replaceFile(const std::string& localCopy) {
    // The new file lies beside the target, so that the rename replaces the
    // target in one step; until then it is readable by root only.
    std::string failure = "Can't generate unique file name with mkstemp: ";
    // The error factory reads `failure` by reference, so each step's text is set before that step
    // runs.
    ReplacementFile file(target, 0600, [&failure](const std::string&, const std::string& why) {
        return error(4, 2, 2, 2) << failure << why;
    });
    const std::string& temporary = file.path();

    // Everything goes through the descriptor of the new file, so nothing can
    // slip another file in under its name meanwhile.
    failure = "Can't write " + temporary + ": ";
    {
        // The descriptor is closed at the end of the block, before ownership and mode change.
        UniqueFd in(::open(localCopy.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in) fail("Can't open " + localCopy + ": ");
        char block[4096];
        for (;;) {
            const ssize_t got = ::read(in.get(), block, sizeof block);
            // A read interrupted by a signal is retried.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) fail("Can't read " + localCopy + ": ");
            if (got == 0) break;
            file.write(block, static_cast<size_t>(got));
        }
    }
    // Owner first: changing it clears the set-id bits that chmod then sets.
    if (::fchown(file.fd(), uid, gid) != 0)
        fail("Can't change file ownership for " + temporary + ": ");
    if (::fchmod(file.fd(), static_cast<mode_t>(mode)) != 0)
        fail("Can't change file mode for " + temporary + ": ");
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) fail("Can't stat file " + temporary + ": ");
    // Only the permission and set-id bits are compared: a mode of 0104755 is checked as 04755. A
    // mismatch is logged and the replacement goes on.
    const unsigned wanted = static_cast<unsigned>(mode) & 07777;
    if ((status.st_mode & 07777) != wanted) {
        Log(2) << "ERROR: after chmod() file permissions bits is "
               << Log::octal{status.st_mode & 07777} << " instead of " << Log::octal{wanted}
               << "\n";
    }
    failure = "Can't overwrite " + target + ": ";
    file.commit();

    // Checked again by name, for the file that now sits at the target; a mismatch is only logged.
    if (::stat(target.c_str(), &status) != 0) fail("Can't stat file " + target + ": ");
    if ((status.st_mode & 07777) != wanted) {
        Log(2) << "ERROR: after rename() file permissions bits is "
               << Log::octal{status.st_mode & 07777} << " instead of " << Log::octal{wanted}
               << "\n";
    }

    // The first restorecon found restores the security context of the target; without one this
    // step is skipped. The command's result is not checked.
    const char* restorecon = nullptr;
    if (fileops::exists("/sbin/restorecon")) {
        restorecon = "/sbin/restorecon";
    } else if (fileops::exists("/usr/sbin/restorecon")) {
        restorecon = "/usr/sbin/restorecon";
    }
    if (restorecon) {
        const std::string command = std::string(restorecon) + " " + shellQuote(target);
        executeCommand(command.c_str(), false, false);
    }
}

MUPatch::MUPatch(std::string productId, std::string productVersion, const std::string& patchVersion,
                 std::string timestamp)
    : productId(std::move(productId)),
      productVersion(std::move(productVersion)),
      patchVersion(patchVersion),
      timestamp(std::move(timestamp)) {}

void MUPatch::addItem(std::shared_ptr<MUEntity> item) { items.push_back(std::move(item)); }

void MUPatch::prepare() {
    try {
        // Items are prepared in order; the first failure stops the rest, and an `error` gets this
        // patch's label added before it passes on. Other exceptions pass unchanged.
        for (const auto& item : items) item->prepare();
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << "error during prepare patch " << *this;
        throw;
    }
}

void MUPatch::apply(const YbComponent& component, const Installer* installer,
                    Repository* repository) {
    // Only with this installer is the version on the system compared; other installers apply
    // without the check.
    if (dynamic_cast<const InstallQXAgent*>(installer)) {
        // The agent may have installed another version than the one loaded.
        std::string installed;
        const std::shared_ptr<Release> release = component.getBuild()->getParent();
        if (release && release->product) {
            Product::GetPkgVerDirectlyFromSystem query(repository);
            installed = release->product->detectInstalledVersion(query);
        }
        // Without a release or product the installed text stays empty, so it differs from any
        // non-empty productVersion and the patch is skipped unrecorded.
        if (installed != productVersion) {
            Log(2) << "INFO: skip applying patch " << *this << " because currently in system"
                   << " installed product version " << installed << "\n";
            return;
        }
        Log(3) << "DEBUG: MUPatch::apply: version of patch and installed into system product"
               << " is match (" << installed << "), apply patch.\n";
    }
    applyItems();
}

void MUPatch::applyItems() {
    try {
        // A failing item leaves the items before it replaced on disk, and the patch is not
        // recorded.
        for (const auto& item : items) item->apply();
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << "can't apply patch " << *this;
        throw;
    }
    // Recorded only after every item applied; flush writes it later.
    MUInstalledDB::instance().setInstalled(*this);
}

std::string MUPatch::label() const {
    // The product id, a dash, the product version, "~patch", then the patch version's text.
    return productId + "-" + productVersion + "~patch" + patchVersion.toString();
}

std::ostream& operator<<(std::ostream& out, const MUPatch& patch) { return out << patch.label(); }

std::ostream& operator<<(std::ostream& out, const MUPatchSet& set) {
    return out << set.productId << "-" << set.productVersion;
}
