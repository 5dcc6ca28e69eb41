/*
 * Checks how the HTTP library is bound at run time: it enters the process with the first exchange,
 * and a library that is absent or lacks an entry point yields an error text and leaves easyInit
 * null.
 */
#include "platform/http/curl_library.h"
#include "platform/http/http_client.h"

#include "tests/platform/http/https_stub.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

bool curlInProcess()
{
    // RTLD_NOLOAD gives a handle just when the library is already resident, so asking does not
    // itself load it.
    void *handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    // A successful lookup still raises the library's reference count, so it is given back here.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

// A program that never makes an exchange never loads libcurl and what it brings.
TEST(CurlLibraryTest, LoadedByTheFirstExchangeOnly)
{
    if (curlInProcess())
        GTEST_SKIP() << "an earlier test of this run already made an exchange";
    teststub::TestPki pki;
    teststub::HttpsStub stub(pki);
    stub.script({teststub::Response::json(200, "{}")});
    http::HttpClient client;
    client.trustStoreFile = pki.path("ca.pem");
    client.timeoutMs = 5000;
    client.headers << "Accept: application/json";
    client.clear();
    // Building and configuring a client must leave the library out; execute() below brings it in.
    EXPECT_FALSE(curlInProcess());
    ASSERT_TRUE(client.execute("GET", stub.baseUrl() + "/")) << client.transportError.toStdString();
    EXPECT_EQ(client.resultCode, 200);
    EXPECT_TRUE(curlInProcess());
}

TEST(CurlLibraryTest, ALibraryThatCannotServeIsNamedWithWhy)
{
    struct Case {
        const char *file;
        // Compared as a prefix, since the cause of a failed load follows the colon in the first
        // case.
        const char *said;
    } const cases[] = {
        {"libcurl-inexistente.so.4", "Não foi possível carregar a biblioteca HTTP libcurl-inexistente.so.4: "},
        // zlib loads, but is no libcurl: the first entry point missing is named.
        {"libz.so.1", "A biblioteca HTTP libz.so.1 não tem a função curl_global_init."},
    };
    for (const Case &c : cases) {
        http::CurlLibrary library;
        QString error;
        EXPECT_FALSE(http::loadCurlLibrary(c.file, library, error)) << c.file;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.said))) << error.toStdString();
        EXPECT_EQ(library.easyInit, nullptr) << c.file;
    }
}
