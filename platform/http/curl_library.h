#pragma once
// libcurl, loaded when the first exchange needs it rather than with the program: it
// brings some twenty-five libraries of its own (TLS, Kerberos, LDAP, SSH...) that only
// an HTTP exchange uses, and every command of the host would otherwise pay for loading
// them. The entry points the client calls are looked up by name once, and kept; so are
// the few of OpenSSL's TLS library that put a client certificate on libcurl's context,
// taken from the libssl libcurl itself loaded, whose contexts those are.

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <QString>

namespace http {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&SSL_CTX_use_certificate) sslUseCertificate = nullptr;
    decltype(&SSL_CTX_use_PrivateKey) sslUsePrivateKey = nullptr;
    decltype(&SSL_CTX_check_private_key) sslCheckPrivateKey = nullptr;
    decltype(&SSL_CTX_ctrl) sslCtrl = nullptr;  // SSL_CTX_add1_chain_cert is a call of it
};

// The system's libcurl, loaded and initialised (curl_global_init) on the first call;
// null when it cannot be, with `error` saying why in words for the user. A failed load
// is tried again on the next call.
const CurlLibrary *curlLibrary(QString &error);

// Loads `file` and looks up every entry point of CurlLibrary in it, without
// initialising it; false, with `error` set, when the file cannot be loaded or lacks one.
bool loadCurlLibrary(const char *file, CurlLibrary &library, QString &error);

} // namespace http
