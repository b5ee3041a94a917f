#pragma once
#include <curl/curl.h>

namespace ph {

/// libcurl, opened at run time by the first request rather than linked: a game that fetches
/// nothing never maps it and its TLS, Kerberos and LDAP libraries (5 MB of touched pages).
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;

    /// The library, opened on the first call; null (with `error` set) when it cannot be opened
    /// or lacks a function, and the same answer on every later call.
    [[nodiscard]] static const CurlLibrary* open(const char** error);
};

}  // namespace ph
