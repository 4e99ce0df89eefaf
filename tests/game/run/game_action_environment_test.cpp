// The game's answers to effect actions, over the fixture content: heroes
// DOC (uncommon), ELF_HUNTER and KNIGHT (common), WIZARD (rare); the deck
// "Starter" holds all four.
#include "game/run/game_action_environment.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "game/services.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::TempDir;
using Types = std::vector<CharacterData::Type>;

struct World {
    World() {
        Services::Options options;
        options.data_dir = data.path();
        options.content_dir = std::filesystem::path(test_support::FIXTURES_DIR) / "content";
        options.print = [](std::string_view) {};
        services = std::make_unique<Services>(tree, std::move(options));
        services->start();
    }
    GameManager& game() { return services->game_manager(); }
    GameActionEnvironment& env() { return services->action_environment(); }

    TempDir data;
    engine::SceneTree tree;
    std::unique_ptr<Services> services;
};

TEST(GameActionEnvironment, DefinitionsComeFromAllLoadedContent) {
    World w;
    EXPECT_EQ(w.env().get_character_data(CharacterData::WIZARD)->type, CharacterData::WIZARD);
    engine::log::Capture capture;
    // A type with no definition gives the first one loaded.
    EXPECT_EQ(w.env().get_character_data(CharacterData::DEVIL), w.game().content().all_characters().front());
    auto commons = w.env().get_characters_from_rarity(Rarity::COMMON);
    ASSERT_EQ(commons.size(), 2u);
    EXPECT_EQ(commons[0]->type, CharacterData::ELF_HUNTER);
    EXPECT_EQ(commons[1]->type, CharacterData::KNIGHT);
    EXPECT_TRUE(w.env().get_characters_from_rarity(Rarity::EPIC).empty());
}

TEST(GameActionEnvironment, TheDeckIsTheRunsCopyOnceARunIsInPlay) {
    World w;
    // Before any run: the deck service's active deck, in deck order.
    EXPECT_EQ(w.env().get_deck_characters(Rarity::COMMON), (Types{CharacterData::KNIGHT, CharacterData::ELF_HUNTER}));
    EXPECT_EQ(w.env().get_deck_characters(Rarity::RARE), Types{CharacterData::WIZARD});
    EXPECT_TRUE(w.env().get_deck_characters(Rarity::LEGENDARY).empty());

    w.game().run().start_new_game();
    Deck deck = *w.game().run().active_deck();
    std::erase_if(deck.characters, [](const auto& c) { return c->type == CharacterData::KNIGHT; });
    w.game().run().use_deck(deck);
    EXPECT_EQ(w.env().get_deck_characters(Rarity::COMMON), Types{CharacterData::ELF_HUNTER});
    // The deck service's own deck is untouched.
    EXPECT_EQ(w.services->deck_manager().active_deck()->characters.size(), 4u);
}

TEST(GameActionEnvironment, TheHeroOfTheRoundFollowsTheRoundsOddsInTheRunsDeck) {
    World w;
    w.game().run().start_new_game(1);
    std::set<CharacterData::Type> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        seen.insert(w.env().get_random_character_for_round(random));
    }
    // Round 1 offers only commons: both of the deck's, and nothing else.
    EXPECT_EQ(seen, (std::set<CharacterData::Type>{CharacterData::KNIGHT, CharacterData::ELF_HUNTER}));

    // Round 3 (80 % common, 20 % uncommon): a draw of the rarity, then a pick among the deck's heroes of it.
    w.game().run().counters().rounds.set(3);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        engine::Random same(seed);
        // The deck's commons are KNIGHT, ELF_HUNTER; its one uncommon DOC (a pick of one still draws).
        const bool common = same.randf_range(0.0, 1.0) <= 0.8;
        const int64_t index = common ? same.randi_range(0, 1) : same.randi_range(0, 0);
        const CharacterData::Type expected =
            common ? (index == 0 ? CharacterData::KNIGHT : CharacterData::ELF_HUNTER) : CharacterData::DOC;
        EXPECT_EQ(w.env().get_random_character_for_round(random), expected) << seed;
        EXPECT_EQ(random.next(), same.next()) << "draws in number, seed " << seed;
    }
}

TEST(GameActionEnvironment, NoHeroOfTheRoundWhenTheDeckHasNoneOfTheRarity) {
    World w;
    w.game().run().start_new_game(1);
    Deck deck = *w.game().run().active_deck();
    std::erase_if(deck.characters, [](const auto& c) { return c->rarity == Rarity::COMMON; });
    w.game().run().use_deck(deck);
    engine::log::Capture capture;
    engine::Random random(5);
    EXPECT_EQ(w.env().get_random_character_for_round(random), CharacterData::INVALID);
}

TEST(GameActionEnvironment, EmptySlotsAreTheRunsFreeSlotsAndNeverNegative) {
    World w;
    struct Case {
        int total, used, expected;
    };
    for (const Case& c : {Case{3, 1, 2}, Case{1, 1, 0}, Case{9, 0, 9}, Case{2, 4, 0}}) {
        w.game().run().counters().slots_total.set(c.total);
        w.game().run().counters().slots_used.set(c.used);
        EXPECT_EQ(w.env().get_empty_slots(), c.expected) << c.total << " " << c.used;
    }
}

TEST(GameActionEnvironment, AlliesKilledAreTheRoundsDeathsOfTheAskersSide) {
    World w;
    auto& stats = w.services->stats_per_round();
    stats.left_side_deaths = 3;
    stats.right_side_deaths = 1;
    EXPECT_EQ(w.env().get_allies_killed(true), 3);
    EXPECT_EQ(w.env().get_allies_killed(false), 1);
    // A continued run brings the player's count back; the other side's stays.
    GameState saved;
    saved.left_side_deaths = 5;
    stats.load(saved.left_side_deaths);
    EXPECT_EQ(w.env().get_allies_killed(true), 5);
    EXPECT_EQ(w.env().get_allies_killed(false), 1);
    stats.reset();
    EXPECT_EQ(w.env().get_allies_killed(true), 0);
    EXPECT_EQ(w.env().get_allies_killed(false), 0);
}

TEST(GameActionEnvironment, MoreRewardsRaiseTheRunsOfferAtOnceWithItsSound) {
    World w;
    int sounds = 0;
    auto connection = w.env().more_rewards_gained.connect([&] { ++sounds; });
    {
        engine::log::Capture capture;
        w.env().gain_more_rewards();  // no run: nothing to raise
    }
    EXPECT_EQ(sounds, 0);
    w.game().run().start_new_game();
    EXPECT_EQ(w.game().run().state()->max_level_up_rewards, 3);
    w.env().gain_more_rewards();
    EXPECT_EQ(w.game().run().state()->max_level_up_rewards, 4);
    // A second gain keeps the offer at four, so the saved run still reads back.
    w.env().gain_more_rewards();
    EXPECT_EQ(w.game().run().state()->max_level_up_rewards, 4);
    EXPECT_EQ(sounds, 2);
}

}  // namespace
}  // namespace game
