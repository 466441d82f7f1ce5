// Debian package files: the control fields through dpkg.
#include "packages/deb_package.h"

#include <cstring>

#include "core/error.h"
#include "core/messages.h"
#include "packages/line_reader.h"
#include "packages/string_pool.h"
#include "sys/host_utils.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

DebPackage::~DebPackage() = default;

void DebPackage::readInfo() {
    try {
        const std::string file(fileName.view());
        // The file name is shell-quoted so blanks or quotes in it cannot split the dpkg command
        // line; dpkg's output is read back from outFile.
        SystemCmd dpkg("dpkg -I " + shellQuote(file) + " control", SystemCmd::READ, true);
        LineReader reader(dpkg.outFile);
        while (char* line = reader.next()) {
            trimCString(line);
            // 9 and 14 are the lengths of the prefixes with their blank, so each value starts
            // right after it. A repeated field overwrites the earlier one.
            if (std::strncmp(line, "Package: ", 9) == 0) {
                name = StringPool::intern(line + 9);
            } else if (std::strncmp(line, "Version: ", 9) == 0) {
                setVersion(new DebVersion(line + 9));
            } else if (std::strncmp(line, "Architecture: ", 14) == 0) {
                arch = StringPool::intern(line + 14);
            }
        }
        computeFileMd5AndSize();
        dpkg.close();
    } catch (error& e) {
        // The same error object is rethrown with the file's message added, so callers see both.
        e.push_message(4, 1, 1, 2) << formatMessage("err_pkgread", std::string(fileName.view()));
        throw;
    }
}
