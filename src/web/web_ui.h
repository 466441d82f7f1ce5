// The web-interface run mode: the installer becomes the backend of the web
// pages. It listens on the web socket, has the web server started, and serves
// one XML command at a time, keeping the objects of one wizard session: the
// catalogue, the chosen releases, the component tree, the settings and the
// installation that runs in the background.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "web/protocol/web_ui_transport.h"

namespace driver {

// Starts the web-server child once the backend's socket exists; the object it
// returns owns the child, and destroying it stops the child. An empty
// function starts none (the pages then reach the backend by other means).
using WebServerStarter = std::function<std::shared_ptr<void>()>;

// The mode: returns when the pages ask it to exit. Raises
// WebUiTransport::timeout when nobody talked to it for `wait` while no
// installation runs, and any `error` of creating the repository.
void web_ui(const WebServerStarter& startWebServer = {},
            std::chrono::milliseconds wait = WebUiTransport::defaultWait);

// The web run mode as the program's start-up calls it: web_ui, with an idle
// time-out ending the program with status 0.
void runWebInterface(const WebServerStarter& startWebServer);

}  // namespace driver
