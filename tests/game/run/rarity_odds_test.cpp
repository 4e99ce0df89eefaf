// Rarity odds by round, the weighted rarity draw, the lucky charm and the
// hero draw from a deck.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/log.h"
#include "game/run/game_manager.h"
#include "support/run_content.h"

namespace game {
namespace {

// Each test gets a freshly loaded game, so relics set on the run in one test don't reach the next.
// The deck is a copy of the first group deck, not a pointer into the content.
struct RarityOdds : ::testing::Test {
    RarityOdds() : game({}, "") {
        game.load_data(test_support::run_content());
        deck = *game.content().group_decks().front();
    }
    // The amount works as tenths of a chance: 0 never lifts a draw, 1 lifts about one in ten and
    // 10 lifts each one.
    Relic charm(int amount) const { return Relic{game.content().get_relic_data("Lucky Charm"), amount, 1}; }
    GameManager game;
    Deck deck;
};

TEST_F(RarityOdds, EveryRowSumsToOneAndLaterRoundsUseTheLastRow) {
    for (const auto& row : GameManager::RARITY_CHANCE_PER_ROUND) {
        EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0), 1.0, 1e-12);
    }
    EXPECT_EQ(GameManager::get_chances_for_round(9), (GameManager::RarityRow{0.1, 0.3, 0.35, 0.2, 0.05}));
    // The addresses are compared, so rounds past the end of the table must return the very same
    // row, not an equal copy.
    EXPECT_EQ(&GameManager::get_chances_for_round(20), &GameManager::get_chances_for_round(15));
    EXPECT_EQ(GameManager::get_chances_for_round(15), (GameManager::RarityRow{0.1, 0.15, 0.2, 0.25, 0.3}));
}

TEST_F(RarityOdds, TheRarityAboveTheRound) {
    // Two rounds share each step up to LEGENDARY, which starts at round 7 and is the ceiling from
    // there on.
    const std::vector<std::pair<int, Rarity::Value>> cases = {
        {1, Rarity::UNCOMMON},  {2, Rarity::UNCOMMON},  {3, Rarity::RARE},      {4, Rarity::RARE},
        {5, Rarity::EPIC},      {6, Rarity::EPIC},      {7, Rarity::LEGENDARY}, {8, Rarity::LEGENDARY},
        {9, Rarity::LEGENDARY}, {30, Rarity::LEGENDARY}};
    for (const auto& [round, rarity] : cases) EXPECT_EQ(GameManager::get_rarity_above_round(round), rarity) << round;
}

// The seeds are fixed, so a run gives the same counts each time. With 20000 draws the standard
// deviation of a share is at most about 0.0035, which leaves 0.015 more than four deviations wide.
TEST_F(RarityOdds, SeededHeroDrawsFollowTheRoundsOdds) {
    constexpr int DRAWS = 20000;
    for (int round : {1, 2, 3, 5, 7, 9, 12, 20}) {
        engine::Random random(1000 + static_cast<uint64_t>(round));
        std::array<int, Rarity::COUNT> seen{};
        for (int i = 0; i < DRAWS; ++i) {
            auto hero = game.get_random_character_for_round(round, deck, random);
            ASSERT_NE(hero, nullptr);
            ++seen[static_cast<size_t>(hero->rarity)];
        }
        const auto& row = GameManager::get_chances_for_round(round);
        for (size_t r = 0; r < seen.size(); ++r) {
            const double share = static_cast<double>(seen[r]) / DRAWS;
            EXPECT_NEAR(share, row[r], 0.015) << "round " << round << " rarity " << r;
            // The tolerance above would let up to 300 stray draws pass (0.015 of 20000), so a
            // rarity with zero odds is held to exactly none.
            if (row[r] == 0.0) {
                EXPECT_EQ(seen[r], 0) << "round " << round << " rarity " << r;
            }
        }
    }
}

TEST_F(RarityOdds, EachHeroOfTheRarityIsDrawnAlike) {
    engine::Random random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) ++seen[game.get_random_character_for_round(1, deck, random)->type];
    // The loop below visits just the types that were drawn, so a hero that never came up would go
    // unnoticed without this count. For 10000 draws over ten heroes the deviation is about 30, and
    // 150 is five times that.
    ASSERT_EQ(seen.size(), 10u);  // the ten commons, types 1 to 10
    for (const auto& [type, count] : seen) EXPECT_NEAR(count, 1000, 150) << type;
}

// Round 1 without a charm gives commons, so an uncommon hero here can come only from a lift.
TEST_F(RarityOdds, TheLuckyCharmLiftsAboutOneDrawInTenPerCount) {
    engine::Random random(99);
    const std::vector<Relic> owned = {charm(1)};
    int lifted = 0;
    for (int i = 0; i < 20000; ++i) {
        if (GameManager::draw_character_for_round(1, deck, owned, random)->rarity == Rarity::UNCOMMON) ++lifted;
    }
    EXPECT_NEAR(lifted / 20000.0, 0.10, 0.01);
}

TEST_F(RarityOdds, ALiftedDrawInRound4IsAlwaysRare) {
    engine::Random random(5);
    // An amount of 10 lifts each draw, so the result must be the rarity above round 4, whatever
    // that round's own odds are.
    const std::vector<Relic> owned = {charm(10)};
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(GameManager::draw_character_for_round(4, deck, owned, random)->rarity, Rarity::RARE);
    }
}

TEST_F(RarityOdds, OnlyTheFirstLuckyCharmCounts) {
    engine::Random random(5);
    // The Coupon is passed over because it is another relic, although its amount is 9. The search
    // then stops at the charm with amount 0. If amounts were added up, or the last charm taken,
    // the charm of 10 would lift every ask.
    const std::vector<Relic> first_empty = {Relic{game.content().get_relic_data("Coupon"), 9, 1}, charm(0), charm(10)};
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(GameManager::increase_rarity_from_lucky_charm_relic(first_empty, random));
    EXPECT_FALSE(GameManager::increase_rarity_from_lucky_charm_relic({}, random));
    // Every ask draws once, lifted or not: the same seed gives the same sequence.
    engine::Random a(11);
    engine::Random b(11);
    // The answer doesn't matter here, just how far the generator moves. One draw from 1 to 100 on
    // the twin generator must leave both at the same next number, or adding a charm would shift
    // later seeded draws by an unknown amount.
    GameManager::increase_rarity_from_lucky_charm_relic({charm(3)}, a);
    b.randi_range(1, 100);
    EXPECT_EQ(a.next(), b.next());
}

TEST_F(RarityOdds, TheRunsRelicsLiftItsDraws) {
    // The member function takes the relics from the run itself, while the static
    // draw_character_for_round is handed them by its caller.
    game.run().set_relics({charm(10)});
    engine::Random random(3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(game.get_random_character_for_round(6, deck, random)->rarity, Rarity::EPIC);
}

TEST_F(RarityOdds, ADeckWithoutTheDrawnRarityGivesNoHero) {
    Deck commons;
    commons.title = "Commons";
    // The first ten characters of the deck are its commons. The list is filled by hand, so the
    // grouping by rarity has to be brought up to date before a draw.
    commons.characters.assign(deck.characters.begin(), deck.characters.begin() + 10);
    commons.update_per_rarity();
    engine::Random random(1);
    engine::log::Capture capture;
    // Round 1 with a charm of 10 asks for an uncommon hero, rarity 1, which this deck lacks. The
    // draw gives null and logs it; it doesn't fall back to a common one.
    EXPECT_EQ(GameManager::draw_character_for_round(1, commons, {charm(10)}, random), nullptr);
    EXPECT_TRUE(capture.contains("Deck Commons holds no hero of rarity 1"));
}

TEST_F(RarityOdds, HeroesOfARarityComeFromAllContent) {
    auto epics = game.content().get_characters_from_rarity(Rarity::EPIC);
    // A list gathered from the decks would come up short, because type 60 can be found only in the
    // content as a whole.
    ASSERT_EQ(epics.size(), 11u);
    EXPECT_EQ(epics.front()->type, 31);
    EXPECT_EQ(epics.back()->type, 60);  // in no deck
}

}  // namespace
}  // namespace game
