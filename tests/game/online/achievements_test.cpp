// The achievement table: ids, mobile ids, and which run outcomes and unlocks earn which achievements.
#include "game/online/achievements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/background_data.h"
#include "game/data/frame_data.h"

namespace game {
namespace {

using Ids = std::vector<std::string_view>;

TEST(Achievements, EveryIdIsTheConstantsNameAfterAchAndHasItsOwnMobileId) {
    // Sets drop duplicates, so a size equal to COUNT shows that no id occurs twice. The same is
    // done below for the mobile ids.
    std::set<std::string_view> ids(Achievements::ALL.begin(), Achievements::ALL.end());
    std::set<std::string_view> mobile;
    EXPECT_EQ(ids.size(), size_t(Achievements::COUNT));
    for (std::string_view id : Achievements::ALL) {
        EXPECT_EQ(id.substr(0, 4), "ACH_");
        const std::string_view google = Achievements::get_google_achievement_id(id);
        // An empty answer means the id has no mobile id. It is checked for each id because a
        // single empty entry would still count as unique in the set.
        EXPECT_FALSE(google.empty()) << id;
        mobile.insert(google);
    }
    EXPECT_EQ(mobile.size(), size_t(Achievements::COUNT));
    EXPECT_NE(Achievements::get_google_achievement_id(Achievements::WIN_RANKED_SURVIVAL),
              Achievements::get_google_achievement_id(Achievements::WIN_RANKED));
    // An unknown id gives an empty text rather than an error.
    EXPECT_EQ(Achievements::get_google_achievement_id("ACH_NOT_A_THING"), "");
    // The first and last entries pin both ends of the table's order.
    EXPECT_EQ(Achievements::ALL.front(), Achievements::FIRST_VICTORY);
    EXPECT_EQ(Achievements::ALL.back(), Achievements::FREEZE);
}

// A run won as plainly as possible: with many heroes, items and rarities
// bought and every slot, so that no way-of-winning achievement applies.
Achievements::BattleOutcome plain_win() {
    // Fields not set below keep their defaults, and the cases rely on that: the plain won run
    // earns nothing for ranked, perfect or bunnies.
    Achievements::BattleOutcome o;
    o.battle_won = true;
    o.run_won = true;
    o.bought_any_items = true;
    o.bought_legendary_heroes = true;
    o.bought_epic_or_legendary_heroes = true;
    // Nine is above each limit the cases try: seven slots, six heroes and three heroes.
    o.slots_total = 9;
    o.squad_size = 9;
    return o;
}

TEST(Achievements, RunOutcomesEarnExactlyTheirAchievements) {
    using A = Achievements;
    struct Case {
        const char* name;
        // Changes a plain win in place. A case that assigns `{}` first throws the plain win away
        // and starts from the defaults.
        std::function<void(A::BattleOutcome&)> make;
        // Compared as a vector, so the order of the achievements counts as well as their presence.
        Ids expected;
    };
    // The limits nest: three heroes earn both the six-hero and the three-hero achievement, while
    // six heroes earn only the first. A case therefore lists everything it earns, not just the
    // achievement it is about.
    const std::vector<Case> cases = {
        {"a lost battle", [](A::BattleOutcome& o) { o = {}; }, {}},
        {"a won battle mid-run",
         [](A::BattleOutcome& o) {
             o = {};
             o.battle_won = true;
             // Two heroes would be few enough for both squad achievements, but those need a won
             // run, so only the battle counts.
             o.squad_size = 2;
         },
         {A::FIRST_BATTLE_WON}},
        {"a plain won run", [](A::BattleOutcome&) {}, {A::FIRST_BATTLE_WON, A::FIRST_VICTORY}},
        {"won with three heroes",
         [](A::BattleOutcome& o) { o.squad_size = 3; },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::WIN_WITH_ONLY_6, A::WIN_WITH_ONLY_3}},
        {"won with six heroes",
         [](A::BattleOutcome& o) { o.squad_size = 6; },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::WIN_WITH_ONLY_6}},
        {"a perfect ranked run",
         [](A::BattleOutcome& o) {
             o.ranked = true;
             o.perfect = true;
         },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::WIN_RANKED, A::GET_PERFECT_RUN}},
        {"no items, seven slots",
         [](A::BattleOutcome& o) {
             o.bought_any_items = false;
             // Seven is the largest number of slots that still earns the limit achievement; the
             // next case shows that eight does not.
             o.slots_total = 7;
         },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::WIN_NO_ITEMS, A::WIN_WITH_SLOT_LIMIT}},
        {"eight slots is over the limit",
         [](A::BattleOutcome& o) { o.slots_total = 8; },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY}},
        {"epics but no legendaries",
         [](A::BattleOutcome& o) { o.bought_legendary_heroes = false; },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::WIN_NO_LEGENDARIES}},
        {"neither epics nor legendaries",
         [](A::BattleOutcome& o) {
             o.bought_legendary_heroes = false;
             // This flag is separate from the legendary one and has to be cleared too. With only
             // the legendary flag cleared, as in the case before, WIN_NO_EPICS is not earned.
             o.bought_epic_or_legendary_heroes = false;
         },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::WIN_NO_LEGENDARIES, A::WIN_NO_EPICS}},
        {"a bunny every round",
         [](A::BattleOutcome& o) { o.bunnies_every_round = true; },
         {A::FIRST_BATTLE_WON, A::FIRST_VICTORY, A::SPAWN_BUNNY}},
        {"a flawless ranked survival",
         [](A::BattleOutcome& o) {
             // The plain win sets `run_won`, so it is taken back here. With survival won instead,
             // `ranked` earns WIN_RANKED_SURVIVAL rather than WIN_RANKED, and FIRST_VICTORY stays
             // away.
             o.run_won = false;
             o.survival_won = true;
             o.ranked = true;
             o.flawless = true;
         },
         {A::FIRST_BATTLE_WON, A::WIN_SURVIVAL, A::WIN_RANKED_SURVIVAL, A::GET_FLAWLESS_RUN}},
        {"survival won with the last life lost",
         [](A::BattleOutcome& o) {
             // The survival win counts even though its last battle was lost; only FIRST_BATTLE_WON
             // drops out.
             o.battle_won = false;
             o.run_won = false;
             o.survival_won = true;
         },
         {A::WIN_SURVIVAL}},
        {"a lobby battle won with few heroes",
         [](A::BattleOutcome& o) {
             // `run_won` is still true from the plain win, so one hero and no items would
             // otherwise earn FIRST_VICTORY, WIN_NO_ITEMS and both squad achievements. A lobby
             // battle leaves only the one for the battle.
             o.custom_lobby = true;
             o.squad_size = 1;
             o.bought_any_items = false;
         },
         {A::FIRST_BATTLE_WON}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh plain win, so no change leaks into the next.
        A::BattleOutcome outcome = plain_win();
        c.make(outcome);
        EXPECT_EQ(A::for_battle(outcome), c.expected) << c.name;
    }
}

TEST(Achievements, UnlocksAfterARunEarnTheirAchievements) {
    using A = Achievements;
    // The frame is filled in while it can still be changed and handed out as a pointer to const,
    // the type the list below holds.
    auto frame = [](FrameData::Type type, int elo) {
        auto f = std::make_shared<FrameData>();
        f->type = type;
        f->unlock_elo = elo;
        return std::shared_ptr<const FrameData>(f);
    };
    auto arena = [](BackgroundData::Type type, int level) {
        auto b = std::make_shared<BackgroundData>();
        b->type = type;
        b->unlock_level = level;
        return std::shared_ptr<const BackgroundData>(b);
    };
    // COLLECT_FRAMES hangs on the knight's rating of 300; reaching the gold frame at 100 earns
    // nothing.
    const std::vector<std::shared_ptr<const FrameData>> frames{frame(FrameData::BRONZE, 0), frame(FrameData::GOLD, 100),
                                                               frame(FrameData::KNIGHT, 300)};
    // COLLECT_ARENAS hangs on the reef's level of 8.
    const std::vector<std::shared_ptr<const BackgroundData>> arenas{
        arena(BackgroundData::DUNGEON, 0), arena(BackgroundData::CORAL_REEF, 8), arena(BackgroundData::SNOWY, 12)};
    struct Case {
        const char* name;
        // In order: whether this is a full build, the level before and after the run, and the
        // rating before and after it.
        A::UnlockProgress progress;
        Ids expected;
    };
    // An unlock is earned only by the run that crosses its threshold. Level 6 to 7 reaches 7 and
    // earns UNLOCK_DECKS, while 8 to 9 starts past it and earns nothing. One run can cross
    // several: 6 to 12 passes the thresholds of all three level achievements. Ratings work alike,
    // so 250 to 320 crosses 300 but 400 to 450 does not. The demo case crosses everything and
    // still earns nothing.
    const std::vector<Case> cases = {
        {"nothing changed", {true, 4, 4, 0, 0}, {}},
        {"level 6 to 7", {true, 6, 7, 0, 0}, {A::UNLOCK_DECKS}},
        {"already past 7", {true, 8, 9, 0, 0}, {}},
        {"level 6 to 12", {true, 6, 12, 0, 0}, {A::COLLECT_ARENAS, A::UNLOCK_DECKS, A::UNLOCK_RANKED}},
        {"the reef's level reached", {true, 7, 8, 0, 0}, {A::COLLECT_ARENAS}},
        {"a new frame below the knight's rating", {true, 1, 1, 50, 150}, {}},
        {"the knight's rating reached", {true, 1, 1, 250, 320}, {A::COLLECT_FRAMES}},
        {"above the knight with no new frame", {true, 1, 1, 400, 450}, {}},
        {"a demo build", {false, 6, 12, 0, 400}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(A::for_unlocks(c.progress, frames, arenas), c.expected) << c.name;
}

TEST(Achievements, CountsEarnAtTheirThresholds) {
    // Each pair holds the last count that is too small and the first that earns, so a threshold
    // moved by one in either direction fails.
    EXPECT_FALSE(Achievements::earns_freeze(34));
    EXPECT_TRUE(Achievements::earns_freeze(35));
    EXPECT_FALSE(Achievements::earns_generate_coin(74));
    EXPECT_TRUE(Achievements::earns_generate_coin(75));
    EXPECT_FALSE(Achievements::earns_thorns_damage(39));
    EXPECT_TRUE(Achievements::earns_thorns_damage(40));
    EXPECT_FALSE(Achievements::earns_poison_overload(99));
    EXPECT_TRUE(Achievements::earns_poison_overload(100));
}

}  // namespace
}  // namespace game
