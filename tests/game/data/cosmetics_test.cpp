// Small behaviours of the cosmetics and item records.
#include <gtest/gtest.h>

#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/data/shop_items/shop_item.h"

namespace game {
namespace {

// Checks the default type of each record and the number of one member per enumeration, so a member
// inserted ahead of DEFAULT, SNOWY or KNIGHT shifts its number and fails here.
TEST(Cosmetics, TypeNamesAndFixedNumbers) {
    AvatarData avatar;
    EXPECT_EQ(avatar.get_type_name(), "PLATFORM");
    avatar.type = AvatarData::LIZARD;
    EXPECT_EQ(avatar.get_type_name(), "LIZARD");
    EXPECT_EQ(static_cast<int>(AvatarData::DEFAULT), 2);
    BackgroundData background;
    EXPECT_EQ(background.get_type_name(), "DUNGEON");
    EXPECT_EQ(static_cast<int>(BackgroundData::SNOWY), 7);
    FrameData frame;
    EXPECT_EQ(frame.get_type_name(), "BRONZE");
    EXPECT_EQ(frame.unlock_elo, 0);
    EXPECT_EQ(static_cast<int>(FrameData::KNIGHT), 8);
}

// Only the placeholder is replaced; the text around it, such as the colour tags, is kept.
TEST(Cosmetics, NameColourPutsTheNameInPlaceOfItsPlaceholder) {
    NameColorData plain;
    plain.display_text = "%s";
    EXPECT_EQ(plain.format_name("Ada"), "Ada");
    NameColorData red;
    red.display_text = "[color=red]%s[/color]";
    // A name is never read as a format: "%s" or "%d" in it stay as they are.
    EXPECT_EQ(red.format_name("%d%s"), "[color=red]%d%s[/color]");
}

// Each threshold is asked at one below and at the exact value, which must pass: 2 fails and 3
// passes for an unlock level of 3. The argument is a level for avatars and backgrounds but a
// rating for frames.
TEST(Cosmetics, AvailabilityFollowsThePlayersLevelOrHighestRating) {
    AvatarData platform;
    // Set to 5 so that passing at level 0 can only come from the type, which is still the default
    // PLATFORM.
    platform.unlock_level = 5;
    EXPECT_TRUE(platform.is_available(0));  // the platform's picture is always there
    AvatarData doc;
    doc.type = AvatarData::DOC;
    doc.unlock_level = 3;
    EXPECT_FALSE(doc.is_available(2));
    EXPECT_TRUE(doc.is_available(3));
    BackgroundData space;
    space.type = BackgroundData::SPACE;
    space.unlock_level = 4;
    EXPECT_FALSE(space.is_available(3));
    EXPECT_TRUE(space.is_available(4));
    FrameData frame;
    EXPECT_TRUE(frame.is_available(0));  // unlock rating 0: from the start
    frame.unlock_elo = 1200;
    EXPECT_FALSE(frame.is_available(1199));
    EXPECT_TRUE(frame.is_available(1200));
}

TEST(ShopItem, PriceAfterDiscountIsNeverBelowZero) {
    ShopItem item;
    EXPECT_EQ(item.get_prize(), 1);
    item.price = 2;
    item.discount = 1;
    EXPECT_EQ(item.get_prize(), 1);
    // 2 - 3 would be -1, and the result stops at 0.
    item.discount = 3;
    EXPECT_EQ(item.get_prize(), 0);
    EXPECT_FALSE(item.is_frozen);
    EXPECT_EQ(item.category, LevelupRewardCategory::STATS);
    EXPECT_EQ(item.rarity, Rarity::COMMON);
}

}  // namespace
}  // namespace game
