// The menus' life-back and coins-left pop-ups opened by the real shop screen,
// answered by mouse and by controller.

#include <gtest/gtest.h>

#include "game/ui/views/popup_views.h"
#include "shop_scene_fixture.h"

namespace game::shop_scene_test {
namespace {

class ShopPopups : public ShopSceneTest {
protected:
    LifeBackView* life_back() const { return scene ? dynamic_cast<LifeBackView*>(scene->popup()) : nullptr; }
    CoinsLeftConfirmationView* coins_left() const {
        return scene ? dynamic_cast<CoinsLeftConfirmationView*>(scene->popup()) : nullptr;
    }
    // Round three with a life lost: the shop opens with its pop-up.
    void open_round_three_with_four_lives() {
        start_run(3);
        game().counters.lives.set(4);
        ShopScene::Options options;
        options.kit = &*kit;
        options.gamepad = gamepad;
        options.scenes = &scenes;
        scene = tree.root().add_child(std::make_unique<ShopScene>(tree, *services, options));
        for (int i = 0; i < 600 && !life_back(); ++i) frame();
        frames(2);
    }
};

TEST_F(ShopPopups, TheLifeBackGivesItsLifeAtOnceAndHoldsTheGameUntilBack) {
    struct Case {
        const char* name;
        bool by_controller;
    };
    for (const Case c : {Case{"mouse", false}, Case{"controller", true}}) {
        SCOPED_TRACE(c.name);
        open_round_three_with_four_lives();
        LifeBackView* popup = life_back();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(counters().lives.get(), 5);
        EXPECT_TRUE(game().game_state->received_health_kit);
        EXPECT_TRUE(tree.paused());
        EXPECT_FALSE(scene->is_settled());
        if (c.by_controller) {
            // Its Back has the controller's focus from the start.
            EXPECT_EQ(gui->focused(), popup->back_button());
            pad(SDL_CONTROLLER_BUTTON_A);
            pad(SDL_CONTROLLER_BUTTON_A);
        } else {
            click(centre(*popup->back_button()));
        }
        frames(2);
        EXPECT_EQ(life_back(), nullptr);
        EXPECT_FALSE(tree.paused());
        EXPECT_EQ(counters().lives.get(), 5);
        settle();
        EXPECT_TRUE(scene->is_settled());
        tree.root().remove_child(scene);
        scene = nullptr;
    }
}

TEST_F(ShopPopups, TheCoinsLeftWarningGoesBackOrOnToBattle) {
    services->settings().set_unspent_resources_warning_enabled(true);
    open_shop();
    ASSERT_GT(counters().coins.get(), 0);
    click(centre(scene->end_turn_button()));
    CoinsLeftConfirmationView* popup = coins_left();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->rules().show_coins_row());
    EXPECT_FALSE(popup->rules().show_rerolls_row());
    // The shop behind takes nothing while it is open.
    EXPECT_FALSE(game().is_interaction_enabled());
    EXPECT_EQ(gui->focused(), popup->back_button());
    // Seen over the whole shop, and what takes the clicks.
    frames(60);
    EXPECT_TRUE(top_check().nothing_covers(*popup));
    EXPECT_TRUE(top_check().buttons_reach_what_is_seen());

    // The controller's Back returns to the shop with the coins kept.
    pad(SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLER_BUTTON_A);
    settle();
    EXPECT_EQ(coins_left(), nullptr);
    EXPECT_TRUE(game().is_interaction_enabled());
    EXPECT_FALSE(scene->shop().has_battle_started());
    EXPECT_GT(counters().coins.get(), 0);

    // The mouse goes on to battle; the warning stays on for the next time.
    click(centre(scene->end_turn_button()));
    popup = coins_left();
    ASSERT_NE(popup, nullptr);
    click(centre(*popup->start_button()));
    settle();
    EXPECT_EQ(coins_left(), nullptr);
    EXPECT_TRUE(scene->shop().has_battle_started());
    EXPECT_EQ(counters().coins.get(), 0);
    EXPECT_TRUE(services->settings().values().unspent_resources_warning_enabled);
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"battle"});
}

}  // namespace
}  // namespace game::shop_scene_test
