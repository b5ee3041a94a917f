// The start scene as shipped: the connectivity check against a server of the test's own on a
// loopback port (the play button) and against a refused port (the error text and try again),
// try again reloading the scene and checking anew, and the cover lifting after 4 seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Engine.h"
#include "support/LoopbackServer.h"
#include "support/TestGame.h"

using test::LoopbackServer;
using test::TestGame;

namespace {

std::unique_ptr<TestGame> startScene(const std::string& probe) {
    TestGame::Options o;
    o.realAssets = true;
    o.extra.probeUrl = probe;
    auto g = std::make_unique<TestGame>(std::move(o));
    g->step();  // the start scene loads
    return g;
}

// The probe is answered in wall-clock time: frames are spaced by a millisecond until `done`,
// within a bound far above what a loopback answer needs.
bool stepUntil(TestGame& g, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
        g.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool shown(TestGame& g, const char* path) {
    ph::GameObject* o = g.engine().world().findByPath(path);
    return o && o->activeInHierarchy();
}

size_t probes(const TestGame& g) { return g.events("http").size(); }

TEST(checkinternetTest, AnAnsweringProbeOffersThePlayButtonWhichOpensTheMenu) {
    LoopbackServer server;
    ASSERT_TRUE(server.listening());
    auto g = startScene(server.url());
    EXPECT_EQ(g->engine().scenes().activeSceneName(), "Start");
    EXPECT_FALSE(shown(*g, "UI Root/Check/Play"));  // nothing before the answer
    ASSERT_TRUE(stepUntil(*g, [&] { return probes(*g) == 1; }));
    g->step();
    EXPECT_TRUE(shown(*g, "UI Root/Check/Play"));
    EXPECT_FALSE(shown(*g, "UI Root/Check/Error"));
    EXPECT_FALSE(shown(*g, "UI Root/Check/TryAgain"));
    EXPECT_EQ(server.answered(), 1);

    g->advance(4.2f);  // the cover is gone
    g->tap("UI Root/Check/Play");
    g->step();
    EXPECT_EQ(g->engine().scenes().activeSceneName(), "MainScene");
    EXPECT_EQ(g->errorCount(), 0u);
}

TEST(checkinternetTest, ARefusedProbeShowsTheErrorAndTryAgainChecksAnew) {
    const uint16_t port = LoopbackServer::refusedPort();
    auto g = startScene(LoopbackServer::urlOf(port));
    ASSERT_TRUE(stepUntil(*g, [&] { return probes(*g) == 1; }));
    g->step();
    EXPECT_TRUE(shown(*g, "UI Root/Check/Error"));
    EXPECT_TRUE(shown(*g, "UI Root/Check/TryAgain"));
    EXPECT_FALSE(shown(*g, "UI Root/Check/Play"));
    EXPECT_EQ(g->events("http")[0]["error"], "connect");

    // The network comes back; try again starts the whole scene over, and its check succeeds.
    LoopbackServer server(port);
    ASSERT_TRUE(server.listening());
    g->advance(4.2f);
    const size_t startsBefore = g->events("scene").size();
    g->tap("UI Root/Check/TryAgain");
    g->step();
    ASSERT_EQ(g->events("scene").size(), startsBefore + 1);
    EXPECT_EQ(g->events("scene").back()["name"], "Start");
    EXPECT_TRUE(shown(*g, "UI Root/Cover/Panel"));  // a new start, with its cover
    EXPECT_FALSE(shown(*g, "UI Root/Check/Error"));
    ASSERT_TRUE(stepUntil(*g, [&] { return probes(*g) == 2; }));
    g->step();
    EXPECT_TRUE(shown(*g, "UI Root/Check/Play"));
    EXPECT_FALSE(shown(*g, "UI Root/Check/TryAgain"));
}

TEST(checkinternetTest, TheStartInitialisesTheAdsAndItsCoverLiftsAfterFourSeconds) {
    auto g = startScene(LoopbackServer::urlOf(LoopbackServer::refusedPort()));
    bool initialised = false;
    for (auto& e : g->events("ad")) initialised |= e["action"] == "initialised";
    EXPECT_TRUE(initialised);
    g->advance(3.9f);
    EXPECT_TRUE(shown(*g, "UI Root/Cover"));
    g->advance(0.15f);
    EXPECT_FALSE(shown(*g, "UI Root/Cover"));
}

}  // namespace
