// The menus' life-back and coins-left pop-ups opened by the real shop screen,
// answered by mouse and by controller.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/views/popup_views.h"
#include "game/ui/views/tooltip_label.h"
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
        game().run().counters().lives.set(4);
        scene = tree.root().add_child(std::make_unique<ShopScene>(context()));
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
        EXPECT_TRUE(game().run().state()->received_health_kit);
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
    EXPECT_FALSE(game().run().is_interaction_enabled());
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
    EXPECT_TRUE(game().run().is_interaction_enabled());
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

// Each row of the warning names what is left by its icon, never by a word in braces.
TEST_F(ShopPopups, TheCoinsLeftWarningShowsTheCoinAndTheFreeRerollIcons) {
    services->settings().set_unspent_resources_warning_enabled(true);
    open_shop();
    game().run().counters().free_rerolls.set(1);
    settle();
    click(centre(scene->end_turn_button()));
    CoinsLeftConfirmationView* popup = coins_left();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->rules().show_rerolls_row());
    std::vector<const TooltipLabel*> rows;
    std::vector<const engine::Node*> open{popup};
    while (!open.empty()) {
        const engine::Node* node = open.back();
        open.pop_back();
        if (auto* label = dynamic_cast<const TooltipLabel*>(node)) rows.push_back(label);
        for (size_t i = 0; i < node->child_count(); ++i) open.push_back(node->child(i));
    }
    std::vector<std::string> icons;
    for (const TooltipLabel* row : rows) {
        EXPECT_EQ(row->text().plain_text().find('{'), std::string::npos) << row->text().plain_text();
        for (const TooltipRun& run : row->text().runs)
            if (run.kind == TooltipRun::Kind::LINK_ICON) icons.push_back(run.icon);
    }
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons,
              (std::vector<std::string>{"sprites/icons/links/coins.png", "sprites/icons/links/free_reroll.png"}));
}

}  // namespace
}  // namespace game::shop_scene_test
