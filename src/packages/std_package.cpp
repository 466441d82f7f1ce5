// Shell-script packages, described by their file names.
#include "packages/std_package.h"

#include <cstring>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/string_pool.h"
#include "sys/regexp.h"

namespace {

// DIR/NAME_vVERSION_buildBUILD_os_OS_ARCH.sh, where OS is the operating
// system's name and version joined by '_' ("CentOS_5", "Red_Hat_5").
const char fileNamePattern[] = "(.*)/(.*)_v(.*)_build(.*)_os_(.+_.+)_(.+).sh";

// The architectures a file name may end with. Both the system's name and the
// architecture may hold a '_', so the architecture is the longest of these
// that ends the text after "_os_"; an architecture not listed is the last
// '_'-separated word.
const char* const architectures[] = {"x86_64", "amd64",  "i386",    "i486",    "i586",    "i686",
                                     "ia64",   "noarch", "ppc",     "ppc64",   "ppc64le", "s390",
                                     "s390x",  "sparc",  "sparc64", "aarch64", "arm64",   "all"};

std::string architectureOf(const std::string& systemAndArchitecture, const std::string& lastWord) {
    std::string found = lastWord;
    for (const char* arch : architectures) {
        const std::string suffix = std::string("_") + arch;
        const std::string& text = systemAndArchitecture;
        // At least "A_B_" must stay before it for the system's two parts.
        if (text.size() > suffix.size() + 2 &&
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            text.find('_') < text.size() - suffix.size() && std::strlen(arch) > found.size())
            found = arch;
    }
    return found;
}

}  // namespace

StdPackage::~StdPackage() = default;

void StdPackage::readInfo() {
    const std::string file(fileName.view());
    Log(1) << "readInfo " + file << std::endl;
    Regexp pattern(fileNamePattern, true);
    if (!pattern.matchSub(file))
        throw error(1, 1, 1, 3) << formatMessage("err_std_fn_not_match_re", file);
    name = StringPool::intern(pattern.getMatch(2).c_str());
    const std::string tail = pattern.getMatch(5) + "_" + pattern.getMatch(6);
    arch = StringPool::intern(architectureOf(tail, pattern.getMatch(6)).c_str());
    setVersion(new Version(pattern.getMatch(3) + "-" + pattern.getMatch(4)));
    addProvides((std::string(name) + " = " + getVersion()->toString()).c_str());
    computeFileMd5AndSize();
}
