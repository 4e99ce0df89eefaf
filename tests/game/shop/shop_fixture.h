#pragma once
// A run over the small test content, a shop over it with the headless
// presenter and the in-order replay, and helpers that read the saved run back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/stats_per_round.h"
#include "game/online/platform_manager.h"
#include "game/run/deck_manager.h"
#include "game/run/file_helper.h"
#include "game/run/game_action_environment.h"
#include "game/run/game_manager.h"
#include "game/run/run_replay_bookings.h"
#include "game/run/run_scenes.h"
#include "game/run/user_data.h"
#include "game/shop/headless_shop_presenter.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop.h"
#include "game/shop/shop_online.h"
#include "game/shop/shop_replay.h"
#include "game/shop/shop_statistics.h"
#include "support/release_files.h"
#include "support/run_content.h"
#include "support/temp_dir.h"

namespace game::shop_test {

class SceneLog : public RunScenes {
public:
    std::vector<std::string> calls;
    void go_to_shop() override { calls.push_back("shop"); }
    void go_to_battle() override { calls.push_back("battle"); }
    void go_to_main_menu() override { calls.push_back("main menu"); }
};

// Holds each replay until the test lets it end, as a screen does while it animates.
class HeldReplay : public ShopReplay {
public:
    void init_with(std::vector<Action> actions, Play play) override {
        _inner.init_with(std::move(actions), std::move(play));
    }
    bool has_actions_pending() const override { return _inner.has_actions_pending(); }
    void play(Done done) override { _held = std::move(done); }
    bool is_held() const { return static_cast<bool>(_held); }
    void release() {
        auto done = std::move(_held);
        _held = nullptr;
        _inner.play(std::move(done));
    }

private:
    InOrderReplay _inner;
    Done _held;
};

// Every hero of the test content gets an effect that never fires, as content heroes have one.
inline ContentSet shop_content() {
    ContentSet content = test_support::run_content();
    for (auto& data : content.characters) {
        auto hero = std::const_pointer_cast<CharacterData>(data);
        CharacterEffect effect;
        EffectTrigger trigger;
        trigger.trigger = EffectTrigger::INVALID;
        effect.effect_trigger = trigger;
        effect.base = CharacterEffectLevel();
        hero->effects = {effect};
    }
    return content;
}

// Counts what the shop reports taken, by name.
class CountingShopStatistics : public ShopStatistics {
public:
    void bought_hero(const CharacterData& hero) override { heroes.emplace_back(hero.get_type_name()); }
    void bought_item(const ShopItem& item) override { items.push_back(item.name); }
    void bought_reward(const LevelUpReward& reward) override { rewards.push_back(reward.name); }
    void bought_relic(const RelicData& relic) override { relics.push_back(relic.name); }
    std::vector<std::string> heroes, items, rewards, relics;
};

// A run on one folder; a second ShopRun on the same folder is a restart of the game.
struct ShopRun {
    // A player level whose opponents are not weakened.
    static constexpr int EXPERIENCED = 10;
    explicit ShopRun(const test_support::TempDir& dir, ContentSet content = shop_content(), BuildFeatures features = {})
        : files(test_support::release_file_options(dir)),
          user_data(files),
          manager(std::move(features), dir.path()),
          environment(manager, nullptr, stats),
          bookings(manager, nullptr) {
        manager.load_data(std::move(content));
        decks = std::make_unique<DeckManager>(manager, files, user_data);
        decks->load();
        manager.run().set_services({&files, decks.get(), &scenes, nullptr, nullptr});
    }

    // A shop over this run, replaying in order or with the held replay.
    std::unique_ptr<Shop> make_shop(bool held = false, bool tutorial_finished = true, bool debug_build = false) {
        presenter.log.clear();
        presenter.popups.clear();
        Shop::Services services{manager, random, presenter, held ? static_cast<ShopReplay&>(held_replay) : replay};
        services.environment = &environment;
        services.stats_per_round = &stats;
        services.files = &files;
        services.scenes = &scenes;
        services.online = shop_online;
        services.lobby = lobby;
        services.player_level = player_level;
        services.bookings = &bookings;
        services.statistics = &platform;
        services.shop_statistics = &taken;
        services.tutorial_finished = tutorial_finished;
        services.unspent_resources_warning = false;
        services.debug_build = debug_build;
        return std::make_unique<Shop>(services);
    }

    // The saved run as written.
    nlohmann::json saved() {
        auto loaded = files.load(Run::GAME_STATE_SAVE_PATH);
        EXPECT_TRUE(loaded.ok());
        return loaded.data;
    }

    FileHelper files;
    UserData user_data;
    GameManager manager;
    std::unique_ptr<DeckManager> decks;
    StatsPerRound stats;
    GameActionEnvironment environment;
    RunReplayBookings bookings;
    SceneLog scenes;
    HeadlessShopPresenter presenter;
    InOrderReplay replay;
    HeldReplay held_replay;
    OfflineShopOnline online;
    // What the next shop asks for its opponent and who plays it.
    ShopOnline* shop_online = &online;
    ShopLobby* lobby = nullptr;
    int player_level = ShopRun::EXPERIENCED;
    PlatformManager platform;
    CountingShopStatistics taken;
    engine::Random random{20260101};
};

inline std::shared_ptr<Character> make(GameManager& game, int type, int experience = 0) {
    auto hero = Character::create(game.content().get_character_data(type));
    if (experience > 0) hero->set_experience(experience, Character::FORCE_PERMA);
    return hero;
}

// The relic choice of a new round, answered with the lucky charm, which changes only later hero
// draws; nothing when no choice is open.
inline void take_lucky_charm(Shop& shop) {
    const auto& cards = shop.relics().current_relics();
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->type == Relics::HIGHER_RARITY) {
            shop.relics().relic_button_pressed(static_cast<int>(i));
            return;
        }
    }
}

// The level-up reward choice, answered with its first card (the test content's rewards do nothing).
inline void take_first_reward(Shop& shop) {
    ASSERT_TRUE(shop.level_up_rewards().is_open());
    shop.level_up_rewards().reward_button_pressed(0);
    ASSERT_FALSE(shop.level_up_rewards().is_open());
}

// A new run's shop with its offers taken away, ten coins and three free squad places.
class ClearedShop : public ::testing::Test {
public:
    // May be called again for a fresh shop: the old one goes before the run it reads.
    void SetUp() override {
        shop.reset();
        run = std::make_unique<ShopRun>(dir);
        run->manager.run().start_new_game();
        shop = run->make_shop();
        shop->enter();
        for (int i = 0; i < shop->shop_tile_count(); ++i) shop->reroll_shop_character(i, nullptr);
        counters().coins.set(10);
        counters().slots_total.set(3);
        counters().slots_used.set(0);
    }
    RunCounters& counters() { return run->manager.run().counters(); }
    // A hero put on a squad place, counted as used.
    std::shared_ptr<Character> place(GridPos pos, int type, int experience = 0) {
        auto hero = make(run->manager, type, experience);
        shop->get_squad_slot(pos).set_new_data(hero);
        counters().slots_used.change_by(1);
        return hero;
    }
    std::shared_ptr<Character> put_offer(int index, int type, int experience = 0) {
        auto hero = make(run->manager, type, experience);
        shop->reroll_shop_character(index, hero);
        return hero;
    }

    test_support::TempDir dir;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

inline Shop::SlotRef squad(GridPos pos) {
    return {ShopCharacterSlot::GAME_CHARACTER, Shop::squad_slot_index(pos)};
}
inline Shop::SlotRef offer(int index) {
    return {ShopCharacterSlot::SHOP_CHARACTER, index};
}
inline Shop::SlotRef target(ShopCharacterSlot::SlotType type) {
    return {type, 0};
}

// The type of each saved hero entry of a list (-1 for an empty one).
inline std::vector<int> saved_types(const nlohmann::json& list) {
    std::vector<int> types;
    for (const auto& entry : list)
        types.push_back(entry.is_object() && entry.contains("type") ? entry["type"].get<int>() : -1);
    return types;
}

}  // namespace game::shop_test
