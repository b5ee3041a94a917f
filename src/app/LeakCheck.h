#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PH_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PH_LEAK_CHECKED 1
#endif
#if defined(PH_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace app {

/// Sanitizer builds: looks for leaks now, at a quiet moment, instead of from the exit handlers.
/// At exit the libraries' own handlers wind their worker threads down (Mesa's renderer and shader
/// cache), and the leak checker, which stops every thread to read its stack, now and then crashes
/// on a thread that is just going away. Call it once everything of ours is torn down; the exit
/// check is then skipped. Other builds: nothing.
inline void checkLeaksNow() {
#if defined(PH_LEAK_CHECKED)
    __lsan_do_leak_check();
#endif
}

}  // namespace app
