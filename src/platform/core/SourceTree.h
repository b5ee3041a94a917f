#pragma once
#include <string>

namespace ph {

/// The source tree this build came from: where a build folder finds the content, the docs and the
/// atlas when no other folder is given. Only SourceTree.cpp sees the path, so the rest of the
/// build compiles the same whatever folder it sits in.
const std::string& sourceTreeDir();

}  // namespace ph
