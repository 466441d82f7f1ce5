// The life of the web-server child: the server on the web port (HTTPS when a
// certificate is given), the pages and resources registered, and the polling
// loop that serves one request at a time until the installer ends the child.
#pragma once

#include <string>
#include <vector>

// Serves until `stop` (may be null: until the process is ended) becomes true;
// returns 0. Called only in the forked child.
int webServerMain(int port, const std::string& certificate, volatile bool* stop);

// The server's argument vector: "yarrowby", "-ports", the port (with "s" for
// HTTPS) and, with a certificate, "-ssl_cert" and its path.
std::vector<std::string> serverArguments(int port, const std::string& certificate);
// Moves WEB_SECRET from the environment into webSecret, and
// YB_WEB_UI_SESSION_ID into adoptableSessionId.
void takeWebSecret();
// The SIGCHLD handler: reaps every ended child without blocking.
void reapChildren(int signalNumber);
