// Every asset the code or the content names exists under assets/: a path
// that names no file shows as a missing picture or a silent sound in the game,
// and nothing else would notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/buff_stack.h"
#include "game/data/level_up_rewards/levelup_reward_category.h"
#include "support/build_paths.h"

namespace game {
namespace {

namespace fs = std::filesystem;
const fs::path SOURCE = test_support::SOURCE_DIR;
const fs::path ASSETS = SOURCE / "assets";

bool is_asset_path(const std::string& text) {
    static const std::regex pattern(R"(^[a-z0-9_]+(/[A-Za-z0-9_.\-]+)+\.(png|wav|ogg|ttf|otf)$)");
    return std::regex_match(text, pattern);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every string of a JSON document that looks like an asset path.
void collect_json(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_string()) {
        if (is_asset_path(value.get<std::string>())) out.insert(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& item : value) collect_json(item, out);
    }
}

std::set<std::string> missing(const std::set<std::string>& paths) {
    std::set<std::string> out;
    for (const auto& p : paths) {
        if (!fs::is_regular_file(ASSETS / p)) out.insert(p);
    }
    return out;
}

TEST(AssetPaths, EveryPathInTheCodeNamesAFile) {
    // String literals of the rules and the views; paths put together at run time come from content.
    static const std::regex literal(R"re("([a-z0-9_]+(?:/[A-Za-z0-9_.\-]+)+\.(?:png|wav|ogg|ttf|otf))")re");
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = read_file(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            paths.insert((*it)[1].str());
        }
    }
    // The scan must see the tables it is meant to cover.
    for (auto icon : LevelupRewardCategory::ICONS) EXPECT_TRUE(paths.count(std::string(icon))) << icon;
    EXPECT_TRUE(paths.count(std::string(BuffStack::FALLBACK_ICON)));
    EXPECT_EQ(missing(paths), std::set<std::string>{});
}

TEST(AssetPaths, EveryPathInTheContentNamesAFile) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE / "content")) {
        if (entry.path().extension() != ".json") continue;
        const auto document = nlohmann::json::parse(read_file(entry.path()), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << entry.path();
        collect_json(document, paths);
    }
    EXPECT_GT(paths.size(), 100u) << "the content names its heroes' pictures";
    EXPECT_EQ(missing(paths), std::set<std::string>{});
}

TEST(AssetPaths, WhatCountsAsAPath) {
    EXPECT_TRUE(is_asset_path("sprites/icons/armor.png"));
    EXPECT_TRUE(is_asset_path("sounds/battle/armor.wav"));
    EXPECT_FALSE(is_asset_path("armor.png"));
    EXPECT_FALSE(is_asset_path("sprites/icons/armor"));
    EXPECT_FALSE(is_asset_path("A sentence about sprites/icons/armor.png"));
}

}  // namespace
}  // namespace game
