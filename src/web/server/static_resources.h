// The images, style sheets and scripts of the pages, served from memory under
// fixed URIs without a session check (the login page needs them too).
#pragma once

#include <span>

#include "web/server/shttpd.h"

// The resource URIs, in registration order.
std::span<const char* const> staticResourceUris();
// Registers one handler per resource URI.
void registerStaticResources(shttpd_ctx* ctx);
