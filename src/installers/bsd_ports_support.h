// Small helpers shared by the sources of the FreeBSD ports configurator and
// installer: quoting, the refusal of values that would break a configuration
// line, and the two progress phrases every step uses.
#pragma once

#include <sys/stat.h>

#include <string>

#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "sys/shell_quote.h"

namespace bsdports {

// The value as one shell word.
inline std::string q(const std::string& value) { return shellQuote(value); }

// Raises `error` (1, 1, 1, 3) when `value` (what the text calls `what`) holds
// a line break or another control character: written into make.conf, the
// supfile or pkgtools.conf it would start a line of its own.
void requireOneLine(const std::string& value, const std::string& what);

// Raises the same error when `value`, written between single quotes of a ruby
// source (pkgtools.conf), could end the quotes.
void requireRubyQuotable(const std::string& value, const std::string& what);

// Raises `error` (1, 1, 1, 3) when a port origin from a repository is
// absolute or climbs out of the ports directory with "..".
void requirePortOrigin(const std::string& origin);

// The progress step of `key` with its catalog text.
inline void progressStep(const char* key) { reportProgressStep(key, Messages::getMessage(key)); }
// The catalog text "process_done" on a line of its own at level 0.
inline void logDone() { Log(0) << Messages::getMessage("process_done") << "\n"; }

// Sets an environment variable, overwriting; raises `error` (4, 2, 2, 2) when
// the environment cannot take it.
void setEnv(const char* name, const std::string& value);

// Gives the file `path` the owner and the mode of `like` (the status of the
// file it stands in for), so that a system file the administrator restricted
// stays so when it is rewritten or put back. Raises `error` (4, 1, 1, 2)
// "err_filewrite2" when that fails.
void keepOwnerAndMode(const std::string& path, const struct stat& like);

}  // namespace bsdports
