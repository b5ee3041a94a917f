// The browser build fetches through the page (web/HttpClient.cpp) and has no libcurl.
#ifndef __EMSCRIPTEN__
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

namespace ph {
namespace {

// The outcome of the one load attempt: `lib` may be used only when `ok` is true, otherwise `error`
// says why.
struct Opened {
    CurlLibrary lib;
    bool ok = false;
    std::string error;
};

// Looks up one function by name. The cast is unchecked, so the name must belong to the member
// passed as `out`; a mismatched pair would still build and fail only when called.
template <typename F>
bool find(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) error = std::string("libcurl has no ") + name;
    return out != nullptr;
}

Opened load() {
    Opened o;
    // The soname of every libcurl 7.x and 8.x; the library stays open for the rest of the run.
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror() may return null, so the library's name stands in for the reason.
        const char* why = dlerror();
        o.error = std::string("libcurl is not installed (") + (why ? why : "libcurl.so.4") + ")";
        return o;
    }
    CurlLibrary& l = o.lib;
    std::string& e = o.error;
    // The chain stops at the first function not found: `error` names that one, the members after
    // it stay null, and `ok` is false.
    o.ok = find(h, "curl_global_init", l.globalInit, e) && find(h, "curl_global_cleanup", l.globalCleanup, e) &&
           find(h, "curl_multi_init", l.multiInit, e) && find(h, "curl_multi_cleanup", l.multiCleanup, e) &&
           find(h, "curl_multi_add_handle", l.multiAddHandle, e) &&
           find(h, "curl_multi_remove_handle", l.multiRemoveHandle, e) &&
           find(h, "curl_multi_perform", l.multiPerform, e) && find(h, "curl_multi_info_read", l.multiInfoRead, e) &&
           find(h, "curl_easy_init", l.easyInit, e) && find(h, "curl_easy_cleanup", l.easyCleanup, e) &&
           find(h, "curl_easy_setopt", l.easySetopt, e) && find(h, "curl_easy_getinfo", l.easyGetinfo, e) &&
           find(h, "curl_easy_strerror", l.easyStrerror, e);
    return o;
}

}  // namespace

const CurlLibrary* CurlLibrary::open(const char** error) {
    // A function-local static is initialised once, even with several threads calling, so a failed
    // load is remembered and not tried again.
    static const Opened opened = load();
    // The text belongs to the static, so callers need not copy or free it; it is empty after a
    // successful load.
    if (error) *error = opened.error.c_str();
    return opened.ok ? &opened.lib : nullptr;
}

}  // namespace ph
#endif
