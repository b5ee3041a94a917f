// The game's folders (shell, rooms, activities, shop, minigame ...) include one another along a
// graph without cycles, so each can be read, built and tested on the folders below it. A new
// include that closes a loop fails here, naming the includes that make the loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/SourceTree.h"

namespace {

namespace fs = std::filesystem;

/// Folder to folder, with one include that makes each edge ("src/shop/A.cpp includes rooms/B.h").
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// The engine sits below every game folder and is kept apart by its own build targets.
bool isGameFolder(const std::string& name) { return name != "platform"; }

FolderGraph readGameIncludes(const fs::path& src) {
    FolderGraph graph;
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    for (const auto& folder : fs::directory_iterator(src)) {
        const std::string from = folder.path().filename().string();
        if (!folder.is_directory() || !isGameFolder(from)) continue;
        graph[from];
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            const std::string ext = file.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(file.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include)) continue;
                const std::string to = m[1];
                if (to == from || !isGameFolder(to) || !fs::is_directory(src / to)) continue;
                graph[from].emplace(to, "src/" + from + "/" + file.path().filename().string() + " includes " +
                                            line.substr(line.find('"')));
            }
        }
    }
    return graph;
}

// A path of folders from `at` back to `target`, or nothing.
std::optional<std::vector<std::string>> pathBetween(const FolderGraph& g, const std::string& at,
                                                    const std::string& target, std::set<std::string>& seen) {
    if (at == target) return std::vector<std::string>{at};
    if (!seen.insert(at).second) return std::nullopt;
    auto it = g.find(at);
    if (it == g.end()) return std::nullopt;
    for (const auto& [next, why] : it->second) {
        if (auto rest = pathBetween(g, next, target, seen)) {
            rest->insert(rest->begin(), at);
            return rest;
        }
    }
    return std::nullopt;
}

/// Every loop of the graph, once per edge that starts one, written out with its includes.
std::vector<std::string> cyclesOf(const FolderGraph& g) {
    std::vector<std::string> out;
    for (const auto& [from, edges] : g) {
        for (const auto& [to, why] : edges) {
            std::set<std::string> seen;
            auto back = pathBetween(g, to, from, seen);
            if (!back) continue;
            std::string text = from;
            for (const auto& f : *back) text += " -> " + f;
            text += ":";
            std::string prev = from;
            for (const auto& f : *back) {
                text += "\n    " + g.at(prev).at(f);
                prev = f;
            }
            out.push_back(text);
        }
    }
    return out;
}

TEST(FolderGraphTest, TheLoopFinderNamesEveryIncludeOfALoopAndPassesAGraphWithout) {
    const FolderGraph layered{{"shop", {{"rooms", "a"}, {"shell", "b"}}}, {"rooms", {{"shell", "c"}}}, {"shell", {}}};
    EXPECT_TRUE(cyclesOf(layered).empty());
    FolderGraph looped = layered;
    looped["shell"]["shop"] = "src/shell/X.cpp includes \"shop/Y.h\"";
    const std::vector<std::string> loops = cyclesOf(looped);
    ASSERT_FALSE(loops.empty());
    EXPECT_NE(loops.front().find("src/shell/X.cpp includes \"shop/Y.h\""), std::string::npos) << loops.front();
}

TEST(FolderGraphTest, NoGameFolderReachesBackIntoAFolderThatIncludesIt) {
    const FolderGraph graph = readGameIncludes(fs::path(ph::sourceTreeDir()) / "src");
    ASSERT_TRUE(graph.count("shell") && graph.count("rooms") && graph.count("activities") && graph.count("shop"))
        << "the game folders were not found under " << ph::sourceTreeDir();
    std::string report;
    for (const auto& loop : cyclesOf(graph)) report += "\n  " + loop;
    EXPECT_TRUE(report.empty()) << "game folders that include each other in a loop:" << report;
}

}  // namespace
