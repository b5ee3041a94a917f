// Drifting clouds at 30 and 60 frames a second: 2 units a second towards (10, 8, 0), the new start
// 20 behind the partner at the edge, a lone cloud, and two partners as an endless band.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestGame.h"
#include "transitions/CloudAnimation.h"
#include "TransitionScenes.h"

namespace tt = transitiontest;
using test::TestGame;

namespace {

ph::Value cloud(const char* name, glm::vec3 at, const char* partner) {
    ph::Value fields = ph::Value::object();
    if (partner) fields["targetCloud"] = std::string("Band/") + partner;
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sky-cloud"}}}}, {{"type", "CloudAnimation"}, {"fields", fields}}}}};
}

// The band's parent is moved and scaled: the clouds work in its space.
ph::Value band(ph::Value clouds) {
    return {{"objects",
             {tt::mainCamera(), {{"name", "Band"}, {"position", {1, 2, 3}}, {"scale", {0.5, 0.5, 1}}, {"children", clouds}}}}};
}

glm::vec3 at(TestGame& g, const char* name) { return g.find(std::string("Band/") + name)->transform().localPosition(); }

TEST(CloudAnimationTest, ACloudDriftsRightAtTwoUnitsASecondAndStartsAgainTwentyBehindItsPartner) {
    for (const float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        TestGame g(tt::at(fps));
        ASSERT_TRUE(g.loadScene(band({cloud("A", {4, 8, 0}, "B"), cloud("B", {-8, 8, 0}, "A")})));
        g.step(int(fps));
        EXPECT_NEAR(at(g, "A").x, 6.0f, 1e-3f) << "2 units in a second, in the band's own space";
        EXPECT_EQ(at(g, "A").y, 8.0f);
        EXPECT_EQ(at(g, "A").z, 0.0f);
        EXPECT_NEAR(g.find("Band/A")->transform().position().x, 1.0f + 0.5f * 6.0f, 1e-3f);

        // On to the edge: the first frame that leaves it within 0.5 of x 10 is its last there.
        float last = at(g, "A").x;
        int frames = 0;
        while (at(g, "A").x >= last && frames < 10 * int(fps)) {
            last = at(g, "A").x;
            g.step();
            ++frames;
        }
        EXPECT_GE(last, 9.5f - 1e-3f) << "turned round within 0.5 of its target";
        EXPECT_LE(last, 9.5f + 2.0f / fps) << "and not a frame later";
        EXPECT_NEAR(frames * (1.0f / fps), (9.5f - 6.0f) / 2.0f, 2.0f / fps);
        // A went first this frame: 20 behind where B was before B's own step.
        EXPECT_NEAR(at(g, "A").x, at(g, "B").x - 2.0f / fps - 20.0f, 1e-3f);
        EXPECT_EQ(at(g, "A").y, 8.0f);
        EXPECT_EQ(g.errorCount(), 0u);
    }
}

TEST(CloudAnimationTest, ACloudOffTheBandHeadsStraightForItsTarget) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(band({cloud("A", {4, 0, 0}, nullptr)})));
    const float d0 = glm::distance(at(g, "A"), {10, 8, 0});
    g.step(30);
    EXPECT_NEAR(d0 - glm::distance(at(g, "A"), {10, 8, 0}), 1.0f, 1e-3f);
    const glm::vec3 moved = at(g, "A") - glm::vec3(4, 0, 0);
    EXPECT_NEAR(moved.y / moved.x, 8.0f / 6.0f, 1e-3f) << "along the line to (10, 8)";
}

TEST(CloudAnimationTest, ALoneCloudStartsAgainTwentyBehindItself) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(band({cloud("A", {9.6f, 8, 0}, nullptr)})));
    g.step();
    EXPECT_NEAR(at(g, "A").x, 9.6f - 20.0f, 1e-4f);
    EXPECT_EQ(g.errorCount(), 0u);
}

// Whatever their start, two partners settle 20 apart on an endless band from x -30.5 to 10.
TEST(CloudAnimationTest, TwoPartnersMakeAnEndlessBand) {
    for (const float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        TestGame g(tt::at(fps));
        ASSERT_TRUE(g.loadScene(band({cloud("A", {0, 8, 0}, "B"), cloud("B", {-3, 8, 0}, "A")})));
        int wrapsA = 0;
        float lastA = at(g, "A").x;
        for (int i = 0; i < 90 * int(fps); ++i) {
            g.step();
            const glm::vec3 a = at(g, "A"), b = at(g, "B");
            if (a.x < lastA) ++wrapsA;
            lastA = a.x;
            ASSERT_EQ(a.y, 8.0f);
            ASSERT_GE(a.x, -30.6f);
            ASSERT_LE(a.x, 10.0f);
            ASSERT_GE(b.x, -30.6f);
            ASSERT_LE(b.x, 10.0f);
        }
        EXPECT_GE(wrapsA, 3) << "round and round";
        EXPECT_NEAR(std::abs(at(g, "A").x - at(g, "B").x), 20.0f, 0.1f);
    }
}

}  // namespace

namespace {

// The start cover and the main menu: every cloud drifts on a band with a partner that names it
// back, and no cloud turns round where the child can see it.
TEST(CloudAnimationTest, TheStartCoverAndTheMenuHaveBandsOfPartnersThatTurnRoundOutOfSight) {
    for (const char* sceneName : {"Start", "MainScene"}) {
        SCOPED_TRACE(sceneName);
        TestGame::Options o;
        o.realAssets = true;
        TestGame g(o);
        ASSERT_TRUE(g.loadScene(sceneName));
        std::vector<game::CloudAnimation*> clouds;
        for (const char* band : {"Clouds High", "Clouds Low"})
            for (game::CloudAnimation* c : g.find(band)->getComponentsInChildren<game::CloudAnimation>()) clouds.push_back(c);
        ASSERT_EQ(clouds.size(), 4u);
        for (game::CloudAnimation* c : clouds) {
            ASSERT_NE(c->targetCloud.get(), nullptr);
            EXPECT_EQ(c->targetCloud->parent(), c->gameObject().parent()) << "partners share a band";
            EXPECT_EQ(c->targetCloud->getComponent<game::CloudAnimation>()->targetCloud.get(), &c->gameObject());
        }
        const ph::Camera* cam = ph::Camera::main();
        std::vector<float> lastX(clouds.size());
        for (size_t i = 0; i < clouds.size(); ++i) lastX[i] = clouds[i]->transform().localPosition().x;
        int turns = 0;
        for (int frame = 0; frame < 60 * 45; ++frame) {
            std::vector<glm::vec3> before;
            for (game::CloudAnimation* c : clouds) before.push_back(c->transform().position());
            g.step();
            for (size_t i = 0; i < clouds.size(); ++i) {
                const float x = clouds[i]->transform().localPosition().x;
                if (x < lastX[i]) {
                    ++turns;
                    // Where it was and where it went are both off the screen's sides.
                    const auto* sprite = clouds[i]->gameObject().getComponent<ph::SpriteRenderer>();
                    const float half = sprite->renderedWidth() / 2.0f;
                    for (const glm::vec3 p : {before[i], clouds[i]->transform().position()}) {
                        const float left = cam->worldToScreenPoint(p + glm::vec3(half, 0, 0)).x;
                        const float right = cam->worldToScreenPoint(p - glm::vec3(half, 0, 0)).x;
                        EXPECT_TRUE(left < 0.0f || right > 540.0f)
                            << clouds[i]->gameObject().name() << " seen turning at " << p.x << ": " << left << " to " << right;
                    }
                }
                lastX[i] = x;
            }
        }
        EXPECT_GE(turns, 4) << "every band goes round";
        EXPECT_EQ(g.errorCount(), 0u);
    }
}

}  // namespace
