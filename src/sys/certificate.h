// The self-signed certificate of the web interface: when the administrator names
// no certificate file and HTTPS is on, the web server uses one PEM file with a
// private key and a certificate under the home directory, made here once and
// reused by later runs.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

// The home directory + "/.yarrowby/yarrowby.pem"; makes the directory when it is
// missing ("err_mkdir" when it cannot).
std::string defaultCertificatePath();

// True when `path` holds a private key and its certificate, which are then
// used whatever the file's mode or age; a warning in the log names a weak key
// or signature, an expired certificate or a key other users can read. False
// for a missing file and for one that does not load (empty, unreadable, not a
// key and certificate).
bool certificateExists(const std::string& path);

// `path` unchanged.
std::string useExistingCertificate(const std::string& path);

// Writes a new key and certificate to `path`, atomically and with mode 0600,
// and returns the path. A file already there is first renamed to a backup
// name no other file has (path + ".bak", ".bak.2", ...). The new file holds
// the key and the certificate in OpenSSL's text form (skipped by PEM
// readers), then the key and the certificate as PEM blocks. Raises `error`
// (4, 2, 1, 2) with "err_file_create" and the path when the file cannot be
// written or the certificate cannot be made; the file at `path` is then left
// as it was.
std::string generateSelfSignedCertificate(const std::string& path);

// Makes an RSA key of `bits` bits and a self-signed X509 v3 server certificate
// for this host, valid from now for `days` days and signed with SHA-256, into
// *certificate and *key (made when they hold none). False when OpenSSL cannot.
bool makeCertificate(X509** certificate, EVP_PKEY** key, int bits, int serial, int days);

// Adds the extension `nid` made from its configuration text (`text`), with the
// certificate as issuer and subject. False when OpenSSL cannot build it.
bool addCertificateExtension(X509* certificate, int nid, const char* text);
