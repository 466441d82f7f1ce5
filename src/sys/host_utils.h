// Small helpers the whole installer shares: text trimming and case, the
// environment, pauses, the text forms of the web pages and settings files, the
// control panel's configuration file, the notification mail, the host-name
// check, free disk space, strict integers and a line search in a text file.
#pragma once

#include <cstdint>
#include <string>

// A copy without " \f\n\r\t\v" at either end.
std::string trim(const std::string& text);
// In place: drops leading and trailing isspace() characters; null is ignored.
void trimCString(char* text);
// In place: every character through tolower().
void toLower(std::string& text);
// True when `text` ends with `suffix`; an empty suffix always matches.
bool endsWith(const std::string& text, const std::string& suffix);
// The text before its second '.', or the whole text when it has fewer than two.
std::string versionMajorMinor(const std::string& version);

// The variable's value, or "" when it is not set.
std::string getEnv(const char* name);
void setEnv(const char* name, const std::string& value);
void unsetEnv(const char* name);

void sleepMilliseconds(int ms);
void sleepSeconds(int s);

// The text as a double-quoted string for the web pages: \" and \\ escaped,
// <, > and & as entities, blanks as &nbsp;, a line feed as the characters
// <br>\n (backslash and n, never a real line feed), carriage returns dropped.
std::string quoteForHtml(const std::string& text);
// Each line feed becomes "<br />\n"; carriage returns are dropped; nothing is
// escaped.
std::string textToHtml(const std::string& text);
// The double-quoted form of the settings files: \\ and \" escaped, every byte
// outside printable ASCII as \x and two lowercase hexadecimal digits.
std::string quoteString(const std::string& text);
std::string quotedString(const std::string& text);

// The value of `key` in the control panel's configuration file
// /etc/zdn/zdn.conf ("KEY value" lines, '#' comments); "" when the file or the
// key is missing.
std::string getZdnConfValue(const char* key);

// Mails `body` with the `mail` command. Failures are only reported (standard
// error when the command cannot start, the log when it fails).
void sendMail(const std::string& address, const std::string& subject, const std::string& body);

// Proves that the host name resolves to an address of this host by binding TCP
// port 33333 on it for a moment. Raises `error` (unclassified, fixed English
// texts) when it does not.
void checkHostname();

// Free kilobytes for unprivileged users on the file system holding `path`;
// 0 (after a level-0 log line) when it cannot be queried.
uint64_t getFreeDiskSpace(const std::string& path);
// Free kilobytes of `blocksAvailable` blocks of `blockSize` bytes, exact for
// block sizes that are not a multiple of 1024.
uint64_t freeKilobytes(uint64_t blockSize, uint64_t blocksAvailable);

// A strict decimal number within the range of long (64 bits here: package
// sizes over 2 GiB, times after 2038). Only digits and signs are allowed
// (conversion stops at a sign after the digits, so "12-3" is 12; "" is 0);
// anything else, or a value outside long's range, raises "err_non_digit".
long parseInteger(const std::string& text);

// Whether a line of the file, trimmed, equals the trimmed `text` (lines longer
// than 4095 characters are compared piece by piece). Raises the read error of
// FileHandle when the file cannot be opened.
bool fileHasLine(const char* path, const char* text);
