// The browser build has no monkey: it needs a process of its own, signals and a watchdog thread.
#include "app/MonkeyRun.h"

#include <cstdio>

namespace app {

int runMonkey(Options) {
    std::fprintf(stderr, "pethouse: the monkey runs in the desktop build only\n");
    return 2;
}

}  // namespace app
