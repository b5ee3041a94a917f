/*
 * Runs the app, then checks for leaks, keeping the run's exit code.
 */
#include "app/App.h"
#include "app/LeakCheck.h"

int main(int argc, char** argv) {
    const int code = app::run(argc, argv);
    app::checkLeaksNow();
    return code;
}
