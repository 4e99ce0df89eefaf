// The opponent built when the server has none, the worker thread that builds
// it, and the shop's item draw it rerolls with.
#include <gtest/gtest.h>

#include <set>

#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/run/enemy_squad_builder.h"
#include "game/run/game_manager.h"
#include "support/run_content.h"

namespace game {
namespace {

using Action = EnemySquadBuilder::CreationAction;

// Each test gets its own GameManager loaded with the run content. The deck is a copy of the first
// group deck, so that content must define at least one, because front() on an empty list is
// undefined.
struct EnemySquad : ::testing::Test {
    EnemySquad() : game({}, "") {
        game.load_data(test_support::run_content());
        deck = *game.content().group_decks().front();
    }
    // The game fills in everything that depends on the deck and content. The round and demo flag
    // are then overwritten, so the caller's values win whatever the game put there.
    EnemySquadBuilder::Inputs inputs(int round, bool demo = false) const {
        EnemySquadBuilder::Inputs in = game.enemy_squad_inputs(round, deck);
        in.rounds = round;
        in.demo = demo;
        return in;
    }
    GameManager game;
    Deck deck;
};

TEST(EnemySquadBudget, GrowsAsTenRPlusHalfOfRTimesRMinusOne) {
    // The table is written out by hand so that it checks the formula below independently: round 5
    // gives 50 + 5 * 4 / 2 = 60. Rounds start at one, hence the index r - 1.
    const std::vector<int> first_fifteen = {10, 21, 33, 46, 60, 75, 91, 108, 126, 145, 165, 186, 208, 231, 255};
    for (int r = 1; r <= 15; ++r) EXPECT_EQ(EnemySquadBuilder::budget_for_round(r), first_fifteen[r - 1]) << r;
    // One of r and r - 1 is even, so the integer division loses nothing; round 41 gives 410 + 820
    // = 1230.
    for (int r = 1; r <= 41; ++r) EXPECT_EQ(EnemySquadBuilder::budget_for_round(r), 10 * r + r * (r - 1) / 2) << r;
}

TEST(EnemySquadBudget, OfferCountsGrowAtRoundsFiveAndTen) {
    // The rounds sit on both sides of each step: 4 and 5 change both counts, while 9 and 10 change
    // only the heroes.
    const std::vector<std::tuple<int, int, int>> cases = {{1, 3, 1}, {4, 3, 1},  {5, 4, 2},
                                                          {9, 4, 2}, {10, 5, 2}, {20, 5, 2}};
    for (const auto& [rounds, heroes, items] : cases) {
        EXPECT_EQ(EnemySquadBuilder::hero_offer_count(rounds), heroes) << rounds;
        EXPECT_EQ(EnemySquadBuilder::item_offer_count(rounds), items) << rounds;
    }
}

TEST_F(EnemySquad, EverySquadIsAFairOpponentOnTheRightSide) {
    for (int round : {1, 2, 5, 10, 15, 25}) {
        for (uint64_t seed = 0; seed < 60; ++seed) {
            // The rounds are all below 977, so no two pairs of round and seed share a generator
            // seed. Seed 2 in round 5 gives 1959, for example.
            engine::Random random(seed * 977 + static_cast<uint64_t>(round));
            std::vector<Action> taken;
            const Squad squad = EnemySquadBuilder::create_squad_for_round(inputs(round), random, &taken);
            SCOPED_TRACE(testing::Message() << "round " << round << " seed " << seed);
            EXPECT_EQ(squad.player_name, "Quorvel");
            EXPECT_EQ(squad.game_round, round);
            EXPECT_EQ(squad.id, -1);
            EXPECT_EQ(squad.elo, -1);
            EXPECT_EQ(squad.player_id, -1);
            EXPECT_EQ(squad.external_provider, "zepl");
            EXPECT_EQ(squad.external_id, "0");
            ASSERT_FALSE(squad.chars.empty());
            // This stops the test before front() would read an empty list.
            ASSERT_FALSE(taken.empty());
            EXPECT_EQ(taken.front(), Action::BUY_RANDOM_CHAR);
            EXPECT_LE(squad.chars.size(), 9u);
            std::set<std::pair<int, int>> cells;
            for (const auto& hero : squad.chars) {
                EXPECT_FALSE(hero->is_left_side);
                EXPECT_TRUE(hero->is_on_grid());
                // insert() reports false for a cell that is already in the set, so two heroes on
                // one cell fail here.
                EXPECT_TRUE(cells.insert({hero->get_grid_pos().x, hero->get_grid_pos().y}).second);
                EXPECT_LE(hero->get_level(), 3);
                EXPECT_GE(hero->get_health(), hero->data->health);
            }
            // Each bought hero is one purchase; a slot is bought only when none is free, so at most one stays empty.
            const auto count = [&](Action a) { return static_cast<long>(std::count(taken.begin(), taken.end(), a)); };
            const long heroes = static_cast<long>(squad.chars.size());
            // A copy merged into an existing hero adds nobody to the squad, so this equality also
            // requires merges to be recorded as some other action.
            EXPECT_EQ(count(Action::BUY_RANDOM_CHAR), heroes);
            // Together the two bounds allow heroes - 1 or heroes slot purchases: a squad of four
            // needs three or four.
            EXPECT_GE(count(Action::BUY_SLOT) + 1, heroes);
            EXPECT_LE(count(Action::BUY_SLOT), heroes);
        }
    }
}

TEST_F(EnemySquad, LaterRoundsBuildStrongerSquadsAndMergeCopies) {
    long heroes_1 = 0, heroes_15 = 0, merges_15 = 0, items_15 = 0;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        // Two generators with the same seed start both builds from the same point. With a shared
        // one, the second build would depend on how many draws the first made.
        engine::Random a(seed), b(seed);
        std::vector<Action> taken;
        heroes_1 += static_cast<long>(EnemySquadBuilder::create_squad_for_round(inputs(1), a).chars.size());
        heroes_15 += static_cast<long>(EnemySquadBuilder::create_squad_for_round(inputs(15), b, &taken).chars.size());
        // Only the round 15 build fills this list, and it is new for each seed, so nothing is
        // counted twice.
        merges_15 += std::count(taken.begin(), taken.end(), Action::LEVEL_UP_CHAR);
        items_15 += std::count(taken.begin(), taken.end(), Action::BUY_ITEM);
    }
    // The totals run over 40 seeds, so one seed with a small late squad does not decide the
    // result.
    EXPECT_LT(heroes_1, heroes_15);
    EXPECT_GT(merges_15, 0);
    EXPECT_GT(items_15, 0);
}

TEST_F(EnemySquad, ADemoBuildNeverBuysItems) {
    for (uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random random(seed);
        std::vector<Action> taken;
        // Rounds 10 and 20 both offer two items, so at round 12 it is the demo flag that has to
        // keep the count at zero.
        EnemySquadBuilder::create_squad_for_round(inputs(12, true), random, &taken);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), Action::BUY_ITEM), 0) << seed;
    }
}

TEST_F(EnemySquad, TheSameSeedBuildsTheSameSquadOnTheWorkerThread) {
    for (int round : {1, 5, 15}) {
        engine::Random here(42);
        const Squad direct = EnemySquadBuilder::create_squad_for_round(inputs(round), here);
        // The job receives the plain seed, not the generator above, which the direct build has
        // already advanced.
        EnemySquadJob job(inputs(round), 42);
        while (!job.done()) std::this_thread::yield();
        const std::optional<Squad> built = job.take();
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(built->to_dict(), direct.to_dict()) << round;
        // The result is handed over once; a second take() gives an empty optional even though the
        // job is done.
        EXPECT_FALSE(job.take().has_value());
    }
}

// There are no expectations here: the test passes when every destructor returns. The job is local
// to the loop body, so it is destroyed straight after its construction.
TEST_F(EnemySquad, AJobLeftBeforeItEndsIsWaitedFor) {
    // Torn down at once, as a shop closed mid-build: the sanitizers see no race and no leak.
    for (uint64_t seed = 0; seed < 20; ++seed) EnemySquadJob job(inputs(15), seed);
}

TEST(ShopItemDrawText, StatsTextNamesOnlyTheSidesWithPoints) {
    // Only the joining word is translated. Other text passes through unchanged, and an empty
    // function leaves the English word in place.
    const auto german = [](std::string_view text) { return text == "and" ? std::string("und") : std::string(text); };
    EXPECT_EQ(ShopItemDraw::stats_text(4, 0, {}), "+4 {attack}");
    EXPECT_EQ(ShopItemDraw::stats_text(0, 4, {}), "+4 {health}");
    EXPECT_EQ(ShopItemDraw::stats_text(1, 3, {}), "+1 {attack} and +3 {health}");
    EXPECT_EQ(ShopItemDraw::stats_text(2, 1, german), "+2 {attack} und +1 {health}");
}

TEST(ShopItemDrawing, ABlankStatItemGetsTwoPlusItsRarityInPointsAndContentStaysBlank) {
    auto blank = std::make_shared<ShopItem>();
    blank->name = "Snack";
    // The rarity decides the points: a rare item must come out with 4 in total, so this rarity
    // adds 2 to the base of 2.
    blank->rarity = Rarity::RARE;
    blank->description = "Give a hero {0}.";
    blank->effect = test_support::stats_action(0, 0);
    // Only rare items: at round 20 every rarity is possible, and the damage item is absent here.
    const ShopItemDraw draw({blank});
    int drawn = 0;
    // A seed whose draw finds no item is skipped, so the loop ends after 20 items or 200 seeds,
    // whichever comes first.
    for (uint64_t seed = 0; seed < 200 && drawn < 20; ++seed) {
        engine::Random random(seed);
        auto item = draw.get_random_shop_item(20, random);
        if (!item) continue;
        ++drawn;
        // A cast to a reference throws std::bad_cast if the effect has another type, so the test
        // fails instead of reading through null.
        const auto& stats = dynamic_cast<const CharacterEffectActionChangeStats&>(*item->effect);
        EXPECT_EQ(stats.attack_modifier + stats.health_modifier, 4.0);
        EXPECT_EQ(item->description, "Give a hero " +
                                         ShopItemDraw::stats_text(static_cast<int>(stats.attack_modifier),
                                                                  static_cast<int>(stats.health_modifier), {}) +
                                         ".");
    }
    // Without this check, a draw that returned null for every seed would pass the loop unnoticed.
    EXPECT_GT(drawn, 0);
    // The draw shares the blank item through its pointer, so points and text must go into a copy.
    // Writing them here would leave nothing blank for the next draw.
    const auto& content = dynamic_cast<const CharacterEffectActionChangeStats&>(*blank->effect);
    EXPECT_EQ(content.attack_modifier, 0.0);
    EXPECT_EQ(content.health_modifier, 0.0);
    EXPECT_EQ(blank->description, "Give a hero {0}.");
}

TEST(ShopItemDrawing, TheDamageItemJoinsEveryDrawSoNoRarityComesBackEmpty) {
    auto knife = std::make_shared<ShopItem>();
    knife->name = "Throwing Knife";
    // No rarity is set on this item. It carries the DEAL_DAMAGE_1 path, and the loop expects it
    // for every seed.
    knife->content_path = std::string(ShopItemDraw::DEAL_DAMAGE_1);
    knife->effect = std::make_shared<CharacterEffectAction>();
    const ShopItemDraw draw({knife});
    for (uint64_t seed = 0; seed < 50; ++seed) {
        engine::Random random(seed);
        auto item = draw.get_random_shop_item(15, random);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name, "Throwing Knife");
        EXPECT_NE(item.get(), knife.get());
    }
    engine::Random random(1);
    // With no items at all there is nothing to fall back on, so callers must be ready for null.
    EXPECT_EQ(ShopItemDraw().get_random_shop_item(1, random), nullptr);
}

}  // namespace
}  // namespace game
