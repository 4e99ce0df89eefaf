// The committed hero sprites: every hero type has a sheet per level that the sprite
// sheet loader reads, with the animations the hero visuals play, and a head that the
// head icon crop finds.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/media/sprite_sheet.h"
#include "game/data/character_data.h"
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using game::CharacterData;

std::string folder_of(std::string_view type_name) {
    std::string s(type_name);
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(test_support::SOURCE_DIR) + "/assets/sprites/characters/" + s;
}

std::string sheet_path(std::string_view type_name, int level) {
    return folder_of(type_name) + "/level_" + std::to_string(level) + ".png";
}

engine::Image frame_of(const engine::SpriteSheet& sheet, const std::string& animation, size_t index) {
    const auto* anim = sheet.find(animation);
    if (anim == nullptr || index >= anim->frames.size()) return {};
    return sheet.image().get_region(anim->frames[index]);
}

int opaque_pixels(const engine::Image& img, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x <= x1; ++x) n += img.get_pixel(x, y).a > 127 ? 1 : 0;
    return n;
}

int differing_pixels(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.get_pixel(x, y) == b.get_pixel(x, y) ? 0 : 1;
    return n;
}

std::vector<int> hero_types() {
    std::vector<int> types;
    for (int t = 1; t < CharacterData::TYPE_COUNT; ++t) types.push_back(t);
    return types;
}

TEST(HeroSprites, EveryHeroTypeHasIdleAndRunAtEveryLevel) {
    for (int t : hero_types()) {
        std::string_view name = CharacterData::type_name(t);
        ASSERT_FALSE(name.empty()) << t;
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(level));
            auto sheet = engine::SpriteSheet::load(sheet_path(name, level));
            ASSERT_TRUE(sheet.has_value());
            const auto* idle = sheet->find("idle");
            const auto* run = sheet->find("run");
            ASSERT_NE(idle, nullptr);
            ASSERT_NE(run, nullptr);
            EXPECT_GE(idle->frames.size(), 2u);
            EXPECT_GE(run->frames.size(), 4u);
            EXPECT_TRUE(idle->loop);
            EXPECT_TRUE(run->loop);
            for (const auto* anim : {idle, run})
                for (const auto& r : anim->frames) {
                    EXPECT_EQ(r.w, 32);
                    EXPECT_EQ(r.h, 32);
                }
            // Animations move: consecutive frames differ.
            for (const auto* anim : {idle, run})
                for (size_t i = 1; i < anim->frames.size(); ++i)
                    EXPECT_GT(differing_pixels(frame_of(*sheet, anim->name, i - 1), frame_of(*sheet, anim->name, i)), 0)
                        << anim->name << " frame " << i;
            // Feet on the bottom rows: the figure reaches the last few rows of its cell.
            engine::RectI used = frame_of(*sheet, "idle", 0).get_used_rect();
            ASSERT_FALSE(used.empty());
            EXPECT_GE(used.y + used.h, 24);
        }
    }
}

TEST(HeroSprites, NoSheetsForUnknownHeroTypes) {
    for (const auto& entry :
         fs::directory_iterator(std::string(test_support::SOURCE_DIR) + "/assets/sprites/characters")) {
        if (!entry.is_directory()) continue;
        std::string upper = entry.path().filename().string();
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(CharacterData::type_from_name(upper).has_value()) << upper;
    }
}

TEST(HeroSprites, HeadIconFindsAHeadOnEveryHero) {
    // The crop is centred on the top row of the figure; a head fills a good part of it on
    // both sides of the centre (a crop that caught a stray pixel or a raised weapon would not).
    for (int t : hero_types()) {
        std::string_view name = CharacterData::type_name(t);
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(level));
            auto sheet = engine::SpriteSheet::load(sheet_path(name, level));
            ASSERT_TRUE(sheet.has_value());
            CharacterData::HeadIcon head = CharacterData::make_head_icon(frame_of(*sheet, "idle", 0));
            EXPECT_GE(opaque_pixels(head.base, 0, 11), 35);
            EXPECT_GE(opaque_pixels(head.base, 1, 5), 10);
            EXPECT_GE(opaque_pixels(head.base, 6, 10), 10);
        }
    }
}

TEST(HeroSprites, HeroesAreDistinctAndGrowStrongerWithLevel) {
    std::vector<std::pair<std::string, engine::Image>> icons;
    for (int t : hero_types()) {
        std::string_view name = CharacterData::type_name(t);
        auto l1 = engine::SpriteSheet::load(sheet_path(name, 1));
        auto l2 = engine::SpriteSheet::load(sheet_path(name, 2));
        auto l3 = engine::SpriteSheet::load(sheet_path(name, 3));
        ASSERT_TRUE(l1 && l2 && l3) << name;
        engine::Image a = frame_of(*l1, "idle", 0), b = frame_of(*l2, "idle", 0), c = frame_of(*l3, "idle", 0);
        // Each level changes the look by more than a few stray pixels.
        EXPECT_GE(differing_pixels(a, b), 8) << name << " level 2";
        EXPECT_GE(differing_pixels(b, c), 8) << name << " level 3";
        icons.emplace_back(std::string(name), a);
    }
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GE(differing_pixels(icons[i].second, icons[j].second), 40)
                << icons[i].first << " and " << icons[j].first << " look alike";
}

}  // namespace
