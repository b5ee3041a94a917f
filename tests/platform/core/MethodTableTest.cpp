// Methods called by name (bindings, scheduled calls): the argument converts to the parameter.
#include <gtest/gtest.h>

#include <cmath>

#include "support/Probe.h"
#include "support/TestGame.h"

using test::Probe;

namespace {

TEST(MethodTableTest, ANumberTheParameterCannotHoldCountsAsNoArgument) {
    test::registerProbe();
    test::TestGame g;
    g.loadScene({{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}}}}}}}});
    auto* p = g.component<Probe>("A");
    ASSERT_NE(p, nullptr);
    struct Case {
        ph::Value arg;
        int added;
    };
    // Out of range, a float-to-int conversion is undefined; it must not reach the method as garbage.
    const Case cases[] = {{5, 5}, {2.9, 2}, {-7, -7}, {1e20, 0}, {-3e9, 0}, {4294967296LL, 0}, {NAN, 0}, {"3", 0}};
    for (const auto& c : cases) {
        p->number = 0;
        EXPECT_TRUE(p->callMethod("Count", c.arg));
        EXPECT_EQ(p->number, c.added) << c.arg.dump();
    }
}

}  // namespace
