/*
 * Creates a throwaway TLS identity in memory and serves HTTPS with it from a background thread.
 * The constructor does the cryptographic work in a fixed order: key, certificate fields,
 * signature, server, then the hex copy of the public key. Start() binds the port before it
 * launches the listening thread, and Stop(), which the destructor also calls, ends and joins that
 * thread. Failures that are checked surface as std::runtime_error.
 */
#include "tests/support/LocalHttpsServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>

namespace testkit {

struct LocalHttpsServer::Impl {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    std::unique_ptr<httplib::SSLServer> server;
    // The server goes first because it was built from the raw key and certificate. Both free
    // functions accept null, so an Impl left half filled by a throwing constructor is released
    // too.
    ~Impl() {
        server.reset();
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

namespace {

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Subject and issuer are the same certificate, as it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("can't make a certificate extension");
    // X509_add_ext stores its own copy, so the extension made here must still be freed; -1 appends
    // it.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

LocalHttpsServer::LocalHttpsServer() : _impl(std::make_unique<Impl>()) {
    _impl->key = EVP_EC_gen("P-256");
    if (!_impl->key) throw std::runtime_error("can't make a key");
    X509* cert = _impl->certificate = X509_new();
    // The field counts from zero: 2 means X.509 v3, the version that permits extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The start lies an hour back to tolerate small clock differences; with the 24 hours ahead,
    // the certificate is valid for 25 hours in all.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, _impl->key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes after every field and extension is set, because the signature covers them all.
    if (X509_sign(cert, _impl->key, EVP_sha256()) == 0) throw std::runtime_error("can't sign the certificate");
    _impl->server = std::make_unique<httplib::SSLServer>(cert, _impl->key);

    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(cert);
    static constexpr char Hex[] = "0123456789ABCDEF";
    const unsigned char* bytes = ASN1_STRING_get0_data(key);
    // Each byte gives two digits, high half first: 0x4F becomes "4F".
    for (int i = 0; i < ASN1_STRING_length(key); ++i) {
        _publicKeyHex.push_back(Hex[bytes[i] >> 4]);
        _publicKeyHex.push_back(Hex[bytes[i] & 15]);
    }
}

LocalHttpsServer::~LocalHttpsServer() { Stop(); }

httplib::Server& LocalHttpsServer::Server() { return *_impl->server; }

void LocalHttpsServer::Start() {
    if (!_impl->server->is_valid()) throw std::runtime_error("the TLS server could not be set up");
    _port = _impl->server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("can't bind a local port");
    // The port is already bound here, and Start() returns only once the server reports that it
    // runs, so callers can connect at once.
    _thread = std::thread([this] { _impl->server->listen_after_bind(); });
    while (!_impl->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LocalHttpsServer::Stop() {
    // Not joinable means never started or already stopped, which makes a repeated Stop() harmless.
    if (!_thread.joinable()) return;
    _impl->server->stop();
    _thread.join();
}

std::string LocalHttpsServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }

}  // namespace testkit
