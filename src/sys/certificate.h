// The self-signed certificate of the web interface: when the administrator names
// no certificate file and HTTPS is on, the web server uses one PEM file with a
// private key and a certificate under the home directory, made here once and
// reused by later runs while it stays sound.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

// The home directory + "/.yarrowby/yarrowby.pem"; makes the directory when it is
// missing ("err_mkdir" when it cannot).
std::string defaultCertificatePath();

// True when `path` holds a certificate that can be reused as it is: a private
// key and a matching certificate that has not expired, with a key of at least
// 2048 bits (RSA) and a signature of at least 112 bits of security, in a file
// that neither group nor others may read. Anything else (a missing, empty,
// unreadable, weak or expired file) is made anew.
bool certificateExists(const std::string& path);

// `path` unchanged.
std::string useExistingCertificate(const std::string& path);

// Writes a new key and certificate to `path`, atomically and with mode 0600,
// and returns the path: the key and the certificate in OpenSSL's text form
// (skipped by PEM readers), then the key and the certificate as PEM blocks.
// Raises `error` (4, 2, 1, 2) with "err_file_create" and the path when the
// file cannot be written or the certificate cannot be made; the file at `path`
// is then left as it was.
std::string generateSelfSignedCertificate(const std::string& path);

// Makes an RSA key of `bits` bits and a self-signed X509 v3 server certificate
// for this host, valid from now for `days` days and signed with SHA-256, into
// *certificate and *key (made when they hold none). False when OpenSSL cannot.
bool makeCertificate(X509** certificate, EVP_PKEY** key, int bits, int serial, int days);

// Adds the extension `nid` made from its configuration text (`text`), with the
// certificate as issuer and subject. False when OpenSSL cannot build it.
bool addCertificateExtension(X509* certificate, int nid, const char* text);
