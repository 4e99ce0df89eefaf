// The shop screen's replays through the action player on the real figures
// offscreen: a purchase that sets off an ally, a merge that levels up, an
// item, and the start of a turn with relics. At the end of every replay each
// standing hero's figure shows what the rules made of the hero, and every
// gain is booked once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/golden.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/character_filter.h"
#include "game/shop/shop_items.h"
#include "game/shop/views/shop_scene.h"
#include "shop_scene_fixture.h"
#include "support/run_state.h"

namespace game::shop_scene_test {
namespace {

class ShopReplayTest : public ShopSceneTest {
protected:
    std::shared_ptr<Character> in_squad(int type, GridPos pos, int experience = 0) {
        auto hero = Character::create(game().content().get_character_data(type));
        if (experience > 0) hero->set_experience(experience, Character::FORCE_PERMA);
        hero->set_grid_pos(pos, Character::FORCE_PERMA);
        test_support::add_active_character(game().run(), hero);
        game().run().counters().slots_used.change_by(1);
        return hero;
    }
    ShopSlotView& place_of(GridPos pos) { return scene->squad_slot(Shop::squad_slot_index(pos)); }
    // An item on the round's first place that acts on the hero it is used on.
    void item_on_counter(std::shared_ptr<CharacterEffectAction> action) {
        auto self = std::make_shared<CharacterFilter>();
        self->is_self = true;
        action->filter = self;
        auto item = std::make_shared<ShopItem>();
        item->name = "Test item";
        item->price = 1;
        item->effect = std::move(action);
        // Frozen, so that the round's draw keeps it on its place.
        item->is_frozen = true;
        test_support::change_run_state(game().run(), [&](game::GameState& state) { state.shop_items = {item}; });
    }

    // The screen with every replay watched: when one ends, before the places are refreshed from
    // the heroes, each hero still on a place must be shown as the rules left it.
    ShopScene& open_watched() {
        scene = tree.root().add_child(std::make_unique<ShopScene>(context()));
        watched = scene->replay().finishing.connect([this] { _check_figures(); });
        settle();
        return *scene;
    }
    // The kinds of action the replays played, in order.
    std::vector<Action::ActionType> played;
    int replays = 0;
    std::vector<std::string> mismatches;

private:
    void _check_figures() {
        ++replays;
        for (const Action& action : scene->replay().player().actions()) played.push_back(action.type);
        EXPECT_FALSE(scene->replay().player().has_actions_pending());
        auto on_a_place = [this](const Character* hero) {
            for (const auto& slot : scene->shop().squad_slots())
                if (slot.character.get() == hero) return true;
            for (const auto& slot : scene->shop().offer_slots())
                if (slot.character.get() == hero) return true;
            return false;
        };
        for (const auto& hero : scene->shop().active_chars()) {
            if (hero->is_marked_dead || !on_a_place(hero.get())) continue;
            const std::string name = hero->data ? hero->data->name : "?";
            ShopHeroView* figure = scene->figure_of(hero.get());
            if (!figure) {
                mismatches.push_back(name + " has no figure");
                continue;
            }
            const CharVisualState shown = figure->get_visual_state();
            if (shown.health != hero->get_health() || shown.attack != hero->get_attack())
                mismatches.push_back(name + " shows " + std::to_string(shown.attack) + "/" +
                                     std::to_string(shown.health) + " for " + std::to_string(hero->get_attack()) + "/" +
                                     std::to_string(hero->get_health()));
            if (shown.experience != hero->get_experience())
                mismatches.push_back(name + " shows experience " + std::to_string(shown.experience));
            if (shown.stacks != hero->get_stacks()) mismatches.push_back(name + " shows other stacks");
            if (!shown.visible) mismatches.push_back(name + " is hidden");
        }
    }

    engine::Connection watched;
};

bool contains(const std::vector<Action::ActionType>& list, Action::ActionType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

TEST_F(ShopReplayTest, APurchaseThatTrainsItShowsTheGiftLandingAndPaysOnce) {
    start_run(1);
    game().run().counters().slots_total.set(3);
    const auto tamer = in_squad(CharacterData::TAMER, {0, 0});
    ShopScene& shop = open_watched();
    const auto bought = shop.shop().offer_slots()[0].character;
    ASSERT_TRUE(bought);
    const int health = bought->get_health();
    const int attack = bought->get_attack();
    const int coins = counters().coins.get();
    const int cost = bought->get_cost();

    // Dropped on an empty place: the purchase resolves at once, the figure catches up as the gift lands.
    drop(centre(shop.offer_slot(0)), centre(place_of({1, 0})));
    ASSERT_TRUE(shop.replay().is_playing());
    EXPECT_FALSE(game().run().is_interaction_enabled());
    EXPECT_GT(bought->get_health(), health);
    ShopHeroView* figure = shop.figure_of(bought.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->get_visual_state().health, health);
    EXPECT_EQ(figure->get_visual_state().attack, attack);

    // The gift flies over, then the numbers change with their pop-ups.
    int frames_until_landed = 0;
    while (figure->get_visual_state().health == health && frames_until_landed < 600) {
        frame();
        ++frames_until_landed;
    }
    EXPECT_GT(frames_until_landed, 5);
    EXPECT_EQ(figure->get_visual_state().health, bought->get_health());
    frames(8);
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_replay_gift"));

    settle();
    EXPECT_TRUE(game().run().is_interaction_enabled());
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_GE(replays, 1);
    EXPECT_TRUE(contains(played, Action::CHANGE_STATS));
    EXPECT_EQ(counters().coins.get(), coins - cost);
    EXPECT_EQ(figure->get_visual_state().attack, bought->get_attack());
    EXPECT_EQ(figure->health_text(), std::to_string(bought->get_health()));
    (void)tamer;
}

TEST_F(ShopReplayTest, TheStartOfATurnPlaysTheHeroesAndRelicsGainsAndBooksEachOnce) {
    start_run(1);
    in_squad(CharacterData::ORC_PEON, {0, 0});
    // Held from an earlier round, so the bank pays in full.
    test_support::add_relic(game().run(), Relic{game().content().get_relic_data("Piggy Bank"), 2, 0});
    test_support::add_relic(game().run(), Relic{game().content().get_relic_data("Loaded Die"), 1, 0});
    const int coins = counters().coins.get();
    const int rerolls = counters().free_rerolls.get();
    const int additional = game().run().state()->additional_coins();
    ShopScene& shop = open_watched();

    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_GE(replays, 2);
    EXPECT_TRUE(contains(played, Action::RELIC_GAIN_COIN));
    EXPECT_TRUE(contains(played, Action::RELIC_GAIN_REROLL));
    EXPECT_TRUE(contains(played, Action::COIN_GAIN));
    EXPECT_EQ(shop.hud().relic_views().size(), 2u);
    // The peon's coin and the bank's two, and the die's reroll: once each.
    EXPECT_EQ(counters().coins.get(), coins + 1 + 2);
    EXPECT_EQ(counters().free_rerolls.get(), rerolls + 1);
    EXPECT_EQ(game().run().state()->additional_coins(), additional + 1 + 2);
    EXPECT_TRUE(game().run().is_interaction_enabled());
}

// At the start of a turn each relic that acts shows its tooltip beside its icon for a second
// and a half, outside the tooltip stack; at a faster shop speed it shows none and still pays.
struct TurnStartTooltipCase {
    Settings::AnimationSpeed speed;
    bool shown;
};

class RelicTurnStartTooltip : public ShopReplayTest, public ::testing::WithParamInterface<TurnStartTooltipCase> {};

TEST_P(RelicTurnStartTooltip, ShowsBesideTheIconForItsTimeOrNotAtAll) {
    const TurnStartTooltipCase c = GetParam();
    services->settings().set_shop_animation_speed(c.speed);
    start_run(1);
    test_support::add_relic(game().run(), Relic{game().content().get_relic_data("Piggy Bank"), 3, 0});
    const int coins = counters().coins.get();
    scene = tree.root().add_child(std::make_unique<ShopScene>(context()));
    int frames_shown = 0;
    engine::Vector2 beside;
    bool golden_taken = false;
    for (int i = 0; i < 1200 && !scene->is_settled(); ++i) {
        frame();
        const auto& displays = scene->relic_displays();
        const TooltipPanel* panel = displays.empty() ? nullptr : displays[0]->shown_tooltip();
        if (!panel) continue;
        ++frames_shown;
        beside = panel->screen_rect().position;
        EXPECT_EQ(services->tooltip_manager().stack_size(), 0u) << "the replay's tooltip is not on the stack";
        if (frames_shown == 30 && !golden_taken) {
            golden_taken = true;
            EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_relic_turn_start_tooltip"));
        }
    }
    settle();
    if (c.shown) {
        // 1.5 s at 60 frames a second, give or take the frame it opens and closes in.
        EXPECT_NEAR(frames_shown, 90, 2);
        ASSERT_EQ(scene->hud().relic_views().size(), 1u);
        const auto icon = scene->hud().relic_views()[0]->screen_rect();
        EXPECT_LT((beside - icon.position).length(), 400.0f) << "the tooltip opens by the relic's icon";
    } else {
        EXPECT_EQ(frames_shown, 0);
    }
    EXPECT_EQ(counters().coins.get(), coins + 3);
    EXPECT_TRUE(game().run().is_interaction_enabled());
}

INSTANTIATE_TEST_SUITE_P(Speeds, RelicTurnStartTooltip,
                         ::testing::Values(TurnStartTooltipCase{Settings::AnimationSpeed::NORMAL, true},
                                           TurnStartTooltipCase{Settings::AnimationSpeed::FAST, false},
                                           TurnStartTooltipCase{Settings::AnimationSpeed::INSTANT, false}),
                         [](const ::testing::TestParamInfo<TurnStartTooltipCase>& info) {
                             return std::to_string(static_cast<int>(info.param.speed));
                         });

TEST_F(ShopReplayTest, AMergeThatLevelsUpFlashesTheFigureIntoItsNewLevel) {
    start_run(1);
    game().run().counters().slots_total.set(3);
    const auto kept = in_squad(CharacterData::MINER, {0, 0}, 1);
    in_squad(CharacterData::MINER, {1, 0});
    ShopScene& shop = open_watched();
    ShopHeroView* figure = shop.figure_of(kept.get());
    ASSERT_NE(figure, nullptr);
    const int coins = counters().coins.get();
    const int income = game().run().state()->additional_income;

    drop(centre(place_of({1, 0})), centre(place_of({0, 0})));
    EXPECT_EQ(kept->get_level(), 2);
    // The flash rises far above white before the new level shows.
    float brightest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frame();
        brightest = std::max(brightest, figure->sprite().modulate().r);
    }
    EXPECT_GT(brightest, 1.2f);
    settle();

    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_TRUE(contains(played, Action::GAIN_INCOME));
    EXPECT_EQ(figure->get_visual_state().experience, kept->get_experience());
    EXPECT_EQ(figure->sprite().sprite_frames(), kit->hero_frames(*kept->data, 2));
    // The income is the resolver's to book: the replay shows it and adds no coins.
    EXPECT_EQ(game().run().state()->additional_income, income + 2);
    EXPECT_EQ(counters().coins.get(), coins);
}

TEST_F(ShopReplayTest, AnItemUsedOnAHeroShowsItsStatsWhenItsReplayEnds) {
    start_run(1);
    const auto knight = in_squad(CharacterData::KNIGHT, {0, 0});
    auto action = std::make_shared<CharacterEffectActionChangeStats>();
    action->attack_modifier = 2;
    action->health_modifier = 1;
    item_on_counter(action);
    const int attack = knight->get_attack();
    const int health = knight->get_health();
    ShopScene& shop = open_watched();
    ASSERT_NE(shop.item_view(0), nullptr);
    const int coins = counters().coins.get();
    const int before = replays;

    drag(centre(*shop.item_view(0)), centre(place_of({0, 0})));
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_GT(replays, before);
    EXPECT_EQ(knight->get_attack(), attack + 2);
    EXPECT_EQ(knight->get_health(), health + 1);
    ShopHeroView* figure = shop.figure_of(knight.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->attack_text(), std::to_string(attack + 2));
    EXPECT_EQ(counters().coins.get(), coins - 1);
}

TEST_F(ShopReplayTest, AHeroKilledInTheShopFallsThenLeavesItsPlaceAndFreesOneSlot) {
    start_run(1);
    const auto knight = in_squad(CharacterData::KNIGHT, {0, 0});
    auto action = std::make_shared<CharacterEffectActionDealDamage>();
    action->damage_modifier = 99;
    item_on_counter(action);
    ShopScene& shop = open_watched();
    ASSERT_NE(shop.item_view(0), nullptr);
    ASSERT_EQ(counters().slots_used.get(), 1);

    drop(centre(*shop.item_view(0)), centre(place_of({0, 0})));
    // The figure plays its fall and its removal before the place lets it go.
    ShopHeroView* figure = shop.figure_of(knight.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(shop.replay().is_playing());
    frames(20);
    EXPECT_EQ(shop.figure_of(knight.get()), figure);
    settle();

    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_TRUE(contains(played, Action::KILL));
    EXPECT_TRUE(contains(played, Action::REMOVE_FROM_GRID));
    EXPECT_FALSE(shop.shop().squad_slots()[static_cast<size_t>(Shop::squad_slot_index({0, 0}))].character);
    EXPECT_EQ(shop.figure_of(knight.get()), nullptr);
    EXPECT_EQ(counters().slots_used.get(), 0);
}

TEST_F(ShopReplayTest, AHeroSummonedAtTheStartOfTheTurnArrivesOnItsPlace) {
    start_run(1);
    game().run().counters().slots_total.set(3);
    in_squad(CharacterData::FARMER, {0, 0});
    ShopScene& shop = open_watched();

    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_TRUE(contains(played, Action::SPAWN_CHARACTER));
    const int index = Shop::squad_slot_index({1, 0});
    const auto chicken = shop.shop().squad_slots()[static_cast<size_t>(index)].character;
    ASSERT_TRUE(chicken);
    EXPECT_EQ(chicken->data->type, CharacterData::CHICKEN);
    ShopHeroView* figure = shop.figure_of(chicken.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->visible());
    EXPECT_NEAR(figure->position().x, ShopScene::squad_position(index).x, 0.5f);
    // The arrival takes one more slot, once.
    EXPECT_EQ(counters().slots_used.get(), 2);
}

TEST_F(ShopReplayTest, ASummonWithNoFreeSlotIsFlungAwayAndTakesNothing) {
    start_run(1);
    in_squad(CharacterData::FARMER, {0, 0});
    ShopScene& shop = open_watched();

    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_TRUE(contains(played, Action::FAILED_CHARACTER_SPAWN));
    EXPECT_EQ(shop.shop().get_current_characters().size(), 1u);
    EXPECT_EQ(counters().slots_used.get(), 1);
    // Once its flight is over the flung figure is gone: only the farmer's and the offers' remain.
    frames(120);
    const auto* figures = shop.find_child("figures");
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->child_count(), 1 + shop.shop().get_current_shop_characters().size());
}

}  // namespace
}  // namespace game::shop_scene_test
