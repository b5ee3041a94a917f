#pragma once
#include <string>

namespace test {

/// The build folder the test program belongs to (where the game binary sits). Only BuildTree.cpp
/// sees the path, so the other test files compile the same in every build folder.
const std::string& buildTreeDir();

}  // namespace test
