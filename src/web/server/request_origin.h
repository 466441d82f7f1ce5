// The guard against requests that another site's page makes the browser send
// (cross-site request forgery): a request that changes state is served only
// when the browser says that it comes from a page of this server itself.
#pragma once

#include "web/server/shttpd.h"

// True when the request's Origin header, or its Referer when it has no Origin,
// names the scheme, host and port that the request was sent to (the scheme of
// this server and the request's Host header). A request with neither, or with
// the Origin "null", is not from one of our pages.
bool isSameOriginRequest(shttpd_arg* arg);
// Writes the whole answer that refuses a request from elsewhere: 403.
void answerForeignRequest(shttpd_arg* arg);
