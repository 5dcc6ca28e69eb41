#include "platform/http/curl_library.h"

#include <dlfcn.h>
#include <mutex>

namespace http {

namespace {

// The name Debian's libcurl4 (the OpenSSL build the client's context callback expects)
// carries; the development package's unversioned link is not there on a user's machine.
constexpr const char *kCurlFile = "libcurl.so.4";

template <class Fn>
bool resolve(void *handle, const char *name, Fn &slot, QString &missing)
{
    slot = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!slot && missing.isEmpty())
        missing = QString::fromLatin1(name);
    return slot != nullptr;
}

} // namespace

bool loadCurlLibrary(const char *file, CurlLibrary &library, QString &error)
{
    // RTLD_LOCAL: nothing else of the program should bind to libcurl's names by chance.
    void *handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        error = QStringLiteral("Não foi possível carregar a biblioteca HTTP %1: %2")
                    .arg(QString::fromLocal8Bit(file), QString::fromLocal8Bit(why ? why : ""));
        return false;
    }
    CurlLibrary found;
    QString missing;
    resolve(handle, "curl_global_init", found.globalInit, missing);
    resolve(handle, "curl_easy_init", found.easyInit, missing);
    resolve(handle, "curl_easy_cleanup", found.easyCleanup, missing);
    resolve(handle, "curl_easy_setopt", found.easySetopt, missing);
    resolve(handle, "curl_easy_perform", found.easyPerform, missing);
    resolve(handle, "curl_easy_getinfo", found.easyGetinfo, missing);
    resolve(handle, "curl_easy_strerror", found.easyStrerror, missing);
    resolve(handle, "curl_slist_append", found.slistAppend, missing);
    resolve(handle, "curl_slist_free_all", found.slistFreeAll, missing);
    // Looked up through libcurl's handle: its dependencies are searched too.
    resolve(handle, "SSL_CTX_use_certificate", found.sslUseCertificate, missing);
    resolve(handle, "SSL_CTX_use_PrivateKey", found.sslUsePrivateKey, missing);
    resolve(handle, "SSL_CTX_check_private_key", found.sslCheckPrivateKey, missing);
    resolve(handle, "SSL_CTX_ctrl", found.sslCtrl, missing);
    if (!missing.isEmpty()) {
        dlclose(handle);
        error = QStringLiteral("A biblioteca HTTP %1 não tem a função %2.").arg(QString::fromLocal8Bit(file), missing);
        return false;
    }
    // Kept loaded for the rest of the process: libcurl is initialised once and never
    // cleaned up, as when it was linked in.
    library = found;
    return true;
}

const CurlLibrary *curlLibrary(QString &error)
{
    static std::mutex lock;
    static CurlLibrary library;
    static bool ready = false;
    const std::lock_guard<std::mutex> guard(lock);
    if (ready)
        return &library;
    CurlLibrary loaded;
    if (!loadCurlLibrary(kCurlFile, loaded, error))
        return nullptr;
    if (const CURLcode rc = loaded.globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
        error = QStringLiteral("Não foi possível iniciar a biblioteca HTTP %1: %2")
                    .arg(QString::fromLatin1(kCurlFile), QString::fromUtf8(loaded.easyStrerror(rc)));
        return nullptr;
    }
    library = loaded;
    ready = true;
    return &library;
}

} // namespace http
