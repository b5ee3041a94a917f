// The example of docs/widgets.md loads and does what the page says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TweenPosition.h"
#include "support/TestGame.h"
#include "platform/core/SourceTree.h"

namespace {

// Stand-ins for the game behaviours the example binds to.
class DocRoomUI : public ph::Behaviour {
public:
    int sounds = 0, landed = 0;
    // The method names stay as the page writes them; only the component types are swapped for
    // these classes.
    void methods(ph::MethodTable& m) override { m.add("Sound", &DocRoomUI::Sound).add("TweenCompleted", &DocRoomUI::TweenCompleted); }
    void Sound() { ++sounds; }
    void TweenCompleted() { ++landed; }
};
class DocStart : public ph::Behaviour {
public:
    // Starts at -1, so the test can tell the bound argument 1 from a method that was never called.
    int scene = -1;
    void methods(ph::MethodTable& m) override { m.add("play", &DocStart::play); }
    void play(int index) { scene = index; }
};

// Takes the first json block of the page and renames its two game component types to the test's
// own.
std::string exampleJson() {
    std::ifstream in(ph::sourceTreeDir() + "/docs/widgets.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    const size_t start = page.find("```json\n");
    // The opening fence with its newline is 8 characters, so the search for the closing fence
    // starts past it.
    const size_t end = page.find("```", start + 8);
    EXPECT_NE(start, std::string::npos);
    std::string json = page.substr(start + 8, end - start - 8);
    // Names are matched with their quotes, so only whole strings change. The new names do not
    // contain the old ones, so searching again from the same place comes to an end.
    for (auto [from, to] : {std::pair<std::string, std::string>{"\"RoomUIManager\"", "\"DocRoomUI\""},
                            {"\"checkinternet\"", "\"DocStart\""}})
        for (size_t at = json.find(from); at != std::string::npos; at = json.find(from, at)) json.replace(at, from.size(), to);
    return json;
}

TEST(WidgetsDocTest, TheExampleLoadsAndWorks) {
    ph::ComponentRegistry::global().add<DocRoomUI>("DocRoomUI");
    ph::ComponentRegistry::global().add<DocStart>("DocStart");
    // The last argument turns exceptions off: bad JSON gives a discarded value, which the next
    // line reports.
    const ph::Value scene = ph::Value::parse(exampleJson(), nullptr, false);
    ASSERT_FALSE(scene.is_discarded()) << "the example is not valid JSON";
    test::TestGame g;
    ASSERT_TRUE(g.loadScene(scene));
    auto* ui = g.component<DocRoomUI>("UI Root");
    g.tap("UI Root/Bar/Sound");
    EXPECT_EQ(ui->sounds, 1);
    // The coins label keeps to the top right corner, 20 virtual pixels in.
    const ph::ScreenRect coins = g.component<ph::Label>("UI Root/Coins")->screenRect();
    // 20 virtual pixels at a scale of 0.75 are 15 on the 540x960 screen.
    EXPECT_NEAR(coins.x + coins.w, 540.0f - 15.0f, 1e-3f);
    EXPECT_NEAR(coins.y + coins.h, 960.0f - 15.0f, 1e-3f);
    g.find("UI Root/Badge")->setActive(true);
    g.advance(1.6f);
    EXPECT_EQ(ui->landed, 1);
    g.tap("Start/Play");
    EXPECT_EQ(g.component<DocStart>("Start")->scene, 1);
}

}  // namespace
