// The spine of the process: start-up in a fixed order, the hand-over to the
// front end of the run mode, and the two regular ends of the process. Every
// failure that reaches the top becomes one report on standard output and one
// exit status: 1 on error in text mode, 0 with XML output and on success.
#pragma once

#include <ctime>
#include <string>
#include <typeinfo>

#include "driver/front_ends.h"
#include "sys/downloader.h"

namespace driver {

// Everything main does: banner, options, the one-shot modes, the single-
// instance lock, the detach of an XML batch installation, the log file, proxy
// and signal set-up, then the front end of the run mode. Never returns.
[[noreturn]] void runProgram(int argc, char** argv, const FrontEnds& frontEnds);

// The reading of the clock taken when the program started.
std::time_t startTime();

// The demangled name of a type ("InstallDeb"), or its mangled name when it
// cannot be demangled.
std::string typeName(const std::type_info& type);

}  // namespace driver

// Sends the notification mail and ends the process with status 0.
[[noreturn]] void exitWithSuccess();
// Sends the notification mail and ends the process with status 1, or 0 when
// the reports are XML (scripts read the status from the report).
[[noreturn]] void exitWithError();
// Ends the process with status 0 after the web interface waited too long for
// its next request, telling the user so on the terminal. No report, no mail.
[[noreturn]] void exitByWebTimeout();

// Mails the log's important lines to the notification address, if one is
// configured: on failure always; on success only after an installation ran to
// its end (the summary's result is "OK"). Never fails an exit.
void sendNotifyEmail(bool success);

// Hands the proxy to the downloads and exports FTP_PROXY, HTTP_PROXY and
// HTTP_PROXY_AUTH for the package tools; variables already set are kept.
void setupProxyEnvironment(const Downloader::Proxy& proxy);

// Writes the SELinux mode (getenforce) into the log; never fails.
void logSelinuxStatus();

// SIGINT and SIGHUP: requests the cooperative interrupt.
void onSignal(int signal);

// The banner's text of one program argument: the values of --proxy-password
// and of settings whose name holds "pass" are masked, so that neither the log
// nor the notification mail carries a password. `previous` is the argument
// before it (empty for the first).
std::string maskedArgument(const std::string& previous, const std::string& argument);
