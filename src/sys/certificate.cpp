// Making and reusing the web interface's self-signed certificate. A file the
// administrator put in place is never overwritten: one that loads is used as
// it is, one that does not is moved aside before a new one is made.
//
// Browsers and OpenSSL 3 refuse small RSA keys, MD5 signatures and a server
// certificate that calls itself a CA, so the certificate made here is a plain
// server certificate: RSA 2048, SHA-256, serverAuth, named for this host.
#include "sys/certificate.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"

namespace {

// 2048-bit RSA keys, a validity of 365 days, and at least 112 security bits for keys and
// signatures.
const int kKeyBits = 2048;
const int kDays = 365;
const int kMinSecurityBits = 112;

// Lets unique_ptr release OpenSSL objects with their own free functions.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// The host name when it can go into a subjectAltName as it is.
std::string hostNameForCertificate() {
    // The buffer is zeroed and one byte is held back, so the name stays terminated even if
    // gethostname truncates it.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    for (const char* c = name; *c; ++c) {
        // Any character other than a letter, a digit, '-' or '.' rejects the name, so a comma or
        // colon can never be read as a separator in the subjectAltName text.
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '-' && *c != '.') return "";
    }
    return name;
}

std::string opensslError() {
    // Only the oldest queued error is described; the rest of the queue is dropped. Returns "" when
    // the queue was empty.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Why the file at `path` cannot serve as the web server's key and
// certificate; "" when it can. Loaded key and certificate go to *key, *cert.
std::string unloadableBecause(const std::string& path, KeyPtr* key, X509Ptr* cert) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    BioPtr in(BIO_new_file(path.c_str(), "r"));
    if (!in) return "cannot be read";
    key->reset(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr));
    // Rewinding lets the certificate be found wherever it stands in the file relative to the key.
    // The failed read attempts leave queued errors, which are cleared.
    BIO_reset(in.get());
    cert->reset(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr));
    ERR_clear_error();
    if (!*key || !*cert) return "no private key and certificate in it";
    if (X509_check_private_key(cert->get(), key->get()) != 1) {
        ERR_clear_error();
        return "key and certificate differ";
    }
    return "";
}

// What is weak about a certificate that loads: the administrator may have put
// it there on purpose, so it is used, but named. "" when nothing is.
std::string weaknesses(const std::string& path, EVP_PKEY* key, X509* cert) {
    std::string found;
    const auto add = [&found](const char* what) {
        found += (found.empty() ? "" : ", ") + std::string(what);
    };
    struct stat st {};
    // Any group or other permission bit counts as readable by other users.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077))
        add("other users can read its private key");
    // An RSA key is also rejected below 2048 bits. The signature's strength comes from
    // X509_get_signature_info, and a failure to get it counts as weak.
    if (EVP_PKEY_get_security_bits(key) < kMinSecurityBits ||
        (EVP_PKEY_is_a(key, "RSA") && EVP_PKEY_get_bits(key) < kKeyBits))
        add("its key is weak");
    int secbits = 0;
    if (X509_get_signature_info(cert, nullptr, nullptr, &secbits, nullptr) != 1 ||
        secbits < kMinSecurityBits)
        add("its signature is weak");
    // X509_cmp_current_time is at most 0 when the time is now or in the past.
    if (X509_cmp_current_time(X509_get0_notAfter(cert)) <= 0) add("it has expired");
    if (X509_cmp_current_time(X509_get0_notBefore(cert)) > 0) add("it is not valid yet");
    ERR_clear_error();
    return found;
}

// Moves a file that cannot serve aside under a backup name no other file has,
// so that nothing the administrator put there is lost.
void moveAside(const std::string& path) {
    struct stat st {};
    // lstat, so that a dangling link is moved as well; with nothing at `path` there is nothing to
    // keep.
    if (::lstat(path.c_str(), &st) != 0) return;
    for (int n = 1;; ++n) {
        // The backups are tried as `path.bak`, then `path.bak.2`, `path.bak.3` and so on.
        // RENAME_NOREPLACE makes the rename fail with EEXIST instead of overwriting a backup,
        // which moves on to the next number.
        const std::string backup = path + ".bak" + (n == 1 ? "" : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0) {
            Log(1) << "WARNING: The certificate file " << path << " cannot be used; it is kept as "
                   << backup << "\n";
            return;
        }
        if (errno != EEXIST)
            throw error(4, 2, 1, 2)
                << formatMessage("err_file_create", path) << " (" << std::strerror(errno) << ")";
    }
}

// Always throws the file-creation error with `why` in parentheses.
[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw error(4, 2, 1, 2) << formatMessage("err_file_create", path) << " (" << why << ")";
}

}  // namespace

std::string defaultCertificatePath() {
    // This creates the directory if it is missing, as a side effect of asking for the path.
    const std::string path = get_home_dir() + "/.yarrowby/yarrowby.pem";
    const std::string dir = fileops::dirname(path);
    if (!fileops::exists(dir)) fileops::create_directory(dir);
    return path;
}

bool certificateExists(const std::string& path) {
    // A missing file is reported as absent without a log line. One that does not load is logged
    // and treated as absent. One that loads is used even when warnings are logged about it.
    if (!fileops::exists(path)) return false;
    KeyPtr key;
    X509Ptr cert;
    const std::string why = unloadableBecause(path, &key, &cert);
    if (!why.empty()) {
        Log(2) << "The certificate " << path << " is not used: " << why << "\n";
        return false;
    }
    const std::string weak = weaknesses(path, key.get(), cert.get());
    if (!weak.empty())
        Log(1) << "WARNING: The certificate " << path << " is used although " << weak << ".\n";
    return true;
}

std::string useExistingCertificate(const std::string& path) { return path; }

bool addCertificateExtension(X509* certificate, int nid, const char* text) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject, as it signs itself; the subject key identifier
    // "hash" is computed from it.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, text);
    if (!extension) return false;
    const int added = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    return added == 1;
}

// On failure the out-parameters are untouched, and the unique_ptrs free whatever was made. On
// success their previous objects are freed and replaced.
bool makeCertificate(X509** certificate, EVP_PKEY** key, int bits, int serial, int days) {
    KeyPtr newKey(EVP_RSA_gen(static_cast<unsigned>(bits)));
    X509Ptr cert(X509_new());
    if (!newKey || !cert) return false;

    X509* x = cert.get();
    if (X509_set_version(x, X509_VERSION_3) != 1 ||
        ASN1_INTEGER_set(X509_get_serialNumber(x), serial) != 1 ||
        !X509_gmtime_adj(X509_getm_notBefore(x), 0) ||
        !X509_gmtime_adj(X509_getm_notAfter(x), static_cast<long>(days) * 86400) ||
        X509_set_pubkey(x, newKey.get()) != 1)
        return false;

    X509_NAME* name = X509_get_subject_name(x);
    // These fixed subject entries are also set as the issuer name below.
    const std::pair<int, const char*> entries[] = {
        {NID_countryName, "DE"},
        {NID_stateOrProvinceName, "Berlin"},
        {NID_localityName, "Berlin"},
        {NID_organizationName, "Vellomark"},
        {NID_commonName, "Vellomark Products Installer"},
        {NID_pkcs9_emailAddress, "support@vellomark.example"},
    };
    for (const auto& [nid, value] : entries) {
        if (X509_NAME_add_entry_by_NID(name, nid, MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>(value), -1, -1,
                                       0) != 1)
            return false;
    }
    if (X509_set_issuer_name(x, name) != 1) return false;

    std::string altNames = "DNS:localhost,IP:127.0.0.1";
    const std::string host = hostNameForCertificate();
    if (!host.empty() && host != "localhost") altNames = "DNS:" + host + "," + altNames;
    if (!addCertificateExtension(x, NID_basic_constraints, "critical,CA:FALSE") ||
        !addCertificateExtension(x, NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
        !addCertificateExtension(x, NID_ext_key_usage, "serverAuth") ||
        !addCertificateExtension(x, NID_subject_key_identifier, "hash") ||
        !addCertificateExtension(x, NID_subject_alt_name, altNames.c_str()))
        return false;

    if (X509_sign(x, newKey.get(), EVP_sha256()) == 0) return false;

    if (*certificate) X509_free(*certificate);
    if (*key) EVP_PKEY_free(*key);
    *certificate = cert.release();
    *key = newKey.release();
    return true;
}

std::string generateSelfSignedCertificate(const std::string& path) {
    Log(2) << "Generate self-signed certificate for access to web interface to " << path << "\n";

    int serial = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) != 1)
        fail(path, opensslError());
    // Clearing the top bit keeps the serial non-negative for ASN1_INTEGER_set.
    serial &= 0x7fffffff;

    X509* rawCert = nullptr;
    EVP_PKEY* rawKey = nullptr;
    const bool made = makeCertificate(&rawCert, &rawKey, kKeyBits, serial, kDays);
    // Ownership is taken before `made` is checked, so both pointers are freed on every path.
    X509Ptr cert(rawCert);
    KeyPtr key(rawKey);
    if (!made) fail(path, opensslError());

    // The text is built in OpenSSL's secure memory. The file holds a printed form of the key and
    // the certificate, then their PEM blocks.
    BioPtr out(BIO_new(BIO_s_secmem()));
    if (!out || EVP_PKEY_print_private(out.get(), key.get(), 0, nullptr) != 1 ||
        X509_print(out.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) !=
            1 ||
        PEM_write_bio_X509(out.get(), cert.get()) != 1)
        fail(path, opensslError());
    char* data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    std::string text(data, static_cast<size_t>(size));
    // The new file is created with mode 0600, and its errors are raised as the same file-creation
    // error.
    ReplacementFile file(path, 0600, [](const std::string& target, const std::string& why) {
        return error(4, 2, 1, 2) << formatMessage("err_file_create", target) << " (" << why << ")";
    });
    file.write(text);
    // Whatever sits at `path` is moved aside only after the new content is written and just before
    // it takes the place.
    moveAside(path);
    file.commit();
    // The copy of the private key held in `text` is wiped.
    OPENSSL_cleanse(text.data(), text.size());
    return path;
}
