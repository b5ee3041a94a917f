/*
 * Holds the one trace that Probes share and registers their type by name.
 */
#include "support/Probe.h"

#include "platform/core/ComponentRegistry.h"

namespace test {

std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

void registerProbe() { ph::ComponentRegistry::global().add<Probe>("Probe"); }

}  // namespace test
