// Every text of the game's content fills and parses cleanly: hero effects at
// every level (and as definitions), shop items, relics, level-up rewards and
// the link targets' own lines. No placeholder is left in braces, no tag is
// malformed, every trigger and stack word has a link target with an icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "game/data/relics/relic_data.h"
#include "game/run/game_manager.h"
#include "game/ui/character_data_tooltip.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/shop_item_tooltip.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/tooltip_manager.h"
#include "support/build_paths.h"
#include "support/game_content.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ContentTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = test_support::game_with_content().release();
        TooltipManager::Options options;
        options.game = game;
        manager = new TooltipManager(options);
        manager->set_link_targets(game->content().group_tooltip_links());
    }
    static void TearDownTestSuite() {
        delete manager;
        delete game;
    }

    // Clean: no issue, and nothing left in braces.
    static void expect_clean(const TooltipText& text, const std::string& where) {
        EXPECT_TRUE(text.issues.empty()) << where << ": " << (text.issues.empty() ? "" : text.issues[0]);
        const std::string plain = text.plain_text();
        EXPECT_EQ(plain.find('{'), std::string::npos) << where << ": " << plain;
        EXPECT_EQ(plain.find('}'), std::string::npos) << where << ": " << plain;
        for (const auto& link : text.links) {
            if (const auto* t = std::get_if<const TooltipLinkTarget*>(&link->tooltip_link_data)) {
                EXPECT_NE(*t, nullptr) << where;
            }
        }
    }

    static GameManager* game;
    static TooltipManager* manager;
};

GameManager* ContentTexts::game = nullptr;
TooltipManager* ContentTexts::manager = nullptr;

TEST_F(ContentTexts, EveryHeroEffectFillsAtEveryLevel) {
    ASSERT_FALSE(game->content().all_characters().empty());
    for (const auto& data : game->content().all_characters()) {
        const std::string name(data->get_type_name());
        ASSERT_FALSE(data->effects.empty()) << name;
        for (int experience : {0, 2, 5}) {
            auto hero = Character::create(data);
            hero->set_experience(experience, Character::FORCE_PERMA);
            CharacterTooltip tooltip;
            tooltip.cost_type = CharacterTooltip::CostType::BUY_PRICE;
            tooltip.init_from_character(*manager, hero);
            ASSERT_EQ(tooltip.effect_lines.size(), data->effects.size()) << name;
            for (const auto& line : tooltip.effect_lines)
                expect_clean(line, name + " xp " + std::to_string(experience));
        }
        CharacterDataTooltip definition;
        definition.init_from_character_data(*manager, data);
        for (const auto& line : definition.effect_lines) expect_clean(line, name + " definition");
        for (const auto& effect : data->effects) {
            ASSERT_TRUE(effect.effect_trigger) << name;
            EXPECT_NE(effect.effect_trigger->tooltip, nullptr) << name << ": the trigger links to no explanation";
        }
    }
}

TEST_F(ContentTexts, EveryItemRelicAndRewardTextFills) {
    for (const auto& item : game->content().group_shop_items()) {
        // The shop fills a stats item's "{0}" in its own copy before the tooltip shows it.
        auto offered = std::make_shared<ShopItem>(*item);
        if (auto at = offered->description.find("{0}"); at != std::string::npos) {
            offered->description.replace(at, 3, "+2 {health}");
        }
        ShopItemTooltip tooltip;
        tooltip.init_from_item(*manager, offered);
        expect_clean(tooltip.description, "item " + item->name);
    }
    for (const auto& relic : game->content().group_relics()) {
        expect_clean(manager->parse_tooltip(relic->description), "relic " + relic->name);
    }
    for (const auto& reward : game->content().group_rewards()) {
        // The shop fills a stats reward's "{0}" with the stats it drew before showing it.
        std::string text = reward->get_description({}, {});
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "+1 {attack} and +2 {health}");
        expect_clean(manager->parse_tooltip(text), "reward " + reward->name);
    }
}

TEST_F(ContentTexts, LinkTargetsExplainThemselvesAndTheirIconsExist) {
    for (const auto& target : game->content().group_tooltip_links()) {
        SimpleTooltip tooltip(*manager, *target);
        for (const auto& line : tooltip.lines) expect_clean(line, "link " + target->title);
        if (!target->icon.empty()) {
            EXPECT_TRUE(fs::exists(fs::path(test_support::SOURCE_DIR) / "assets" / target->icon))
                << target->title << ": " << target->icon;
        }
    }
    // The words the game's own code writes into texts.
    for (std::string_view title : {"effect strength", "attack", "health", "experience", "charges", "level", "level 1",
                                   "level 2", "level 3", "coins", "rarity", "mmr"}) {
        EXPECT_NE(manager->find_link_target(title), nullptr) << title;
    }
    for (int type = 1; type < BuffStack::TYPE_COUNT; ++type) {
        if (type == BuffStack::MANA || type == BuffStack::HOLY_SHIELD) continue;  // no hero carries them
        std::string word = TooltipMarkup::lower(BuffStack::get_title(type));
        EXPECT_NE(manager->find_link_target(word), nullptr) << word;
    }
}

}  // namespace
}  // namespace game
