// The tooltip views drawn offscreen over the game's content: golden frames of
// a hero tooltip at levels 1 and 3 and of a link's nested tooltip, and a
// scripted test in which mouse hover and controller focus open and close the stack.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/media/golden.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/rich_text_label.h"
#include "game/data/character.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "game/run/game_manager.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/deck_tooltip.h"
#include "game/ui/tooltip_describe.h"
#include "game/ui/views/level_display.h"
#include "game/ui/views/shop_char_stat_display.h"
#include "game/ui/views/squad_grid_view.h"
#include "game/ui/views/squad_tooltip_views.h"
#include "game/ui/views/stack_display.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_content_views.h"
#include "game/ui/views/tooltip_hud.h"
#include "game/ui/views/tooltip_label.h"
#include "game/ui/views/tooltip_layer.h"
#include "game/ui/views/tooltip_link.h"
#include "support/find_below.h"
#include "support/game_content.h"
#include "support/screen_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// Fixture for tooltip scenes on an offscreen screen. A test calls start() first, because the
// screen, the tooltip manager and the tooltip layer exist only after it. It then points with
// move(), lets time pass with frames() and reads the result from tooltips->stack_size(). A hovered
// source counts 1 at once and 2 when the pointer has stayed about a second, so the counts below
// come in pairs for each source.
class TooltipViews : public test_support::ScreenTest {
protected:
    // Content is loaded once per suite and shared by its tests, so a test must not change it. The
    // raw static pointer owns the object: release() gives it up here and TearDownTestSuite deletes
    // it. TooltipFrames inherits both functions and reuses the same pointer for its own suite.
    static void SetUpTestSuite() { game = test_support::game_with_content().release(); }
    static void TearDownTestSuite() { delete game; }

    // A part of the screen `width` by `height` in the game's layout, drawn as a window of
    // `window_width` pixels across shows it (the whole 1920 of the layout at scale 1).
    void start(int width, int height) {
        // For a 1280 pixel window the scale is 1280 / 1920, so start(720, 420) opens 480 by 280
        // pixels. For a 1920 window it stays 720 by 420.
        const float scale = static_cast<float>(window_width) / engine::Renderer::LOGICAL_WIDTH;
        open_screen(static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale)), 20);
        // Keeps coordinates in layout units whatever the pixel size, so the same positions and
        // mouse points work for both windows.
        renderer->set_logical_size(width, height);
        open_tooltips(*game);
        open_tree();
        screen = tree->root().emplace_child<engine::Control>();
        // The root control covers everything, so it must let the pointer through; otherwise empty
        // space would count as a hit.
        screen->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        screen->set_theme(theme);
        // The control spans the whole layout even when the drawn part is small.
        // HoverAndFocusOpenAndCloseTheStack opens 200 by 200 and still points at buttons near y
        // 600.
        screen->set_size(TooltipLayer::SCREEN_SIZE);
        add_tooltip_layer();
    }

    void move(Vector2 p) { send(engine::MouseMotionEvent{p.x, p.y}); }
    void frames(double seconds) {
        // Steps while t is below the given time, so frames(1.0 / 60) is exactly one step and any
        // positive time gives at least one. Opening and closing that depend on time need these
        // steps; move() alone passes none.
        for (double t = 0; t < seconds; t += 1.0 / 60) tree->step(1.0 / 60);
    }
    engine::Image frame() { return render({34, 32, 52, 255}); }

    // A stand-in for a hero sprite that opens the hero's tooltip.
    engine::Control* hero_at(Vector2 position, int experience) {
        // Sets the experience before the tooltip is attached, and the level follows from it: 0
        // gives level 1, 3 gives level 2 and 5 gives level 3.
        auto data = game->content().get_character_data(CharacterData::KNIGHT);
        auto hero = Character::create(data);
        hero->set_experience(experience, Character::FORCE_PERMA);
        auto* sprite = screen->emplace_child<engine::Control>();
        // Unlike the screen behind it, the sprite has to take the mouse, or hovering would not
        // reach it.
        sprite->set_mouse_filter(engine::Control::MouseFilter::STOP);
        sprite->set_rect(position, {64, 64});
        TooltipManager& m = *tooltips;
        // The callback builds a new CharacterTooltip on each call. It holds its own copy of the
        // hero handle, since the local one ends with this function, and refers to the manager
        // itself, which must still exist when the callback runs.
        attach_tooltip(*sprite, m, [&m, hero] {
            auto tooltip = std::make_unique<CharacterTooltip>();
            tooltip->cost_type = CharacterTooltip::CostType::BUY_PRICE;
            tooltip->init_from_character(m, hero);
            return tooltip;
        });
        return sprite;
    }

    static TooltipLabel* find_label(engine::Node& node) {
        // Searches depth first, a node before its children, and passes over labels without links,
        // so the result has at least one link and links.back() is valid on it. Null means no such
        // label is below the node.
        if (auto* label = dynamic_cast<TooltipLabel*>(&node); label && !label->text().links.empty()) return label;
        for (size_t i = 0; i < node.child_count(); ++i) {
            if (auto* found = find_label(*node.child(i))) return found;
        }
        return nullptr;
    }

    static void collect_texts(engine::Node& node, std::vector<std::string>& texts) {
        // Gathers text without markup, so a test can compare what the player reads. The vector is
        // appended to, not cleared.
        if (auto* label = dynamic_cast<engine::RichTextLabel*>(&node)) texts.push_back(label->rich_text().plain_text());
        for (size_t i = 0; i < node.child_count(); ++i) collect_texts(*node.child(i), texts);
    }

    static SquadGridView* find_grid(engine::Node& node) {
        if (auto* grid = dynamic_cast<SquadGridView*>(&node)) return grid;
        for (size_t i = 0; i < node.child_count(); ++i) {
            if (auto* found = find_grid(*node.child(i))) return found;
        }
        return nullptr;
    }

    static GameManager* game;
    engine::Control* screen = nullptr;
    int window_width = engine::Renderer::LOGICAL_WIDTH;
};

GameManager* TooltipViews::game = nullptr;

// Golden frames of the tooltips as a window of 1280 by 720 and one of 1920 by 1080 show them.
class TooltipFrames : public TooltipViews, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Set in the constructor because start() reads window_width later, from the test body.
    // GetParam() is already valid here.
    TooltipFrames() { window_width = GetParam().first; }
    // Each window size has its own picture, for example "deck_tooltip_1280x720", as text and edges
    // are drawn differently at each scale.
    static std::string golden(const std::string& name) {
        return name + "_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    }
};

TEST_P(TooltipFrames, HeroTooltipAtLevelsOneAndThree) {
    struct Case {
        int experience;
        const char* golden;
    };
    // Each round builds a whole new screen and closes it with TearDown(). The framework calls
    // TearDown() once more after the test, so it has to bear being called again on a closed
    // screen.
    for (const Case& c : {Case{0, "hero_tooltip_level_1"}, Case{5, "hero_tooltip_level_3"}}) {
        start(720, 420);
        auto* hero = hero_at({300, 340}, c.experience);
        move(hero->screen_center());
        // No frame has run yet: the motion event alone opens the tooltip.
        ASSERT_EQ(tooltips->stack_size(), 1u);
        frames(1.0);
        ASSERT_EQ(tooltips->stack_size(), 2u) << "solid";
        EXPECT_TRUE(engine::testing::matches_golden(frame(), golden(c.golden))) << c.golden;
        TearDown();
    }
}

// The header shows the hero's level badge and how far it has come towards the next level.
TEST_F(TooltipViews, HeroTooltipShowsTheLevelAndTheExperienceTowardsTheNext) {
    struct Case {
        int experience;
        int level;
        const char* progress;  // empty: at the top level
    };
    // The text gives the total experience over the next threshold, not the share gained within the
    // level: 3 experience at level 2 reads "3 / 5".
    for (const Case& c : {Case{0, 1, "0 / 2"}, Case{1, 1, "1 / 2"}, Case{3, 2, "3 / 5"}, Case{5, 3, ""}}) {
        start(720, 420);
        move(hero_at({300, 340}, c.experience)->screen_center());
        frames(1.0);
        ASSERT_EQ(tooltips->stack_size(), 2u);
        const auto* badge = test_support::find_below<LevelDisplay>(tooltip_layer->root());
        ASSERT_NE(badge, nullptr) << c.experience;
        EXPECT_EQ(badge->level(), c.level);
        std::vector<std::string> texts;
        collect_texts(tooltip_layer->root(), texts);
        // Looks for " / " in every label of the layer, so the top level case also fails if some
        // other text of the tooltip comes to contain it.
        const bool progress = std::any_of(texts.begin(), texts.end(),
                                          [](const std::string& t) { return t.find(" / ") != std::string::npos; });
        // Tests the first character: an empty string stands for the top level, where no progress
        // text may appear.
        if (*c.progress)
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.progress), texts.end()) << c.experience;
        else
            EXPECT_FALSE(progress) << "nothing left to gain";
        TearDown();
    }
}

TEST_P(TooltipFrames, ALinkInsideAHeroTooltipOpensItsExplanationAbove) {
    start(900, 420);
    auto* hero = hero_at({300, 340}, 2);
    move(hero->screen_center());
    frames(1.0);
    frame();  // drawing places the links' hover boxes
    TooltipLabel* label = find_label(tooltip_layer->root());
    ASSERT_NE(label, nullptr);
    // The stack word of the effect: the last link of the line.
    auto link = label->text().links.back();
    // The link's box is only known once a frame has been drawn; without it the centre below would
    // mean nothing.
    ASSERT_TRUE(link->is_rect_set());
    const Vector2 target = link->get_rect().center();
    // From the hero straight onto the link, inside the solid panel.
    move(target);
    // One step, too short for the link's own tooltip to turn solid. The count of 3 is the hero's 2
    // plus the link's first.
    frames(1.0 / 60);
    ASSERT_EQ(tooltips->stack_size(), 3u);
    EXPECT_TRUE(link->hovered);
    // After the wait the link's tooltip adds its second entry, 2 + 2 = 4, and the frame can be
    // compared.
    frames(1.0);
    EXPECT_EQ(tooltips->stack_size(), 4u);
    EXPECT_TRUE(engine::testing::matches_golden(frame(), golden("hero_tooltip_nested_link")));
    // Leaving both panels closes the whole stack.
    move({700, 20});
    frames(0.1);
    EXPECT_EQ(tooltips->stack_size(), 0u);
}

TEST_F(TooltipViews, HoverAndFocusOpenAndCloseTheStack) {
    start(200, 200);
    // Both buttons are well apart and have gaps around them, so the pointer can rest on neither.
    auto* sell = screen->emplace_child<engine::Button>("Sell");
    sell->set_rect({400, 600}, {120, 50});
    auto* buy = screen->emplace_child<engine::Button>("Buy");
    buy->set_rect({800, 600}, {120, 50});
    attach_tooltip_text(*sell, *tooltips, "Sell for 2 {coins}");
    attach_tooltip_text(*buy, *tooltips, "Buy price");

    // The mouse: entering opens, staying makes it solid, leaving closes it.
    move({460, 625});
    EXPECT_TRUE(tooltips->has_tooltip_from_source(sell));
    frames(1.0);
    EXPECT_EQ(tooltips->stack_size(), 2u);
    // Straight down, far below the button's lower edge at 650.
    move({460, 900});
    frames(0.05);
    EXPECT_EQ(tooltips->stack_size(), 0u);

    // The controller: the focus moves the pointer onto a button and opens its tooltip;
    // moving the focus on closes it and opens the next one.
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true});
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false});
    ASSERT_FALSE(input.mouse_is_active());
    gui->set_focus(sell);
    EXPECT_TRUE(tooltips->has_tooltip_from_source(sell));
    frames(1.0);
    EXPECT_EQ(tooltips->stack_size(), 2u);
    gui->set_focus(buy);
    frames(0.05);
    // The old tooltip needs a few steps to close, so both sources are checked after frames(), not
    // straight after the focus moves.
    EXPECT_FALSE(tooltips->has_tooltip_from_source(sell));
    EXPECT_TRUE(tooltips->has_tooltip_from_source(buy));

    // A control that leaves the screen takes its tooltip with it.
    buy->queue_free();
    frames(0.05);
    EXPECT_EQ(tooltips->stack_size(), 0u);
}

TEST_F(TooltipViews, StackDisplayExplainsItsStackAndShowsItsAmount) {
    start(200, 200);
    auto* display = screen->add_child(std::make_unique<StackDisplay>(&*tooltips, &*tooltip_assets));
    display->set_position({500, 500});
    // Without a stack there is nothing to show or to hover, so the display hides itself until
    // set_stack() gives it one.
    EXPECT_FALSE(display->visible());
    display->set_stack(BuffStack(BuffStack::POISON, 1));
    EXPECT_TRUE(display->visible());
    move(display->screen_center());
    ASSERT_EQ(tooltips->stack_size(), 1u);
    // Empties the stack so that the 0 below can only come from the switched off flag.
    tooltips->remove_all_tooltips();
    display->can_show_tooltip = false;
    // The pointer already rests on the display. It has to leave and come back, as hovering starts
    // on entering.
    move({10, 10});
    move(display->screen_center());
    EXPECT_EQ(tooltips->stack_size(), 0u);
    display->set_stack(std::nullopt);
    EXPECT_FALSE(display->visible());
}

TEST_P(TooltipFrames, EnemySquadPanelShowsTheOpponentAndExplainsItsHeroes) {
    start(420, 560);
    EnemySquadTooltip data;
    Squad squad;
    squad.player_name = "[b]Zed[/b]";  // an outside name stays as typed
    squad.lives = 3;
    squad.wins = 4;
    squad.game_round = 7;
    // Two heroes in different columns and rows, so a swapped or mirrored grid would change the
    // golden frame.
    for (auto [type, cell] :
         {std::pair{CharacterData::KNIGHT, GridPos{0, 1}}, std::pair{CharacterData::SLIME, GridPos{1, 0}}}) {
        auto hero = Character::create(game->content().get_character_data(type));
        hero->set_grid_pos(cell, Character::FORCE_PERMA);
        squad.chars.push_back(hero);
    }
    data.squad = squad;
    data.update_tooltip({}, false, false);
    auto view = make_enemy_squad_view(*tooltip_layer, data);
    auto* panel = screen->add_child(std::move(view));
    panel->set_position({20, 20});
    // The panel is placed by hand, so it is given the size its content asks for.
    panel->set_size(panel->minimum_size());
    EXPECT_TRUE(engine::testing::matches_golden(frame(), golden("enemy_squad_tooltip")));
    // The knight stands in the left column, middle row: pointing at it explains it above the panel.
    auto* grid = find_grid(*panel);
    ASSERT_NE(grid, nullptr);
    // Screen position of the grid, plus the knight's cell, plus 48 both ways to land inside the
    // tile rather than on its corner. The cell must match the knight's GridPos{0, 1} above.
    move(grid->screen_rect().position + SquadGrid::tile_position(0, 1, true) + Vector2(48, 48));
    ASSERT_EQ(tooltips->stack_size(), 1u);
    ASSERT_NE(tooltips->panel_at(0), nullptr);
}

// A deck's tooltip: its title and, by rarity, the heroes it holds.
TEST_P(TooltipFrames, DeckTooltipShowsTheTitleAndTheHeroesByRarity) {
    start(840, 700);
    // The deck of the fewest heroes, whose rows fit the frame.
    const auto& decks = game->content().group_decks();
    ASSERT_FALSE(decks.empty());
    // On equal counts min_element takes the first deck, so the choice, and with it the golden
    // frame, depends on the content's order.
    const auto smallest = *std::min_element(decks.begin(), decks.end(), [](const auto& a, const auto& b) {
        return a->characters.size() < b->characters.size();
    });
    DeckTooltip data;
    data.init_from_deck(*tooltips, smallest);
    ASSERT_FALSE(data.rows.empty());
    auto* panel = screen->add_child(make_tooltip_content_view(*tooltip_layer, data));
    panel->set_position({20, 20});
    panel->set_size(panel->minimum_size());
    const engine::TextRect whole = panel->screen_rect();
    // The bounds repeat start(840, 700). With the panel at 20, 20 it may be at most 820 wide and
    // 680 high; a larger deck needs a larger frame and new pictures.
    EXPECT_LE(whole.position.x + whole.size.x, 840) << "the frame shows the whole tooltip";
    EXPECT_LE(whole.position.y + whole.size.y, 700);
    EXPECT_TRUE(engine::testing::matches_golden(frame(), golden("deck_tooltip")));
}

// Runs each TEST_P once per window. The suffix, such as "1280x720", holds only letters and digits
// because the framework allows no other signs but the underscore in a test name.
INSTANTIATE_TEST_SUITE_P(Windows, TooltipFrames, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(TooltipViews, HudCountersSwellOnAGainAndExplainThemselves) {
    start(200, 200);
    auto* hud = screen->add_child(std::make_unique<TooltipHud>(
        *tooltips, *tooltip_assets, game->content().group_tooltip_links().front(), TooltipHud::DisplayType::ICON_TEXT));
    hud->set_position({300, 300});
    hud->set_title("12");
    hud->set_size(hud->minimum_size());
    hud->play_gain_animation();
    frames(0.2);
    // Caught in mid animation at 0.2 seconds, when the label is more than a tenth larger. At 0.6
    // seconds in all it must be back at its normal scale.
    EXPECT_GT(hud->label()->scale().x, 1.1f);
    frames(0.4);
    EXPECT_FLOAT_EQ(hud->label()->scale().x, 1.0f);
    move(hud->screen_center());
    EXPECT_EQ(tooltips->stack_size(), 1u);
}

TEST_F(TooltipViews, LinksAndStatDisplaysExplainThemselves) {
    start(200, 200);
    auto* link = screen->add_child(std::make_unique<TooltipLink>(*tooltips, *tooltip_assets));
    link->set_tooltip_target(game->content().group_tooltip_links().front());
    link->set_title("1200");
    link->set_display_type(TooltipLink::DisplayType::ICON_TEXT);
    link->set_position({300, 300});
    link->set_size(link->minimum_size());
    move(link->screen_center());
    EXPECT_EQ(tooltips->stack_size(), 1u);
    // Clears the link's tooltip before the stat display is tried, so the two do not mix.
    tooltips->remove_all_tooltips();

    auto knight = game->content().get_character_data(CharacterData::KNIGHT);
    EXPECT_EQ(test_support::describe(ShopCharStatDisplay::hover_text(*tooltips, *knight, 2)),
              "<link:Level 2> | \" Knight\"");
    // The last argument is the bar's share, read back below as 0.5.
    auto* stat =
        screen->add_child(std::make_unique<ShopCharStatDisplay>(*tooltips, *tooltip_assets, knight, 5, 14, 0.5));
    stat->set_position({600, 300});
    stat->set_size(stat->minimum_size());
    EXPECT_DOUBLE_EQ(stat->bar()->value(), 0.5);
    move({10, 10});
    move(stat->screen_center());
    // Asks for the source instead of a count, so a tooltip opened by anything else would not pass.
    EXPECT_TRUE(tooltips->has_tooltip_from_source(stat));
}

}  // namespace
}  // namespace game
