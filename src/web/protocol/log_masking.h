// The protocol documents as the log shows them: every secret they may carry
// (proxy passwords, password settings, the values of a settings request,
// whose types the request does not say, the browser's session id) is
// replaced by "********", so that none reaches the log file or standard error.
#pragma once

#include <string>

class TiXmlNode;

// The node printed compactly, with its secrets masked; `node` is unchanged.
std::string printedForLog(const TiXmlNode& node);
// The same for a protocol text; a text that does not parse as XML is shown
// only by its length.
std::string printedForLog(const std::string& text);

inline constexpr const char* maskedSecret = "********";
