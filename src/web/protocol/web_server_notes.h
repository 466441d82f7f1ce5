// What the installer and its web-server child share besides the requests of
// the socket: the web port, and the notes the child leaves for the installer.
#pragma once

#include <atomic>

inline constexpr int webServerPort = 8447;

// What the web-server child tells the installer without a request, in memory
// that they share: that it has started serving (a child that dies afterwards
// is no server that cannot start), and that the access token has been used
// (it opens nothing again, in no later child and no newer installer).
struct WebServerNotes {
    std::atomic<bool> serving{false};
    std::atomic<bool> tokenSpent{false};
};
// The notes of this process, made on first use and kept until it ends; a
// child forked afterwards shares them. The installer makes them before its
// first web-server child. Raises `error` when no shared memory can be had.
WebServerNotes& webServerNotes();
