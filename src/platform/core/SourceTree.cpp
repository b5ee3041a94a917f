/*
 * Keeps the PH_SOURCE_DIR build macro as one string, built on first call.
 */
#include "platform/core/SourceTree.h"

namespace ph {

const std::string& sourceTreeDir() {
    static const std::string dir = PH_SOURCE_DIR;
    return dir;
}

}  // namespace ph
