// The level-up reward choice: opened by a merge to level 2, drawn from its
// three pools, chosen with or without a target, rerolled, saved and restored
// with the run, and bounded where the content cannot fill an offer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_gain_free_character.h"
#include "game/data/actions/character_effect_action_gain_more_rewards.h"
#include "game/data/actions/character_effect_action_gain_slot.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_reroll_one.h"
#include "game/data/character_filter.h"
#include "game/shop/level_up_rewards_ui.h"
#include "shop_fixture.h"
#include "support/content_suite.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::ShopRun;
using test_support::TempDir;

// Levels heroes up in a real shop and checks the reward choice that follows, from the drawn offer
// to the reward taken, the saved run and the lock on the shop. Small builders make one reward for
// each pool, and open() starts a round 1 run over them. merge_to_level_2() then brings the panel
// up the way a player would, while some tests call show_rewards or write an offer straight into
// the run. Restart tests drop the shop, build a second run over the same directory and continue
// from the save. An open panel holds one lock on interaction, and the tests check that it is
// released once the choice ends.
constexpr int PAGE = 1;  // common

// With self set, the effect gets a new filter with is_self, replacing any filter it had; without
// it the effect's filter is left alone. A test that wants another filter must therefore set it
// after this call. The path is built from the name, so names have to differ within one content set
// for a saved reward to be found again.
std::shared_ptr<LevelUpReward> reward(std::string name, LevelupRewardCategory::Value category,
                                      std::shared_ptr<CharacterEffectAction> effect, bool self = true) {
    if (self) {
        auto filter = std::make_shared<CharacterFilter>();
        filter->is_self = true;
        effect->filter = filter;
    }
    auto r = std::make_shared<LevelUpReward>();
    r->name = name;
    r->category = category;
    // Only Training has a placeholder, which the offer fills in with the points it gives. The
    // others show their name as description, so a card's text can be compared directly.
    r->description = name == "Training" ? "Give a hero {0}." : name;
    r->content_path = "rewards/" + name + ".json";
    r->effect = std::move(effect);
    return r;
}

// Both modifiers at 0 leave the split open: when a common one is offered, two points are divided
// at random between attack and health. The offer therefore holds numbers that this record does
// not.
std::shared_ptr<LevelUpReward> training() {
    auto stats = std::make_shared<CharacterEffectActionChangeStats>();
    stats->attack_modifier = 0;
    stats->health_modifier = 0;
    return reward("Training", LevelupRewardCategory::STATS, stats);
}
// Built without a self filter, so pressing its card pays at once; no hero has to be picked.
std::shared_ptr<LevelUpReward> purse(int coins) {
    auto gain = std::make_shared<CharacterEffectActionCoinGain>();
    gain->amount_modifier = coins;
    return reward("Purse", LevelupRewardCategory::ECONOMY, gain, false);
}
// Has a self filter, so pressing its card does not give the armour yet: the choice stays open and
// waits for a squad hero. Tests use it wherever a waiting reward is needed.
std::shared_ptr<LevelUpReward> plating() {
    auto stack = std::make_shared<CharacterEffectActionChangeStack>();
    stack->buff_type = BuffStack::ARMOR;
    stack->amount_modifier = 2;
    return reward("Plating", LevelupRewardCategory::STACKS, stack);
}

// Experience for any hero; only a hero below its highest level can take it.
std::shared_ptr<LevelUpReward> experience_for_anyone() {
    // Having no filter, it is open to any hero in the squad, and whether it may be offered depends
    // on the whole squad rather than on the hero who levelled up.
    auto experience = std::make_shared<CharacterEffectActionIncreaseExperience>();
    experience->amount_modifier = 1;
    return reward("Lesson", LevelupRewardCategory::STATS, experience, false);
}

// The test content with one reward per pool, every one of them common.
ContentSet reward_content(std::vector<std::shared_ptr<const LevelUpReward>> rewards) {
    ContentSet content = shop_test::shop_content();
    content.rewards = std::move(rewards);
    return content;
}

// The shop uses the manager inside the run, and the run saves into the directory. Declared in the
// order dir, run, shop, they are destroyed the other way round.
class ShopRewardsTest : public ::testing::Test {
public:
    // The default records fill each of the three pools with exactly one reward, which makes the
    // offer predictable: one card from each, in pool order. Round 1 has no relic choice, so the
    // shop is free to use at once.
    void open(std::vector<std::shared_ptr<const LevelUpReward>> rewards = {training(), purse(3), plating()}) {
        shop.reset();
        run = std::make_unique<ShopRun>(dir, reward_content(std::move(rewards)));
        run->manager.run().start_new_game(1);
        shop = run->make_shop();
        shop->enter();
        // Slots and coins are set after entering the shop, so what the start of the turn pays does
        // not matter and each test begins with exactly 10 coins.
        run->manager.run().counters().slots_total.set(3);
        run->manager.run().counters().coins.set(10);
    }
    // A page at (0, 0) merged with an offered page: level 2, and the choice opens.
    std::shared_ptr<Character> merge_to_level_2() {
        // Experience 1 is one short of level 2, so a single further page is enough to cross it.
        auto hero = make(run->manager, PAGE, 1);
        shop->get_squad_slot({0, 0}).set_new_data(hero);
        // The hero is put on its slot directly instead of being bought, so the used-slot counter
        // is raised here to match.
        run->manager.run().counters().slots_used.change_by(1);
        // The random offer in tile 0 is replaced by a page. Without that the drop below could meet
        // a different hero and would not be a merge.
        shop->reroll_shop_character(0, make(run->manager, PAGE));
        EXPECT_EQ(shop->drop_data(shop_test::offer(0), shop_test::squad({0, 0})), Shop::DropResult::MERGED);
        EXPECT_EQ(hero->get_level(), 2);
        return hero;
    }
    LevelUpRewardsUI& rewards() { return shop->level_up_rewards(); }
    // The place of a reward depends on which pools had something to offer, so tests look it up by
    // name. The result is -1 when the reward is not in the offer.
    int index_of(std::string_view name) {
        for (size_t i = 0; i < rewards().current_rewards().size(); ++i)
            if (rewards().current_rewards()[i]->name == name) return static_cast<int>(i);
        return -1;
    }

    TempDir dir;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

TEST_F(ShopRewardsTest, ARewardChosenAfterAMergeToLevelTwo) {
    open();
    auto hero = merge_to_level_2();
    ASSERT_TRUE(rewards().is_open());
    EXPECT_EQ(rewards().current_character(), hero);
    // The open panel locks the rest of the shop; the same check after the reward was taken shows
    // the lock released.
    EXPECT_FALSE(run->manager.run().is_interaction_enabled());
    // One from each pool, in pool order, saved with the run.
    ASSERT_EQ(rewards().current_rewards().size(), 3u);
    // The pools come in the order stats, economy, stacks, whatever the order of the records in the
    // content.
    EXPECT_EQ(rewards().current_rewards()[0]->name, "Training");
    EXPECT_EQ(rewards().current_rewards()[1]->name, "Purse");
    EXPECT_EQ(rewards().current_rewards()[2]->name, "Plating");
    auto saved = run->saved();
    EXPECT_EQ(saved["rewards"].size(), 3u);
    // The save names the hero by its grid position, which is how a continued run finds it again.
    EXPECT_EQ(saved["rewards_character_pos"], "0,0");
    // A common random split: two points, and its text names what it gives.
    const auto* split =
        dynamic_cast<const CharacterEffectActionChangeStats*>(rewards().current_rewards()[0]->effect.get());
    ASSERT_NE(split, nullptr);
    // How the two points are divided is random, so only their sum is checked: 2 and 0, 1 and 1, or
    // 0 and 2 would all pass.
    EXPECT_EQ(split->attack_modifier + split->health_modifier, 2);
    EXPECT_EQ(rewards().current_rewards()[0]->description.find("{0}"), std::string::npos);
    ASSERT_TRUE(run->presenter.reward_panel.has_value());
    EXPECT_EQ(run->presenter.reward_panel->cards.size(), 3u);
    EXPECT_EQ(run->presenter.reward_panel->cards[2].description, "Plating");

    // The purse needs no target: three coins for the hero who levelled up, and the panel goes.
    const int coins = run->manager.run().counters().coins.get();
    ASSERT_TRUE(rewards().reward_button_pressed(1));
    EXPECT_FALSE(rewards().is_open());
    EXPECT_TRUE(run->manager.run().is_interaction_enabled());
    EXPECT_EQ(run->manager.run().counters().coins.get(), coins + 3);
    EXPECT_EQ(run->taken.rewards, std::vector<std::string>{"Purse"});
    saved = run->saved();
    EXPECT_TRUE(saved["rewards"].empty());
    // No waiting reward is saved as -1, since 0 is a valid index into the offer.
    EXPECT_EQ(saved["chosen_reward"], -1);
    EXPECT_FALSE(run->presenter.reward_panel.has_value());
}

// Saves the run at its most involved point, with one reroll used and a reward waiting for its
// target, and checks that each part comes back before the choice is finished.
TEST_F(ShopRewardsTest, ATargetChoiceComesBackAfterARestartAndRefusesAWrongHero) {
    open();
    merge_to_level_2();
    const int rerolls = 1;
    ASSERT_TRUE(rewards().reroll());
    // A copy of the offer's pointers: it keeps the rewards alive for comparison after the shop and
    // the run that made them are gone.
    const auto offered = rewards().current_rewards();
    ASSERT_TRUE(rewards().reward_button_pressed(index_of("Plating")));
    EXPECT_TRUE(rewards().choosing_character());
    // The index of the waiting reward is saved as soon as its card is pressed, so a restart does
    // not send the player back to the cards.
    EXPECT_EQ(run->saved()["chosen_reward"], index_of("Plating"));

    // The game restarts: the same offer, rerolls and waiting reward.
    shop.reset();
    // The content is built anew, so its records are different objects with equal paths. The checks
    // below compare numbers and texts instead of pointers.
    run = std::make_unique<ShopRun>(dir, reward_content({training(), purse(3), plating()}));
    run->manager.run().load_last_run();
    ASSERT_NE(run->manager.run().last_run(), nullptr);
    run->manager.run().continue_from_game_state(run->manager.run().last_run());
    shop = run->make_shop();
    shop->enter();
    ASSERT_TRUE(rewards().is_open());
    EXPECT_TRUE(rewards().choosing_character());
    EXPECT_EQ(rewards().rerolls(), rerolls);
    ASSERT_EQ(rewards().current_rewards().size(), offered.size());
    const auto* before = dynamic_cast<const CharacterEffectActionChangeStats*>(offered[0]->effect.get());
    const auto* after =
        dynamic_cast<const CharacterEffectActionChangeStats*>(rewards().current_rewards()[0]->effect.get());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // The content's own Training holds 0 and 0, so equal modifiers can only come from the save. A
    // split drawn again could differ from the one the player saw.
    EXPECT_EQ(after->attack_modifier, before->attack_modifier);
    EXPECT_EQ(after->health_modifier, before->health_modifier);
    EXPECT_EQ(rewards().current_rewards()[0]->description, offered[0]->description);
    EXPECT_EQ(run->presenter.reward_target, index_of("Plating"));

    // An empty slot does nothing; the restored hero takes the armour.
    EXPECT_FALSE(rewards().character_chosen(Shop::squad_slot_index({2, 2})));
    EXPECT_TRUE(rewards().is_open());
    // Fetched from the slot after the restart, because the continued run has its own hero object;
    // the one merged before belongs to the old run.
    auto restored = shop->get_squad_slot({0, 0}).character;
    ASSERT_NE(restored, nullptr);
    ASSERT_TRUE(rewards().character_chosen(Shop::squad_slot_index({0, 0})));
    EXPECT_EQ(restored->get_stack_amount(BuffStack::ARMOR), 2);
    EXPECT_TRUE(run->manager.run().is_interaction_enabled());
    EXPECT_TRUE(run->saved()["rewards"].empty());
}

// The number of rerolls used is part of the save. If it were counted only in the panel, leaving
// and continuing would give two more.
TEST_F(ShopRewardsTest, TwoRerollsAtMostAlsoAfterARestart) {
    open();
    merge_to_level_2();
    EXPECT_TRUE(rewards().reroll());
    EXPECT_TRUE(rewards().reroll());
    EXPECT_FALSE(rewards().can_reroll());
    // The third attempt is refused and does not count: the panel still shows 2.
    EXPECT_FALSE(rewards().reroll());
    EXPECT_EQ(run->presenter.reward_panel->rerolls, 2);
    shop.reset();
    run = std::make_unique<ShopRun>(dir, reward_content({training(), purse(3), plating()}));
    run->manager.run().load_last_run();
    run->manager.run().continue_from_game_state(run->manager.run().last_run());
    shop = run->make_shop();
    shop->enter();
    ASSERT_TRUE(rewards().is_open());
    EXPECT_FALSE(rewards().can_reroll());
}

// Ending the turn with the panel open gives no reward. The offer has to vanish from the run state
// too, or continuing would bring it back, and the lock must go with it.
TEST_F(ShopRewardsTest, EndingTheTurnLosesTheOfferAndFreesTheShop) {
    open();
    merge_to_level_2();
    shop->prepare_battle();
    EXPECT_FALSE(rewards().is_open());
    EXPECT_TRUE(run->manager.run().is_interaction_enabled());
    EXPECT_TRUE(run->manager.run().state()->rewards.empty());
}

// Three parts, each with its own run: a new level-up while cards are shown, one while a reward
// waits for its target, and a level-up with no possible reward.
TEST_F(ShopRewardsTest, AnOpenPanelHoldsOneBlockerAndShortPoolsOfferFewer) {
    // Only a purse: the stat and stack pools have nothing, so one card is offered.
    open({purse(2)});
    merge_to_level_2();
    ASSERT_TRUE(rewards().is_open());
    EXPECT_EQ(rewards().current_rewards().size(), 1u);
    // A second level-up while open replaces the hero and keeps the one blocker.
    auto second = make(run->manager, PAGE, 1);
    shop->get_squad_slot({1, 0}).set_new_data(second);
    // The second call finds the panel already open. If it took another lock, the single press
    // below would release only one and the shop would stay blocked.
    EXPECT_TRUE(rewards().show_rewards(second));
    EXPECT_EQ(rewards().current_character(), second);
    ASSERT_TRUE(rewards().reward_button_pressed(0));
    EXPECT_TRUE(run->manager.run().is_interaction_enabled());

    // A level-up while a reward waits for its target: a fresh offer, nothing waiting.
    open({plating()});
    merge_to_level_2();
    ASSERT_TRUE(rewards().reward_button_pressed(0));
    ASSERT_TRUE(rewards().choosing_character());
    auto third = make(run->manager, PAGE, 1);
    shop->get_squad_slot({2, 0}).set_new_data(third);
    // The armour chosen for the first hero is given up when the third arrives. The saved index
    // must return to -1, or a restart would wait for a target that belongs to an offer no longer
    // there.
    EXPECT_TRUE(rewards().show_rewards(third));
    EXPECT_FALSE(rewards().choosing_character());
    EXPECT_EQ(run->saved()["chosen_reward"], -1);

    // Nothing possible at all: no panel and no blocker.
    open({});
    merge_to_level_2();
    EXPECT_FALSE(rewards().is_open());
    EXPECT_TRUE(run->manager.run().is_interaction_enabled());
}

// Several level-ups come out of one replay. Each level crossed has to open an offer of its own, in
// the order the replay shows them and not in the order of the squad.
TEST_F(ShopRewardsTest, LevelUpsInAReplayOpenOneOfferPerLevelInReplayOrder) {
    open();
    // The first hero crosses two levels, the second one.
    auto first = make(run->manager, PAGE, 0);
    auto second = make(run->manager, PAGE, 1);
    first->is_left_side = second->is_left_side = true;
    shop->get_squad_slot({0, 0}).set_new_data(first);
    shop->get_squad_slot({1, 0}).set_new_data(second);
    run->manager.run().counters().slots_used.set(2);
    const auto squad = shop->get_current_characters();
    // Events address heroes by their index in the squad list, so the indices are looked up in that
    // list rather than assumed from the slots.
    const int a = static_cast<int>(std::find(squad.begin(), squad.end(), first) - squad.begin());
    const int b = static_cast<int>(std::find(squad.begin(), squad.end(), second) - squad.begin());
    // The replay shows the first hero's two levels, then the second hero's one, where slot order
    // puts the second hero first.
    ASSERT_LT(b, a);
    // Cleared so that the count below sees only the offers this replay opens.
    run->presenter.log.clear();
    // The second hero's event is listed first, yet its level-up is the last one shown. The two
    // orders differ on purpose: an offer opened in list order or slot order would leave the wrong
    // hero in the panel.
    shop->resolve_events(
        {Event(Event::INCREASE_EXPERIENCE, 1, b, b, b), Event(Event::INCREASE_EXPERIENCE, 5, a, a, a)});
    ASSERT_EQ(first->get_level(), 3);
    ASSERT_EQ(second->get_level(), 2);

    const auto offers = std::count_if(run->presenter.log.begin(), run->presenter.log.end(),
                                      [](const std::string& line) { return line.starts_with("rewards "); });
    EXPECT_EQ(offers, 3);
    // The panel was reused: the last level-up of the replay holds it, with the one blocker.
    ASSERT_TRUE(rewards().is_open());
    EXPECT_EQ(rewards().current_character(), second);
    EXPECT_EQ(run->saved()["rewards_character_pos"], "1,0");
    // Three offers were shown but a single press frees the shop, which proves that they shared one
    // lock.
    ASSERT_TRUE(rewards().reward_button_pressed(index_of("Purse")));
    EXPECT_FALSE(rewards().is_open());
    EXPECT_TRUE(run->manager.run().is_interaction_enabled());
}

TEST_F(ShopRewardsTest, ExperienceIsOfferedOnlyWhileAHeroCanStillLevelUp) {
    auto experience = experience_for_anyone();
    open({experience, purse(2)});
    // The only squad hero stands at its highest level.
    auto top = make(run->manager, PAGE, 5);
    shop->get_squad_slot({0, 0}).set_new_data(top);
    run->manager.run().counters().slots_used.set(1);
    // Opens the panel without a merge, since a hero at its highest level could not be merged to
    // bring it up.
    ASSERT_TRUE(rewards().show_rewards(top));
    EXPECT_EQ(index_of("Lesson"), -1);
    EXPECT_FALSE(rewards().is_reward_possible(*experience));
    ASSERT_TRUE(rewards().reward_button_pressed(index_of("Purse")));

    // A second hero below its highest level makes it possible again.
    shop->get_squad_slot({1, 0}).set_new_data(make(run->manager, PAGE, 1));
    run->manager.run().counters().slots_used.set(2);
    EXPECT_TRUE(rewards().is_reward_possible(*experience));
    ASSERT_TRUE(rewards().show_rewards(top));
    EXPECT_NE(index_of("Lesson"), -1);
}

// Each case writes an offer into the run that the normal draw would have refused, saves it and
// continues. Rewards no hero can take must go, and the waiting index must still point to the same
// reward or be cleared.
TEST_F(ShopRewardsTest, ASavedRewardThatNoHeroCanTakeIsDroppedOnContinuing) {
    struct Case {
        const char* what;
        std::vector<std::string> saved;  // the offer, by name
        int chosen;                      // index of the waiting reward
        std::vector<std::string> restored;
        bool choosing;
    };
    // In the second case the armour waits at index 1. Once the lesson before it is dropped it
    // stands at 0, so the index has to move along. In the first case the waiting reward itself is
    // dropped, so the purse is shown with nothing waiting.
    const std::vector<Case> cases = {
        {"the waiting experience goes, the purse stays to be chosen", {"Lesson", "Purse"}, 0, {"Purse"}, false},
        {"a waiting armour after a dropped experience keeps waiting", {"Lesson", "Plating"}, 1, {"Plating"}, true},
        {"nothing left: no panel", {"Lesson"}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::shared_ptr<const LevelUpReward>> content = {experience_for_anyone(), purse(2),
                                                                           plating()};
        open(content);
        // Every squad hero is at its highest level, as a run saved before experience was checked.
        auto top = make(run->manager, PAGE, 5);
        shop->get_squad_slot({0, 0}).set_new_data(top);
        run->manager.run().counters().slots_used.set(1);
        std::vector<std::shared_ptr<const LevelUpReward>> saved;
        // Follows the order of the names in the case, not that of the content, because the chosen
        // index refers to this order.
        for (const std::string& name : c.saved) {
            for (const auto& r : content)
                if (r->name == name) saved.push_back(r);
        }
        // Puts the offer straight into the run state and then has the shop save it, going round
        // the check that would keep the lesson out.
        run->manager.run().set_level_up_offer(saved, GridPos{0, 0}, c.chosen, 0);
        shop->update_game_state();
        ASSERT_EQ(run->saved()["rewards"].size(), c.saved.size());

        shop.reset();
        run = std::make_unique<ShopRun>(dir, reward_content(content));
        run->manager.run().load_last_run();
        ASSERT_NE(run->manager.run().last_run(), nullptr);
        run->manager.run().continue_from_game_state(run->manager.run().last_run());
        shop = run->make_shop();
        shop->enter();
        std::vector<std::string> names;
        for (const auto& r : rewards().current_rewards()) names.push_back(r->name);
        EXPECT_EQ(names, c.restored);
        EXPECT_EQ(rewards().is_open(), !c.restored.empty());
        EXPECT_EQ(rewards().choosing_character(), c.choosing);
        // The shop is locked exactly when a panel came back. With nothing left to choose there
        // would be no way to release a lock.
        EXPECT_EQ(run->manager.run().is_interaction_enabled(), c.restored.empty());
        // The lock is not saved again.
        EXPECT_EQ(run->saved()["rewards"].size(), c.restored.size());
        // Only the armour case still has a waiting reward, now at index 0; the other two save -1.
        EXPECT_EQ(run->saved()["chosen_reward"], c.choosing ? 0 : -1);
        if (c.choosing) {
            // A hero at its highest level can still take armour; only experience is closed to it.
            ASSERT_TRUE(rewards().character_chosen(Shop::squad_slot_index({0, 0})));
            EXPECT_TRUE(run->manager.run().is_interaction_enabled());
        } else if (!c.restored.empty()) {
            ASSERT_TRUE(rewards().reward_button_pressed(0));
            EXPECT_TRUE(run->manager.run().is_interaction_enabled());
        }
    }
}

// The economy pool holds the common economy rewards, followed in the full game by the full
// game's own, which a demo build never offers.
TEST_F(ShopRewardsTest, TheDemoOffersOnlyTheCommonEconomyRewards) {
    auto windfall = purse(8);
    windfall->name = "Windfall";
    // The folder in the path is what marks a reward as belonging to the full game. Apart from that
    // and its name and amount it is the same kind of reward as the common purse.
    windfall->content_path = std::string(LevelUpReward::FULL_GAME_FOLDER) + "/windfall.json";
    const auto common = purse(3);
    struct Case {
        const char* what;
        BuildFeatures features;
        std::vector<std::string> economy;
    };
    const Case cases[] = {{"the full game", {}, {"Purse", "Windfall"}}, {"a demo build", {"demo"}, {"Purse"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop.reset();
        // The full game's reward first among the records: the pool still puts it last.
        run = std::make_unique<ShopRun>(dir, reward_content({windfall, training(), common, plating()}), c.features);
        run->manager.run().start_new_game(1);
        shop = run->make_shop();
        shop->enter();
        run->manager.run().counters().slots_total.set(3);
        run->manager.run().counters().coins.set(10);
        merge_to_level_2();
        ASSERT_TRUE(rewards().is_open());
        std::vector<std::string> economy;
        // Looks at the whole economy pool. The offer draws just one card from it, so checking the
        // offer alone could miss the second reward or its order.
        for (const auto& r : rewards().economy_rewards()) economy.push_back(r->name);
        EXPECT_EQ(economy, c.economy);
    }
}

// The full game's economy rewards moved into a folder of their own: a run saved before names
// them in the common folder and still finds them.
TEST(FullGameRewards, ARunSavedBeforeTheirFolderStillFindsThem) {
    // Uses the game's real content, since the rule concerns rewards that exist there and the paths
    // older saves hold for them.
    const auto& content = test_support::game_content_set();
    std::shared_ptr<const LevelUpReward> moved;
    for (const auto& r : content.rewards)
        if (r->is_full_game_only()) moved = r;
    ASSERT_TRUE(moved) << "the game has full-game economy rewards";
    EXPECT_EQ(moved->category, LevelupRewardCategory::ECONOMY);
    TempDir dir;
    ShopRun run(dir, content);
    // Cuts off the folder and the slash after it, leaving the bare file name to be joined to the
    // old folder.
    const std::string file = moved->content_path.substr(LevelUpReward::FULL_GAME_FOLDER.size() + 1);
    EXPECT_EQ(run.manager.content().get_reward(moved->content_path), moved);
    EXPECT_EQ(run.manager.content().get_reward("rewards/economy/" + file), moved);
    // The lookup under the old folder must not answer for names that exist nowhere: an unknown
    // file gives null.
    EXPECT_EQ(run.manager.content().get_reward("rewards/economy/no_such_reward.json"), nullptr);
}

// Asks about single rewards with an offer already open, each case just inside or just outside one
// condition. The reward asked about need not be part of the content.
TEST_F(ShopRewardsTest, WhatMayBeOffered) {
    auto slot =
        reward("Slot", LevelupRewardCategory::ECONOMY, std::make_shared<CharacterEffectActionGainSlot>(), false);
    auto more =
        reward("More", LevelupRewardCategory::ECONOMY, std::make_shared<CharacterEffectActionGainMoreRewards>(), false);
    auto free_hero = reward("Free", LevelupRewardCategory::ECONOMY,
                            std::make_shared<CharacterEffectActionGainFreeCharacter>(), false);
    auto reroll_one =
        reward("Appraisal", LevelupRewardCategory::ECONOMY, std::make_shared<CharacterEffectActionRerollOne>(), false);
    auto lesson_action = std::make_shared<CharacterEffectActionIncreaseExperience>();
    auto lesson = reward("Lesson", LevelupRewardCategory::STATS, lesson_action);
    auto rare_only = std::make_shared<CharacterFilter>();
    rare_only->rarities = CharacterFilter::RARE;
    // Set after reward() was called, which had put a self filter on this action. The squad holds
    // only a common page, so a filter for rare heroes leaves nobody to take the experience.
    lesson_action->filter = rare_only;
    struct Case {
        const char* what;
        std::shared_ptr<LevelUpReward> reward;
        std::function<void(ShopRewardsTest&)> setup;
        bool possible;
    };
    // A reward may also be refused for repeating what is on offer: the purse of 1 differs in
    // amount from the offered purse of 2 but is the same kind of gain, and the armour is a
    // different object with the same stack type.
    const std::vector<Case> cases = {
        {"a slot below nine", slot, [](ShopRewardsTest&) {}, true},
        {"a slot at nine", slot, [](ShopRewardsTest& t) { t.run->manager.run().counters().slots_total.set(9); }, false},
        {"more rewards at three", more, [](ShopRewardsTest&) {}, true},
        {"more rewards at four", more, [](ShopRewardsTest& t) { t.run->manager.run().set_max_level_up_rewards(4); },
         false},
        {"a free hero with a slot free", free_hero, [](ShopRewardsTest&) {}, true},
        {"a free hero with every slot used", free_hero,
         [](ShopRewardsTest& t) { t.run->manager.run().counters().slots_used.set(3); }, false},
        {"a second purse", purse(1), [](ShopRewardsTest&) {}, false},
        {"a second armour of the same mask", plating(), [](ShopRewardsTest&) {}, false},
        {"experience nobody may take", lesson, [](ShopRewardsTest&) {}, false},
        {"a reroll with an unfrozen offer", reroll_one, [](ShopRewardsTest&) {}, true},
        {"a reroll with every offer frozen", reroll_one,
         [](ShopRewardsTest& t) {
             // One tile left unfrozen would be enough for the reroll to be possible, so all of
             // them are frozen.
             for (int i = 0; i < t.shop->shop_tile_count(); ++i) t.shop->freeze(i);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No stats record is given, so two cards are offered in each case, even where the limit
        // was raised to four. That leaves the raised limit itself as the reason for refusing more
        // rewards.
        open({purse(2), plating()});
        // The setup comes before the merge, so its counters and limits already hold when the offer
        // is drawn.
        c.setup(*this);
        merge_to_level_2();
        ASSERT_EQ(rewards().current_rewards().size(), 2u);
        EXPECT_EQ(rewards().is_reward_possible(*c.reward), c.possible);
    }
}

}  // namespace
}  // namespace game
