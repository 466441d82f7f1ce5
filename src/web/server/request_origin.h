// The guard against requests that another site's page makes the browser send
// (cross-site request forgery): a request that changes state is served only
// when the browser says that it comes from a page of this server itself.
#pragma once

#include "web/server/shttpd.h"

// Tells the checks below the port this server listens on, and looks up the
// names of this machine that they take: once, before the first request, so
// that a slow name service holds up no request.
void setServerPort(int port);

// True when the request's Origin header, or its Referer when it has no Origin,
// names the scheme, host and port that the request was sent to (the scheme of
// this server and the request's Host header), and that Host names this
// installer: its own port, and a host that is an address, "localhost" or a
// name of this machine. A request with neither, with the Origin "null", or
// sent under a name that is not ours (a page whose name was pointed at this
// machine), is not from one of our pages.
bool isSameOriginRequest(shttpd_arg* arg);
// True when the browser says that a page of another origin made it send the
// request: by its Sec-Fetch-Site header, else by an Origin or Referer that
// isSameOriginRequest does not take. A request that says nothing of where it
// comes from (an address typed into an older browser, a command-line client)
// is not.
bool isForeignRequest(shttpd_arg* arg);
// Writes the whole answer that refuses a request from elsewhere: 403.
void answerForeignRequest(shttpd_arg* arg);
