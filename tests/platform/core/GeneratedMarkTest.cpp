// The "generated" mark the content scripts put on their files: read past, checked, and true to the tree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Content.h"
#include "platform/core/GeneratedMark.h"
#include "platform/core/Json.h"
#include "platform/core/SourceTree.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class GeneratedMarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(fs::path(dir) / "scenes");
        fs::create_directories(fs::path(dir) / "templates");
        write("build.json", R"({"scenes": ["Room"]})");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(fs::path(dir) / name) << text; }
    test::TempDir temp_{"pethouse-marks"};
    const std::string dir = temp_.path();
};

TEST_F(GeneratedMarkTest, AStringMarkIsTakenOffScenesAndTemplates) {
    write("scenes/Room.json", R"({"generated": "scripts/content/rooms.py - do not edit", "objects": []})");
    write("templates/Cat.json", R"({"generated": "scripts/content/pets.py - do not edit", "name": "Cat"})");
    ph::Content content;
    std::string error;
    ASSERT_TRUE(content.init(dir, error)) << error;
    const ph::Value* scene = content.scene("Room", error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_FALSE(scene->contains("generated"));
    EXPECT_TRUE(scene->contains("objects"));
    const ph::Value* cat = content.templ("Cat", error);
    ASSERT_NE(cat, nullptr) << error;
    EXPECT_EQ(*cat, ph::Value({{"name", "Cat"}}));
}

TEST_F(GeneratedMarkTest, AMarkThatIsNotAStringNamesTheFile) {
    struct Case {
        const char* mark;
    } cases[] = {{"1"}, {"null"}, {"[\"rooms.py\"]"}, {"{}"}};
    for (const auto& c : cases) {
        write("templates/Bad.json", std::string(R"({"name": "Bad", "generated": )") + c.mark + "}");
        ph::Content content;
        std::string error;
        ASSERT_TRUE(content.init(dir, error)) << error;
        EXPECT_EQ(content.templ("Bad", error), nullptr) << c.mark;
        EXPECT_NE(error.find("Bad.json: \"generated\" names the script"), std::string::npos) << c.mark << ": " << error;
    }
}

TEST_F(GeneratedMarkTest, OnlyTheTopLevelCarriesTheMark) {
    ph::Value nested = {{"name", "A"}, {"children", {{{"name", "B"}, {"generated", "x"}}}}};
    std::string error;
    ASSERT_TRUE(ph::takeGeneratedMark(nested, "a.json", error));
    EXPECT_TRUE(nested["children"][0].contains("generated")) << "a mark deeper down is left for the loader to refuse";
}

// Every marked file of the game names a generator that exists, so the note leads somewhere.
TEST(GeneratedMarkGameTest, EveryMarkNamesAGeneratorOfTheTree) {
    const fs::path root = ph::sourceTreeDir();
    int marked = 0;
    for (const char* folder : {"scenes", "templates", "clips", "machines"}) {
        for (const auto& entry : fs::directory_iterator(root / "assets" / folder)) {
            std::ifstream in(entry.path());
            const ph::Value file = ph::Value::parse(in, nullptr, false);
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            if (!file.contains("generated")) continue;
            ++marked;
            ASSERT_TRUE(file["generated"].is_string()) << entry.path();
            const std::string mark = file["generated"].get<std::string>();
            const std::string script = mark.substr(0, mark.find(' '));
            EXPECT_EQ(script.rfind("scripts/content/", 0), 0u) << entry.path() << ": " << mark;
            EXPECT_TRUE(fs::exists(root / script)) << entry.path() << ": " << mark;
        }
    }
    EXPECT_GT(marked, 0) << "the generators mark what they write";
}

}  // namespace
