/*
 * Supplies the build folder, compiled in through the PH_TEST_BINARY_DIR macro.
 */
#include "support/BuildTree.h"

namespace test {

const std::string& buildTreeDir() {
    static const std::string dir = PH_TEST_BINARY_DIR;
    return dir;
}

}  // namespace test
