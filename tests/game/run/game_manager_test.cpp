// The content registry: fixed values by build, start-up, the tables and the
// look-ups over them.
#include "game/run/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/build_settings.h"
#include "support/build_paths.h"

namespace game {
namespace {

// The counts in the tests below, such as four heroes and four backgrounds, describe this folder;
// adding a content file to it means changing them as well.
const std::filesystem::path FIXTURE = std::filesystem::path(test_support::FIXTURES_DIR) / "content";

// The manager is held by pointer, so it keeps its address when the struct is handed to the caller.
struct Started {
    std::vector<std::string> lines;
    std::unique_ptr<GameManager> manager;
};

// Start-up runs to its end inside this call, so the lines are complete and the data is loaded, or
// deliberately left out, when it returns. Another content folder can be passed to see how a
// missing one is handled.
Started start(BuildFeatures features, const std::filesystem::path& content = FIXTURE) {
    Started s;
    s.manager = std::make_unique<GameManager>(std::move(features), content, ContentClasses::standard(),
                                              [&lines = s.lines](std::string_view line) { lines.emplace_back(line); });
    s.manager->start();
    return s;
}

TEST(GameManager, FixedValuesFollowTheBuild) {
    // None of the managers in this test is started: the limits and the version follow from the
    // feature list at construction.
    GameManager full({}, FIXTURE);
    EXPECT_EQ(full.MAX_WINS, 10);
    EXPECT_EQ(full.MAX_SURVIVAL_ROUNDS, 5);
    EXPECT_EQ(full.get_game_version(), 8);
    EXPECT_TRUE(full.is_full_game());
    EXPECT_TRUE(full.is_battle_statistics_enabled());
    EXPECT_EQ(full.get_game_version_string(), std::string(build_settings::VERSION_TEXT));

    // This feature lowers the wins of a run from 10 to 5 and leaves the survival rounds as they
    // are, so the two limits have to be looked up separately.
    GameManager fair({"vandrel"}, FIXTURE);
    EXPECT_EQ(fair.MAX_WINS, 5);
    EXPECT_EQ(fair.MAX_SURVIVAL_ROUNDS, 5);
    // Fixed at creation: neither can be assigned.
    static_assert(!std::is_assignable_v<decltype((fair.MAX_WINS)), int>);
    // The inner parentheses matter. They make decltype give the type of the expression, a
    // reference, so the constness is really tested; for a plain int member the version without
    // them would be int, which is not assignable either, and the check would pass for a changeable
    // value.
    static_assert(!std::is_assignable_v<decltype((fair.MAX_SURVIVAL_ROUNDS)), int>);

    GameManager demo({"demo"}, FIXTURE);
    EXPECT_EQ(demo.get_game_version(), 1008);
    EXPECT_FALSE(demo.is_full_game());
    EXPECT_FALSE(demo.is_battle_statistics_enabled());

    const std::string version(build_settings::VERSION_TEXT);
    // The features are passed as mobile, steam and come out as steam, mobile: the suffixes follow
    // an order of their own and not that of the list.
    EXPECT_EQ(GameManager({"mobile", "steam"}, FIXTURE).get_game_version_string(), version + "-steam-mobile");
    EXPECT_EQ(GameManager({"demo", "steam"}, FIXTURE).get_game_version_string(), version + "-steam-demo");
    // Six features give five suffixes, since web adds none to the text. The full order is steam,
    // demo, dev_server, vandrel, mobile.
    EXPECT_EQ(
        GameManager({"vandrel", "dev_server", "web", "mobile", "demo", "steam"}, FIXTURE).get_game_version_string(),
        version + "-steam-demo-dev_server-vandrel-mobile");

    EXPECT_EQ(GameManager::MAX_CHARACTERS_PER_GRID, 9);
    EXPECT_EQ(GameManager::GRID_SPACING.x, 192);
    EXPECT_EQ(GameManager::GAME_VERSION_DEMO, 1008);
}

TEST(GameManager, WithoutADisplayStartUpPrintsItsLineAndLoadsNothing) {
    auto s = start({"headless", "demo"});
    // Comparing the whole list also shows that exactly one line was printed.
    EXPECT_EQ(s.lines, std::vector<std::string>{std::string(build_settings::APP_NAME) + " - " +
                                                std::string(build_settings::VERSION_TEXT) + "-demo"});
    EXPECT_FALSE(s.manager->is_data_loaded());
    EXPECT_TRUE(s.manager->content().all_characters().empty());
    // With an empty table there is no first hero to fall back to, so a look-up gives null and a
    // caller in a run without a display has to expect that.
    EXPECT_EQ(s.manager->content().get_character_data(CharacterData::KNIGHT), nullptr);
}

TEST(GameManager, StartUpLoadsEveryGroupAndAnnouncesItOnceWithTheHeroesGrouped) {
    GameManager manager({}, FIXTURE, ContentClasses::standard(), [](std::string_view) {});
    int announced = 0;
    size_t commons_seen = 0;
    // The checks sit inside the listener because the moment matters: whoever hears the
    // announcement must already find the flag set and the heroes grouped. The count is kept aside
    // to be compared after the start.
    auto connection = manager.data_loaded.connect([&] {
        ++announced;
        EXPECT_TRUE(manager.is_data_loaded());
        commons_seen = manager.content().all_characters_per_rarity().at(Rarity::COMMON).size();
    });
    bool display_started = false;
    // The callback given to start runs before the content is read, so it cannot rely on any table
    // yet.
    manager.start([&] {
        display_started = true;
        EXPECT_FALSE(manager.is_data_loaded());
    });
    EXPECT_TRUE(display_started);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(commons_seen, 2u);
    EXPECT_TRUE(manager.content().issues().empty());

    ASSERT_EQ(manager.content().all_characters().size(), 4u);
    const auto& per_rarity = manager.content().all_characters_per_rarity();
    // There is an entry for each of the five rarities even when no hero has it. That is why at()
    // can be used for EPIC and LEGENDARY below without throwing. The sizes 2 + 1 + 1 add up to the
    // four heroes.
    ASSERT_EQ(per_rarity.size(), 5u);
    // Content order within a rarity: elf_hunter.json before knight.json.
    EXPECT_EQ(per_rarity.at(Rarity::COMMON)[0]->type, CharacterData::ELF_HUNTER);
    EXPECT_EQ(per_rarity.at(Rarity::COMMON)[1]->type, CharacterData::KNIGHT);
    EXPECT_EQ(per_rarity.at(Rarity::UNCOMMON).size(), 1u);
    EXPECT_EQ(per_rarity.at(Rarity::RARE).size(), 1u);
    EXPECT_TRUE(per_rarity.at(Rarity::EPIC).empty());
    EXPECT_TRUE(per_rarity.at(Rarity::LEGENDARY).empty());

    EXPECT_EQ(manager.content().group_relics().size(), 2u);
    EXPECT_EQ(manager.content().group_backgrounds().size(), 4u);
    EXPECT_EQ(manager.content().group_avatars().size(), 3u);
    EXPECT_EQ(manager.content().group_frames().size(), 3u);
    EXPECT_EQ(manager.content().group_name_colors().size(), 1u);
    EXPECT_EQ(manager.content().group_banner_flairs().size(), 1u);
    EXPECT_EQ(manager.content().group_tooltip_links().size(), 2u);
    EXPECT_EQ(manager.content().group_decks().size(), 1u);
}

TEST(GameManager, BrokenContentIsLoggedAndTheRestLoads) {
    // The capture has to exist before the start, because the message is logged while the content
    // is being loaded.
    engine::log::Capture capture;
    auto s = start({}, FIXTURE / "nowhere");
    // A missing folder does not stop the start-up: the data counts as loaded, with empty tables
    // and the five rarity groups in place, so code waiting for the data still goes on.
    EXPECT_TRUE(s.manager->is_data_loaded());
    EXPECT_TRUE(s.manager->content().all_characters().empty());
    EXPECT_EQ(s.manager->content().all_characters_per_rarity().size(), 5u);
    EXPECT_TRUE(capture.contains("content folder not found"));
    EXPECT_EQ(s.manager->content().get_character_data(CharacterData::KNIGHT), nullptr);
}

TEST(GameManager, CharacterLookUpFallsBackToTheFirstHero) {
    auto s = start({});
    EXPECT_EQ(s.manager->content().get_character_data(CharacterData::WIZARD)->name, "Wizard");
    // Created after the successful look-up, so the two warnings counted below belong to the two
    // misses.
    engine::log::Capture capture;
    // ANGEL has no definition, 500 is no type at all: both give the first hero.
    EXPECT_EQ(s.manager->content().get_character_data(CharacterData::ANGEL),
              s.manager->content().all_characters().front());
    // The first hero in content order is the one of type DOC, so this is the same record as in the
    // check above.
    EXPECT_EQ(s.manager->content().get_character_data(500)->type, CharacterData::DOC);
    EXPECT_EQ(capture.count(engine::log::Level::WARNING), 2u);
    EXPECT_EQ(s.manager->content().all_characters().size(), 4u);  // nothing was created
}

TEST(GameManager, NameLookUpsGiveNothingForUnknownNames) {
    auto s = start({});
    ASSERT_NE(s.manager->content().get_relic_data("Funding"), nullptr);
    EXPECT_EQ(s.manager->content().get_relic_data("Funding")->type, Relics::FUNDING);
    engine::log::Capture capture;
    // Names are compared exactly; a different first letter is enough to miss. Unlike the look-up
    // by hero type, this one has no fallback and gives null.
    EXPECT_EQ(s.manager->content().get_relic_data("funding"), nullptr);
    EXPECT_TRUE(capture.contains("No relic data found for name funding"));
    EXPECT_EQ(s.manager->content().get_shop_item("Potion", Rarity::COMMON), nullptr);
    EXPECT_TRUE(capture.contains("No shop item found for name Potion and rarity 0"));
    // A reward is looked up by its path among the loaded ones, so a path that leads to some other
    // file finds nothing.
    EXPECT_EQ(s.manager->content().get_reward("../last_run.save"), nullptr);
    // The misses above left the table as it was; a failed look-up does not add an empty record.
    EXPECT_EQ(s.manager->content().group_relics().size(), 2u);
}

TEST(GameManager, ShopItemsAndRewardsAreFoundByNameAndRarityOrByFile) {
    ContentSet content;
    // The price serves as a mark: the two potions share a name, so 1 or 4 tells which of them a
    // look-up returned.
    auto make_item = [](std::string name, Rarity::Value rarity, int price) {
        auto item = std::make_shared<ShopItem>();
        item->name = std::move(name);
        item->rarity = rarity;
        item->price = price;
        return item;
    };
    content.shop_items = {make_item("Potion", Rarity::COMMON, 1), make_item("Potion", Rarity::EPIC, 4),
                          make_item("Elixir", Rarity::EPIC, 5)};
    auto reward = std::make_shared<LevelUpReward>();
    reward->name = "Coins";
    reward->content_path = "rewards/economy/coins.json";
    content.rewards = {reward};
    GameManager manager({}, FIXTURE);
    // The tables are filled from the given set; start is not called here, so the fixture folder
    // plays no part in the results.
    manager.load_data(std::move(content));
    EXPECT_EQ(manager.content().get_shop_item("Potion", Rarity::EPIC)->price, 4);
    EXPECT_EQ(manager.content().get_shop_item("Potion", Rarity::COMMON)->price, 1);
    // The name exists, but only as an epic item. Both name and rarity have to match, and no other
    // rarity is offered instead.
    EXPECT_EQ(manager.content().get_shop_item("Elixir", Rarity::COMMON), nullptr);
    // The same pointer comes back, so the loaded record itself is kept and handed out.
    EXPECT_EQ(manager.content().get_reward("rewards/economy/coins.json"), reward);
}

TEST(GameManager, RandomBackgroundIsAnUnlockedArenaOtherThanRandom) {
    auto s = start({});
    GameManager& manager = *s.manager;
    std::set<std::string> at_level_0, at_level_5;
    // A single draw shows one arena. Over 200 seeds each permitted one has ample chance to turn
    // up, so the collected sets can be compared with the complete choice: two arenas at level 0,
    // and the snowy one added at level 5.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        auto scene = manager.content().get_background_scene(BackgroundData::RANDOM, 0, random);
        ASSERT_TRUE(scene.has_value());
        at_level_0.insert(*scene);
        scene = manager.content().get_background_scene(BackgroundData::RANDOM, 5, random);
        ASSERT_TRUE(scene.has_value());
        at_level_5.insert(*scene);
    }
    EXPECT_EQ(at_level_0, (std::set<std::string>{"scenes/backgrounds/dungeon", "scenes/backgrounds/space"}));
    EXPECT_EQ(at_level_5, (std::set<std::string>{"scenes/backgrounds/dungeon", "scenes/backgrounds/space",
                                                 "scenes/backgrounds/snowy"}));
    EXPECT_EQ(manager.content().group_backgrounds().size(), 4u);

    engine::Random random(7);
    // An arena asked for by its type is given at level 0 although it is still locked there; the
    // unlock level limits the random choice alone.
    EXPECT_EQ(manager.content().get_background_scene(BackgroundData::SNOWY, 0, random), "scenes/backgrounds/snowy");
    engine::log::Capture capture;
    // A type without a record gives an empty result and a log entry that names the type by its
    // number.
    EXPECT_EQ(manager.content().get_background_scene(BackgroundData::DESERT, 0, random), std::nullopt);
    EXPECT_TRUE(capture.contains("No background data found for name 5"));
}

TEST(GameManager, RandomBackgroundDrawsOnePerPlaceAndLeavesTheTableInContentOrder) {
    auto s = start({});
    const std::vector<std::shared_ptr<const BackgroundData>> content_order = s.manager->content().group_backgrounds();
    for (uint64_t seed : {42u, 43u, 44u}) {
        // Two generators with one seed: the first is used by the call under test, the second
        // replays by hand what that call is expected to do.
        engine::Random random(seed), expected(seed);
        std::vector<std::shared_ptr<const BackgroundData>> shuffled = content_order;
        expected.shuffle(shuffled);
        // The expected arena is the first in the shuffled copy that is not the random record
        // itself. Level 99 is passed below so that no unlock level gets in the way.
        const auto first_unlocked = std::find_if(shuffled.begin(), shuffled.end(),
                                                 [](const auto& b) { return b->type != BackgroundData::RANDOM; });
        ASSERT_NE(first_unlocked, shuffled.end());
        EXPECT_EQ(s.manager->content().get_background_scene(BackgroundData::RANDOM, 99, random),
                  (*first_unlocked)->background_scene);
        EXPECT_EQ(s.manager->content().group_backgrounds(), content_order) << "the content is never reordered";
        // Both generators must stand at the same point afterwards. One draw more or fewer inside
        // the call would shift every later number, and results replayed from a seed would no
        // longer agree.
        EXPECT_EQ(random.next(), expected.next());
    }
}

TEST(GameManager, RandomBackgroundWithNothingUnlockedTakesTheRandomRecord) {
    ContentSet content;
    auto random_record = std::make_shared<BackgroundData>();
    random_record->type = BackgroundData::RANDOM;
    random_record->background_scene = "scenes/random";
    auto locked = std::make_shared<BackgroundData>();
    // Unlocked at level 3 and asked for at level 0, so no arena is left to choose. The random
    // record then gives its own scene instead of an empty result.
    locked->unlock_level = 3;
    locked->background_scene = "scenes/locked";
    content.backgrounds = {random_record, locked};
    GameManager manager({}, FIXTURE);
    manager.load_data(std::move(content));
    engine::Random random(1);
    EXPECT_EQ(manager.content().get_background_scene(BackgroundData::RANDOM, 0, random), "scenes/random");
}

// The coroutine holds references, so the counter must outlive the task. The count goes up after
// the wait has ended normally, which makes it tell a resumed waiter from a cancelled one.
engine::Task<> wait_then_count(GameManager& manager, int& resumed) {
    co_await manager.wait_for_data();
    ++resumed;
}

TEST(GameManager, WaitForDataSuspendsUntilTheDataIsLoaded) {
    GameManager manager({}, FIXTURE, ContentClasses::standard(), [](std::string_view) {});
    engine::TaskList tasks;
    int resumed = 0;
    tasks.start(wait_then_count(manager, resumed));
    tasks.start(wait_then_count(manager, resumed));
    EXPECT_EQ(resumed, 0);
    // Both waiters are resumed before this call returns, with no further step to drive them, and
    // the finished tasks have left the list.
    manager.start();
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(tasks.size(), 0u);
    // Once loaded, waiting returns at once.
    tasks.start(wait_then_count(manager, resumed));
    // The third waiter ran to its end inside tasks.start: there was no second loading that could
    // have woken it.
    EXPECT_EQ(resumed, 3);
}

TEST(GameManager, AWaiterOfAServiceThatDiesIsCancelled) {
    engine::TaskList tasks;
    int resumed = 0;
    {
        // The manager is the shorter-lived one here: it dies at the end of the block while the
        // task list and the counter go on.
        GameManager manager({}, FIXTURE);
        tasks.start(wait_then_count(manager, resumed));
        EXPECT_EQ(tasks.size(), 1u);
    }
    // The waiter was not resumed, since it would have gone on with a reference to a manager that
    // no longer exists; its task is ended and leaves the list.
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(tasks.size(), 0u);
}

}  // namespace
}  // namespace game
