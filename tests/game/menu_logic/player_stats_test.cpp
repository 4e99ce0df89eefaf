// The statistics screen's rules: counters and tiles per deck category, the
// average, the totals shown only under "All", and the detail views.

#include "game/menu_logic/player_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/player_profile.h"
#include "game/run/content_database.h"
#include "menu_fixture.h"

namespace game {
namespace {

using Mode = GameManager::GameMode;
using P = PlayerStats;

// Fills a profile with counts and checks what PlayerStats makes of them. Counts are kept per deck
// category, chosen by the game mode at the time of counting, and the filter later reads one
// category or adds them all up. The tests write their counts first, then call open(), pick a
// filter and read the counters, tiles and detail lines. The presenter records only that the screen
// was asked to show, open or close something.
struct RecordingPresenter : PlayerStatsPresenter {
    std::vector<std::string> calls;
    void show_stats() override { calls.push_back("stats"); }
    void open_detail() override { calls.push_back("open"); }
    void close_detail() override { calls.push_back("close"); }
};

class PlayerStatsTest : public ::testing::Test {
protected:
    // Counts in the record of a deck category, as a run of that category would.
    void count(Mode mode, std::string_view key, int64_t amount = 1) {
        // The mode decides which category's record the amount goes to, so it must be set before
        // each count. It stays set afterwards.
        g.game().game_mode = mode;
        g.profile.increase_player_stat(key, amount);
    }
    void bought(Mode mode, const CharacterData& hero, int64_t amount) {
        g.game().game_mode = mode;
        PlayerProfile::StatSubject subject;
        // A subject carries one pointer to what was bought; the amount is then kept per hero and
        // not as one plain number.
        subject.character = &hero;
        g.profile.increase_player_stat(PlayerProfile::BOUGHT_HEROS, subject, amount);
    }
    // The heroes' tile of a rarity.
    static int hero_tile(Rarity::Value rarity) { return rarity; }
    // Tiles lie in one row: a hero tile per rarity, an item tile per rarity, a single relic tile,
    // then a reward tile per rarity. With five rarities that is 5 + 5 + 1 + 5 = 16, with items
    // from 5, relics at 10 and rewards from 11.
    static constexpr int ITEM_TILE = Rarity::COUNT;
    static constexpr int RELIC_TILE = 2 * Rarity::COUNT;
    static constexpr int REWARD_TILE = RELIC_TILE + 1;

    test_support::MenuGame g;
    RecordingPresenter presenter;
    // Declared last, because its initializer uses the game and the presenter above.
    PlayerStats stats{g.context(), presenter};
};

TEST_F(PlayerStatsTest, ANewProfileShowsZeroAndEachTileItsFirstEntry) {
    stats.open();
    EXPECT_EQ(stats.filter(), P::Filter::ALL);
    for (int i = 0; i < P::COUNTERS; ++i) EXPECT_EQ(stats.counter(static_cast<P::Counter>(i)), 0) << i;
    EXPECT_EQ(stats.average_trophies(), 0);
    // The offsets used by these tests rest on this number, so a new kind of tile or rarity shows
    // up here first.
    ASSERT_EQ(stats.tiles().size(), 16u);
    const ContentDatabase& game = g.game().content();
    for (int r = 0; r < Rarity::COUNT; ++r) {
        const auto rarity = static_cast<Rarity::Value>(r);
        const P::Tile& heroes = stats.tiles()[static_cast<size_t>(hero_tile(rarity))];
        EXPECT_EQ(heroes.kind, P::Kind::HEROES);
        EXPECT_EQ(heroes.rarity, rarity);
        // Every hero of the rarity, in content order.
        const auto& content = game.all_characters_per_rarity().at(rarity);
        ASSERT_EQ(heroes.entries.size(), content.size()) << r;
        if (!content.empty()) {
            // With every amount at zero nothing ranks above anything else, so the first hero in
            // content order leads the tile.
            EXPECT_EQ(stats.top(hero_tile(rarity))->hero, content.front());
            EXPECT_EQ(stats.top(hero_tile(rarity))->amount, 0);
        }
    }
    // Summed over the rarities, the tiles must hold as many entries as the content has, so none is
    // lost or listed twice unnoticed.
    size_t items = 0, rewards = 0;
    for (int r = 0; r < Rarity::COUNT; ++r) {
        items += stats.tiles()[static_cast<size_t>(ITEM_TILE + r)].entries.size();
        rewards += stats.tiles()[static_cast<size_t>(REWARD_TILE + r)].entries.size();
    }
    EXPECT_EQ(items, game.group_shop_items().size());
    EXPECT_EQ(rewards, game.group_rewards().size());
    // Relics are not split by rarity; their one tile holds them all.
    EXPECT_EQ(stats.tiles()[RELIC_TILE].entries.size(), game.group_relics().size());
    // Every bar of a detail view is empty.
    stats.open_detail(hero_tile(Rarity::COMMON));
    for (const P::DetailLine& line : stats.detail_lines()) {
        EXPECT_EQ(line.value, 0);
        // The maximum is zero as well when nothing was bought, so whoever draws a bar from these
        // values has to allow for that.
        EXPECT_EQ(line.max_value, 0);
    }
}

TEST_F(PlayerStatsTest, TheFilterCountsOneCategoryAndAllAddsThemUp) {
    // The last hero is used on purpose: a tie goes to the first in content order, so this one can
    // lead its tile only through its amount.
    const auto& hero = g.game().content().all_characters().back();
    count(Mode::DEFAULT, PlayerProfile::RUNS_PLAYED, 3);
    count(Mode::CUSTOM, PlayerProfile::RUNS_PLAYED, 1);
    count(Mode::DEFAULT, PlayerProfile::TROPHIES_WON, 7);
    count(Mode::CUSTOM, PlayerProfile::TROPHIES_WON, 3);
    count(Mode::WEEKLY, PlayerProfile::FLAWLESS_RUNS, 2);
    bought(Mode::DEFAULT, *hero, 5);
    bought(Mode::WEEKLY, *hero, 2);
    // Rating and experience belong to the profile as a whole and not to a category, which is why
    // they are shown only under "All".
    g.profile.set_highest_elo(1234);
    g.profile.add_exp(40);
    stats.open();
    struct Case {
        int filter;
        int64_t runs, trophies, flawless, average, bought;
        bool totals;
    };
    // Columns are runs, trophies, flawless runs, average and heroes bought. The last row adds up
    // the others: 3 + 1 runs, 7 + 3 trophies, 5 + 2 heroes, and an average of 10 / 4.
    const Case cases[] = {
        {0, 3, 7, 0, 2, 5, false},  // 7 / 3 rounds to 2
        {1, 1, 3, 0, 3, 0, false},  // only the record of custom decks
        {2, 0, 0, 2, 0, 2, false},  // no runs: no average
        {3, 4, 10, 2, 3, 7, true},  // 2.5 rounds to 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        stats.select_filter(c.filter);
        EXPECT_EQ(stats.filter(), P::FILTERS[static_cast<size_t>(c.filter)]);
        EXPECT_EQ(stats.counter(P::RUNS_PLAYED), c.runs);
        EXPECT_EQ(stats.counter(P::TROPHIES_WON), c.trophies);
        EXPECT_EQ(stats.counter(P::FLAWLESS_RUNS), c.flawless);
        EXPECT_EQ(stats.average_trophies(), c.average);
        EXPECT_EQ(stats.shows_profile_totals(), c.totals);
        const P::Bought* top = stats.top(hero_tile(hero->rarity));
        ASSERT_NE(top, nullptr);
        // Without a purchase the leading hero is decided by content order, so only its amount of 0
        // can be expected.
        if (c.bought > 0) {
            EXPECT_EQ(top->hero, hero);
        }
        EXPECT_EQ(top->amount, c.bought);
    }
    EXPECT_EQ(stats.highest_elo(), 1234);
    EXPECT_EQ(stats.total_earned_exp(), 40);
    // A filter outside the list changes nothing.
    stats.select_filter(9);
    // The loop ended on the last filter, and index 9 must leave it there rather than read beyond
    // the list.
    EXPECT_EQ(stats.filter(), P::Filter::ALL);
}

TEST_F(PlayerStatsTest, EachTileOpensItsDetailWithItsGemTitleAndBars) {
    const auto& items = g.game().content().group_shop_items();
    ASSERT_FALSE(items.empty());
    const ShopItem& item = *items.front();
    g.game().game_mode = Mode::DEFAULT;
    PlayerProfile::StatSubject subject;
    subject.item = &item;
    // Four of one item and nothing else, so the expected bars further down can only come from this
    // purchase.
    g.profile.increase_player_stat(PlayerProfile::BOUGHT_ITEMS, subject, 4);
    stats.open();
    struct Case {
        int tile;
        Rarity::Value gem;
        const char* title;
    };
    // The relic tile mixes rarities and still needs one gem, so it uses the common one; the other
    // tiles show their own rarity.
    const Case cases[] = {
        {hero_tile(Rarity::EPIC), Rarity::EPIC, "Most Bought Hero"},
        {ITEM_TILE + Rarity::COMMON, Rarity::COMMON, "Most Bought Item"},
        {ITEM_TILE + Rarity::RARE, Rarity::RARE, "Bought Items"},
        {RELIC_TILE, Rarity::COMMON, "Bought Relics"},
        {REWARD_TILE + Rarity::LEGENDARY, Rarity::LEGENDARY, "Chosen Level Up Rewards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        stats.open_detail(c.tile);
        ASSERT_TRUE(stats.detail());
        EXPECT_EQ(stats.detail()->header_rarity, c.gem);
        EXPECT_EQ(stats.detail()->title, c.title);
        // Every entry gets a line, including those never bought.
        EXPECT_EQ(stats.detail_lines().size(), stats.tiles()[static_cast<size_t>(c.tile)].entries.size());
        // A second tile does not open over the first.
        stats.open_detail(c.tile == RELIC_TILE ? 0 : RELIC_TILE);
        // The other tile is always a different one, so an unchanged number proves that the second
        // call was ignored.
        EXPECT_EQ(stats.detail()->tile, c.tile);
        stats.close_detail();
        EXPECT_FALSE(stats.detail());
    }
    // The bought item leads its tile, and every bar of its view is measured against it.
    const int tile = ITEM_TILE + item.rarity;
    stats.open_detail(tile);
    const std::vector<P::DetailLine> lines = stats.detail_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().entry->item.get(), &item);
    EXPECT_EQ(lines.front().value, 4);
    EXPECT_EQ(lines.front().icon_size, P::OTHER_ICON_SIZE);
    // The longest bar sets the scale for all lines, so entries with an amount of 0 also carry a
    // maximum of 4.
    for (const auto& line : lines) EXPECT_EQ(line.max_value, 4);
    // A new filter closes the detail view.
    presenter.calls.clear();
    stats.select_filter(0);
    EXPECT_FALSE(stats.detail());
    // The list was cleared just before, so it holds only this change. The detail view closes
    // first, before the screen shows the new figures.
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"close", "stats"}));
}

}  // namespace
}  // namespace game
