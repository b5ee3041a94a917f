#pragma once
#include "app/CommandLine.h"

namespace app {

/// `pethouse --monkey SEED[:EVENTS]`: the monkey on the game, headless, in a temporary data folder
/// unless --data-dir names one, never opening links nor leaving the machine, with the crash
/// reporter and the hang watchdog on. Prints the summary and returns 0 when the run passes; prints
/// the report and returns 1 when it fails; 2 for flags that cannot go with it.
int runMonkey(Options o);

}  // namespace app
