// The web-server child of the web mode: forked from the installer (after the
// backend's socket exists, so the child inherits it), checked two seconds
// later, announced to the user by its address, watched while the installer
// runs (a child that dies is reaped at once and started again on the same
// port), and stopped with SIGTERM when the web mode ends.
//
// The one-time access token and the browser session to take over are held in
// the installer's memory, not in its environment (driver/web_secret.h): a
// child gets them through its own environment, the token only while no child
// has used it, so that no command the installer runs ever sees them.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "web/protocol/web_server_notes.h"

// What the child runs: the web server on `port`, HTTPS with `certificate`
// when it is not empty, until `stop` (null: until the process is ended).
using WebServerEntry = int (*)(int port, const std::string& certificate, volatile bool* stop);
class WebServerProcess {
public:
    // Starts `entry` in a child and shows the address. The program's main hands
    // in the web server's entry (its pages sit above this folder). Raises `error`
    // "can't fork" (unclassified) when no child can be made, and (4, 2, 1, 2)
    // "Can't start build-in web-server" when the child has ended within two
    // seconds or another thread of the installer runs (a forked child that runs
    // library code must not inherit a lock held by another thread). Hands each
    // child the kept session id and, until a child has used it, the access
    // token (holdWebSecret).
    explicit WebServerProcess(WebServerEntry entry);
    // Stops the watch, then SIGTERM, then the child is waited for (SIGKILL
    // when it has not ended after a grace time). Never raises.
    ~WebServerProcess();
    WebServerProcess(const WebServerProcess&) = delete;
    WebServerProcess& operator=(const WebServerProcess&) = delete;

    // The child that serves now.
    pid_t pid() const;

    struct Watch;

private:
    std::shared_ptr<Watch> watch;
};

// The host shown in the address: `hostName`, or `address` instead when the
// name is "localhost" or "localhost.localdomain" and an address is known.
std::string webInterfaceHost(const std::string& hostName, const std::string& address);
// scheme (https with a certificate) + host + ":8447/".
std::string webInterfaceUrl(const std::string& certificate, const std::string& host);
// Opens the address in the desktop's browser (when the browser option is on
// and DISPLAY is set), writes the address message (or the XML "ok" report),
// and silences the log's standard-error sink from then on.
void showWebInterfaceUrl(const std::string& url);
