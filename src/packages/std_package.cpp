// Shell-script packages, described by their file names.
#include "packages/std_package.h"

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/string_pool.h"
#include "sys/regexp.h"

namespace {

// DIR/NAME_vVERSION_buildBUILD_os_OSNAME_OSVERSION_ARCH.sh. The operating
// system is exactly two '_'-separated words, so that an architecture with an
// underscore of its own ("x86_64") stays whole.
const char fileNamePattern[] = "(.*)/(.*)_v(.*)_build(.*)_os_([^_]+_[^_]+)_(.+).sh";

}  // namespace

StdPackage::~StdPackage() = default;

void StdPackage::readInfo() {
    Log(1) << "readInfo " + fileName << std::endl;
    Regexp pattern(fileNamePattern, true);
    if (!pattern.matchSub(fileName))
        throw error(1, 1, 1, 3) << formatMessage("err_std_fn_not_match_re", fileName);
    name = StringPool::intern(pattern.getMatch(2).c_str());
    arch = StringPool::intern(pattern.getMatch(6).c_str());
    version.reset(new Version(pattern.getMatch(3) + "-" + pattern.getMatch(4)));
    addProvides((std::string(name) + " = " + version->toString()).c_str());
    computeFileMd5AndSize();
}
