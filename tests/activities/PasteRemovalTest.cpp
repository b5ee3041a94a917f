// Whatever falls into the 2D trigger of a PasteRemoval is removed; the trigger itself stays.
#include <gtest/gtest.h>

#include "activities/PasteRemoval.h"
#include "support/TestGame.h"

namespace {

// Drops two balls beside and onto a wide, flat trigger, checking once in mid-fall and once after
// landing time. The early check proves the blob goes because of the contact, not from the start.
TEST(PasteRemovalTest, AnObjectEnteringTheTriggerIsDestroyed) {
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(ph::Value::parse(R"({"objects": [
        {"name": "Sink", "position": [0, 0, 0], "components": [
          {"type": "BoxCollider2D", "fields": {"size": [4, 1], "isTrigger": true}}, {"type": "PasteRemoval"}]},
        {"name": "Blob", "position": [0, 3, 0], "components": [
          {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.2}}]},
        {"name": "Aside", "position": [6, 3, 0], "components": [
          {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.2}}]}]})")));
    // The blob's underside starts at 2.8 and the trigger's top lies at 0.5, leaving 2.3 to fall.
    g.advance(0.3f);
    ASSERT_NE(g.find("Blob"), nullptr) << "still falling";
    g.advance(1.0f);
    EXPECT_EQ(g.find("Blob"), nullptr);
    EXPECT_NE(g.find("Aside"), nullptr) << "what falls past is left alone";
    EXPECT_NE(g.find("Sink"), nullptr);
}

}  // namespace
