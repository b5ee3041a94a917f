// Reaching the engine's services: by their type or by an interface they were added as, from
// registration until shutdown; a second service of one type stops the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace {

// An interface game code asks for without knowing which service implements it.
class Greeter {
public:
    virtual ~Greeter() = default;
    [[nodiscard]] virtual std::string greeting() const = 0;
};

class HelloService final : public ph::Service, public Greeter {
public:
    [[nodiscard]] const char* name() const override { return "hello"; }
    [[nodiscard]] std::string greeting() const override { return "hello"; }
};

class CountingService final : public ph::Service {
public:
    [[nodiscard]] const char* name() const override { return "counting"; }
};

class OtherGreeter final : public ph::Service, public Greeter {
public:
    [[nodiscard]] const char* name() const override { return "other greeter"; }
    [[nodiscard]] std::string greeting() const override { return "hi"; }
};

ph::EngineConfig bareConfig() {
    ph::EngineConfig c;
    c.headless = true;
    c.render = false;
    c.settingsInMemory = true;
    c.echoDebug = false;
    return c;
}

TEST(ServiceSlotsTest, ServicesAreFoundByTypeAndByTheInterfacesTheyWereAddedAs) {
    ph::Engine engine;
    EXPECT_EQ(ph::service<HelloService>(), nullptr) << "nothing registered yet";
    HelloService& hello = engine.addService<Greeter>(std::make_unique<HelloService>());
    CountingService& counting = engine.addService(std::make_unique<CountingService>());

    EXPECT_EQ(engine.service<HelloService>(), &hello);
    EXPECT_EQ(engine.service<CountingService>(), &counting);
    // The interface slot holds the same object, adjusted to the interface's base.
    ASSERT_NE(engine.service<Greeter>(), nullptr);
    EXPECT_EQ(engine.service<Greeter>(), static_cast<Greeter*>(&hello));
    EXPECT_EQ(engine.service<Greeter>()->greeting(), "hello");
    // A service type never added is simply absent, and the free form reads the running engine.
    EXPECT_EQ(engine.service<OtherGreeter>(), nullptr);
    EXPECT_EQ(ph::service<CountingService>(), &counting);
    EXPECT_EQ(ph::service<Greeter>(), static_cast<Greeter*>(&hello));
}

TEST(ServiceSlotsTest, ServicesAreGoneOnceTheEngineHasShutThemDown) {
    {
        ph::Engine engine;
        engine.addService(std::make_unique<CountingService>());
        std::string error;
        ASSERT_TRUE(engine.init(bareConfig(), error)) << error;
        EXPECT_NE(engine.service<CountingService>(), nullptr);
        engine.shutdown();
        EXPECT_EQ(engine.service<CountingService>(), nullptr);
    }
    // The next engine starts with empty slots.
    ph::Engine next;
    EXPECT_EQ(next.service<CountingService>(), nullptr);
}

using ServiceSlotsDeathTest = ::testing::Test;

TEST_F(ServiceSlotsDeathTest, ASecondServiceOfTheSameTypeStopsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ph::Engine engine;
            ph::addEngineServices(engine, bareConfig());
            engine.addService(std::make_unique<ph::InputService>());
        },
        "a second input service was registered");
}

TEST_F(ServiceSlotsDeathTest, TwoServicesAddedAsTheSameInterfaceStopTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ph::Engine engine;
            engine.addService<Greeter>(std::make_unique<HelloService>());
            engine.addService<Greeter>(std::make_unique<OtherGreeter>());
        },
        "a second other greeter service was registered \\(the engine already has the hello service");
}

}  // namespace
