// The embedded web server of the web-server child, as its pages see it: one
// handler per exact URI, the query and form variables, the request's method,
// query string and headers, and an output buffer of fixed size into which a
// handler writes its whole answer, status line and headers included. The
// server underneath (civetweb) is only a carrier: it has no document root, so
// nothing but the registered URIs is ever served, and every handler runs on
// the thread that polls, one request at a time.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>

struct shttpd_ctx;

// Set in shttpd_arg::flags by a handler whose answer is complete.
inline constexpr unsigned SHTTPD_END_OF_OUTPUT = 1;
// Set by the server while more of a POST body is still to come. The carrier
// hands a handler the whole body, so a handler never sees it set.
inline constexpr unsigned SHTTPD_MORE_POST_DATA = 4;

// Room of each request's output buffer and the largest request body taken.
inline constexpr std::size_t shttpdBufferSize = 1048576;

struct shttpd_buffer {
    char* buf;
    int len;        // size of the buffer
    int num_bytes;  // bytes written (out) or held (in)
};

// What a handler call is given: the request body (in), the answer buffer
// (out), the flags word and the user data of its URI.
struct shttpd_arg {
    void* priv;
    shttpd_buffer in;
    shttpd_buffer out;
    void* user_data;
    unsigned flags;
};

using shttpd_callback_t = void (*)(shttpd_arg*);

// Starts the server from an argument vector of the form
//   program -ports PORT[s] [-ssl_cert PATH]
// (a port ending in "s" is HTTPS with the PEM key and certificate at PATH).
// A server that cannot start (the port is taken, the certificate is unusable)
// writes its reason to standard error and ends the process with status 1.
shttpd_ctx* shttpd_init(int argc, char* argv[]);
// Serves `uri` (exact match of the path as sent) with `callback`.
void shttpd_register_uri(shttpd_ctx* ctx, const char* uri, shttpd_callback_t callback,
                         void* user_data);
// Serves the requests that are ready, waiting at most `milliseconds` for the
// first one.
void shttpd_poll(shttpd_ctx* ctx, int milliseconds);
// Stops the server; requests not yet served are answered 503.
void shttpd_fini(shttpd_ctx* ctx);

// printf into the output buffer; output that does not fit is cut at the end of
// the buffer. Returns the number of bytes written.
int shttpd_printf(shttpd_arg* arg, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The variable `var` of URL-encoded `data` (a query string or a form body),
// decoded into `value` of `value_len` bytes (cut to fit, always terminated).
// Returns its length, or -1 when the variable is missing (value is then "").
int shttpd_get_var(const char* var, const char* data, int data_len, char* value, int value_len);

// The request environment: "REQUEST_METHOD", "REQUEST_URI" and "QUERY_STRING"
// (null when the request has none), "HTTPS" ("on" when the request came over
// TLS, else null) and "REMOTE_ADDR" (the client's address, as the connection
// front saw it).
const char* shttpd_get_env(shttpd_arg* arg, const char* name);
// The value of the request header `name` (compared without case); null when
// the request has none.
const char* shttpd_get_header(shttpd_arg* arg, const char* name);

// Puts slow work of a handler aside (a check that may wait seconds): when the
// handler returns, its output is dropped, `work` runs away from the polling
// thread, which serves other requests meanwhile, and then the handler is
// called again for the same request. `work` must not touch what the handlers
// share; it leaves its result in the request's state.
void shttpd_run_aside(shttpd_arg* arg, std::function<void()> work);
// A value that stays with the request across the calls of its handler; empty
// at the first call.
std::any& shttpd_request_state(shttpd_arg* arg);
