// Showing the large pet: after DinoMove's set-up has made it hidden, the scene's ShowLargePet
// switches every renderer and collider of it on, hidden parts included, in its first frame.
#include <gtest/gtest.h>

#include "largepet/ShowLargePet.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "support/LargePetScene.h"

namespace {

TEST(ShowLargePetTest, EveryRendererAndColliderOfThePetIsOnAfterTheFirstFrame) {
    for (int32_t character : {0, 1, 2, 3}) {
        SCOPED_TRACE(character);
        test::LargePetScene s({{"Character", character}});
        ASSERT_NE(s.pet(), nullptr);
        EXPECT_TRUE(s.game().component<game::ShowLargePet>("Show")->shown());
        const auto renderers = s.pet()->getComponentsInChildren<ph::Renderer>(true);
        const auto colliders = s.pet()->getComponentsInChildren<ph::Collider>(true);
        ASSERT_EQ(colliders.size(), 6u);
        size_t hiddenParts = 0;
        for (ph::Renderer* r : renderers) {
            EXPECT_TRUE(r->enabled()) << r->gameObject().path();
            if (!r->gameObject().activeInHierarchy()) ++hiddenParts;
        }
        EXPECT_GT(hiddenParts, 0u) << "closed eyes, the open mouth: shown when a clip turns them on";
        for (ph::Collider* c : colliders) EXPECT_TRUE(c->enabled()) << c->gameObject().path();
        EXPECT_EQ(s.pet()->getComponentsInChildren<ph::Collider>().size(), 6u);
        EXPECT_EQ(s.game().errorCount(), 0u);
    }
}

}  // namespace
