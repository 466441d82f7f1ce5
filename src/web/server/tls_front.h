// The HTTPS side of the web server. The civetweb packaged here cannot speak
// TLS with the system's OpenSSL 3, so TLS ends here: each connection to the
// web port is accepted, its TLS handshake done with the certificate file, and
// its plain bytes carried to and from the server's own listener on loopback.
#pragma once

#include <memory>
#include <string>

class TlsFront {
public:
    // Listens on `port` (all addresses) with the PEM key and certificate in
    // `certificateFile`, relaying to 127.0.0.1:`innerPort`. Raises
    // std::runtime_error with the reason when it cannot.
    TlsFront(int port, const std::string& certificateFile, int innerPort);
    // Stops accepting; connections in progress finish on their own.
    ~TlsFront();
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    struct State;

private:
    std::shared_ptr<State> state;
};
