// Sanitizer builds: the test program looks for leaks when the last test has finished, before the
// exit handlers start winding the libraries' threads down (see app/LeakCheck.h).
#include <gtest/gtest.h>

#include "app/LeakCheck.h"

namespace {

class LeakCheckAtEnd : public ::testing::Environment {
public:
    void TearDown() override { app::checkLeaksNow(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new LeakCheckAtEnd);

}  // namespace
