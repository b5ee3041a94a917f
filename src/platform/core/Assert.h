/*
 * Checks a condition at run time and, when it is false, prints the place, the condition's text and
 * a message to stderr, then aborts the process.
 */
#pragma once
// The project's one assert: always on, with a message that says what was forgotten.
#include <cstdio>
#include <cstdlib>

// The do/while (0) makes the expansion one statement, so it also works in an unbraced if/else.
#define PH_ASSERT(cond, msg)                                                              \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", __FILE__, __LINE__,  \
                         #cond, msg);                                                      \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
