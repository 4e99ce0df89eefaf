// The menu screens drawn offscreen over the game's content and art: golden
// frames of the main menu, the deck menu and the end screen, and scripted
// mouse and controller input that checks the rules' state after each step.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/scene_tree.h"
#include "engine/media/draw_context.h"
#include "engine/media/golden.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/slider.h"
#include "engine/media/ui/texture_rect.h"
#include "game/battle/views/battle_side_panel.h"
#include "game/build_settings.h"
#include "game/menu_logic/menu_fixture.h"
#include "game/menu_logic/saved_file_notices.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/developer_panels_view.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/leaderboards_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/options_menu_view.h"
#include "game/menus/pause_menu_view.h"
#include "game/menus/weekly_debug_container_view.h"
#include "game/online/fake_desktop_store.h"
#include "game/online/fake_mobile_games_services.h"
#include "game/online/lobby.h"
#include "game/online/online_manager.h"
#include "game/run/deck_manager.h"
#include "game/run/settings.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/run/views/game_input_actions.h"
#include "game/ui/button_feedback.h"
#include "game/ui/views/control_animation.h"
#include "game/ui/views/on_screen_keyboard_view.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/store_text_input.h"
#include "game/ui/views/tooltip_layer.h"
#include "menu_screen_test.h"
#include "support/build_paths.h"
#include "support/find_below.h"
#include "support/game_server_process.h"
#include "support/online_fixture.h"
#include "support/top_check.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// Each test builds one screen from context() under the tree's root, drives it with clicks and
// controller presses in the 1920 by 1080 logical space, and then reads the rules, the settings,
// the profile or the recorded scene calls. Scene changes are only recorded, so a screen stays
// standing after its choice and can be pressed again to prove that the choice counts once. Time
// passes only in frames of a sixtieth of a second, so frame counts in the tests are durations: 60
// is one second.
class MenuViews : public test_support::MenuScreenTest {
protected:
    // The tree owns the scene, and the pointer returned is good until the scene is removed or the
    // services are reopened. Two frames are enough to build the menu and give it the focus but not
    // to finish its entrance, so a test that needs it settled runs about 60 more. The player's
    // name must be set before this call, or the name pop-up opens over the menu.
    MainMenuScene* main_menu() {
        auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
        frames();
        return scene;
    }
    // The options opened from the settled menu, settled too; null when they did not open.
    OptionsMenuView* open_options(MainMenuScene& scene) {
        // A second lets the logo and the column of buttons finish entering, so the click lands on
        // a button that has come to rest.
        frames(60);
        click(*scene.button(MainMenu::Button::OPTIONS));
        // The options have an entrance of their own; callers read positions and sliders after it.
        frames(40);
        return scene.options();
    }
};

TEST_F(MenuViews, MainMenuFrame) {
    // With a name set the name pop-up stays away, which would otherwise lie in the golden frame
    // and take the focus from Play.
    settings->set_name_override("Ada");
    profile().set_level(3);
    profile().level_before_run = 3;
    MainMenuScene* scene = main_menu();
    // A fresh profile has no saved run, so there is nothing to continue, and the first focus falls
    // on Play.
    EXPECT_FALSE(scene->button(MainMenu::Button::CONTINUE)->visible());
    EXPECT_FALSE(scene->button(MainMenu::Button::OPTIONS)->disabled());
    EXPECT_FALSE(scene->shows_mobile_name());
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::PLAY));
    frames(60);  // the logo, then the rest of the menu, enter
    // The pointer at the centre leaves the background where it was drawn.
    send(engine::MouseMotionEvent{960, 540});
    frames();
    // Kept for two uses: the golden comparison here, and the count of changed pixels once the
    // background has drifted.
    const engine::Image centred = render();
    EXPECT_TRUE(engine::testing::matches_golden(centred, "main_menu"));
    // At the left edge, over the player's panel, the layers drift right by their scale.
    send(engine::MouseMotionEvent{0, 100});
    frames();
    const ParallaxBackground& background = scene->background()->rules();
    ASSERT_EQ(background.layer_count(), 3u);
    // The scales differ by layer: with the pointer at the far left, layer 0 moves 8 and layer 2
    // moves 24, three times as far. The pointer is also above the middle (100 against 540), so the
    // layers move down as well, layer 2 again the furthest.
    EXPECT_FLOAT_EQ(background.offset(0).x, 8);
    EXPECT_FLOAT_EQ(background.offset(2).x, 24);
    EXPECT_GT(background.offset(2).y, background.offset(0).y);
    const engine::Image drifted = render();
    int moved = 0;
    // The offsets alone would pass even if the drawing ignored them, so the two frames are
    // compared pixel by pixel. Each differing pixel adds one; in a frame of 960 by 540 more than
    // 51840 of them must differ, far more than a changed button or panel edge would give.
    for (int y = 0; y < drifted.height(); ++y) {
        for (int x = 0; x < drifted.width(); ++x) moved += !(drifted.get_pixel(x, y) == centred.get_pixel(x, y));
    }
    EXPECT_GT(moved, drifted.width() * drifted.height() / 10) << "the arena and its heroes are drawn where they drift";
}

// The same steps run against a release and a debug build, and most expectations compare with
// c.debug, so one pass proves the panels work and the other proves the same keys do nothing.
TEST_F(MenuViews, TheDeveloperPanelsOfADebugBuildByKeyAndMouse) {
    engine::InputMap map;
    bind_game_actions(map);
    // Sends a press and then its release, first to the input state and then through the tree
    // together with the action map. The map is what lets a raw key code be matched to a game
    // action, which is why the events are dispatched here by hand.
    auto key = [&](int code) {
        for (bool pressed : {true, false}) {
            const engine::InputEvent event = engine::KeyEvent{code, 0, pressed};
            input.handle(event);
            canvas.dispatch(tree->root(), event, &map);
        }
        frames();
    };
    struct Case {
        const char* name;
        bool debug;
    };
    for (const Case& c : {Case{"release", false}, Case{"debug", true}}) {
        SCOPED_TRACE(c.name);
        // Reopening replaces the services, the folder and the tree, so every pointer from the last
        // pass is dead and the settings start empty again. The scene, the view and the name are
        // therefore made anew inside the loop.
        open_services([&](Services::Options& o) { o.debug_build = c.debug; });
        // A named player: no name pop-up takes the keys.
        settings->set_name_override("Ada");
        auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
        frames(60);
        DeveloperPanelsView& view = *scene->developer_panels_view();
        EXPECT_EQ(view.debug_panel()->is_visible_in_tree(), c.debug);
        EXPECT_FALSE(view.controls()->is_visible_in_tree());
        EXPECT_FALSE(view.cheat_panel()->is_visible_in_tree());
        // The key left of 1 shows the cheat panel where the build has one.
        key(SDLK_BACKQUOTE);
        ASSERT_EQ(view.cheat_panel()->is_visible_in_tree(), c.debug);
        if (c.debug) {
            const int keys = profile().unlocks();
            click(*view.unlock_key_button());
            EXPECT_EQ(profile().unlocks(), keys + 1);
            click(*view.controls_toggle());
            ASSERT_TRUE(view.controls()->is_visible_in_tree());
            // The click gives the field the keyboard focus; it is then emptied so that the typed 4
            // is the whole text and not added to what stood there.
            click(*view.round_field());
            view.round_field()->set_text("");
            send(engine::TextInputEvent{"4"});
            frames();
            EXPECT_EQ(view.round_field()->text(), "4");
            EXPECT_TRUE(engine::testing::matches_golden(render(), "main_menu_developer_panels"));
            // The number typed has to reach the run: the field's 4 becomes the start round, and
            // the deck menu opens so that a deck can be picked for it.
            click(*view.start_at_round_button());
            EXPECT_EQ(game().run().start_round(), 4);
            EXPECT_NE(scene->deck_menu(), nullptr);
        }
        // F9 resets the tutorial in debug builds and says so for two seconds.
        key(SDLK_F9);
        EXPECT_EQ(view.notice()->is_visible_in_tree(), c.debug);
        if (c.debug) {
            EXPECT_EQ(view.notice()->text(), "Tutorial reset");
        }
        // Two seconds are 120 frames; the two extra keep the check off the exact frame on which
        // the notice goes. In the release pass the notice was not shown at all, so the same check
        // holds.
        frames(2 * 60 + 2);
        EXPECT_FALSE(view.notice()->is_visible_in_tree());
        // The frames that follow let the tree carry out the queued removal before the next pass
        // replaces the services that the scene reads.
        scene->queue_free();
        frames();
    }
}

// Follows one run from Play to the shop, and on the way checks the staggered entrance of the decks
// and that repeated presses start a single run.
TEST_F(MenuViews, PlayByMouseOpensTheDeckMenuAndTheControllerStartsOneRun) {
    settings->set_name_override("Ada");
    MainMenuScene* scene = main_menu();
    // Play is pressed two frames after the menu was made, while its entrance is still running;
    // that is the case in which the decks have to hold back their own.
    click(*scene->button(MainMenu::Button::PLAY));
    ASSERT_NE(scene->deck_menu(), nullptr);
    DeckMenuView& decks = *scene->deck_menu();
    EXPECT_TRUE(decks.button(DeckMenu::Button::RANKED)->disabled()) << "ranked opens at level 10";
    EXPECT_FALSE(decks.button(DeckMenu::Button::WITH_FRIENDS)->disabled());
    EXPECT_EQ(gui->focused(), decks.button(DeckMenu::Button::CASUAL));
    engine::GridContainer* grid = test_support::find_below<engine::GridContainer>(decks);
    ASSERT_NE(grid, nullptr);
    // With a single deck, first and last would be the same control and the comparison of their
    // fades below would mean nothing.
    ASSERT_GT(grid->child_count(), 1u);
    auto* first = static_cast<engine::Control*>(grid->child(0));
    auto* last = static_cast<engine::Control*>(grid->child(grid->child_count() - 1));
    EXPECT_EQ(first->modulate().a, 0.0f) << "the decks wait for the menu's own entrance";
    // Caught partway: after 18 frames the first deck must be further into its fade than the last.
    // The 42 frames after that complete the second, when the last one is fully opaque.
    frames(18);
    EXPECT_GT(first->modulate().a, last->modulate().a) << "one deck after the other";
    frames(42);  // the menu, then its decks one after the other, enter
    EXPECT_EQ(last->modulate().a, 1.0f);
    EXPECT_TRUE(engine::testing::matches_golden(render(), "deck_menu"));
    // A later filling shows its decks at once.
    decks.refresh_entries();
    frames(1);
    // Looked up again, because a refill may replace the grid's children and leave the earlier
    // pointers hanging. A deck without an animation and with full opacity shows that the staggered
    // entrance belongs to the first filling.
    auto* refilled = static_cast<engine::Control*>(grid->child(grid->child_count() - 1));
    EXPECT_EQ(animation_of(*refilled), nullptr);
    EXPECT_EQ(refilled->modulate().a, 1.0f);
    // The controller's accept presses Casual; a second press finds it disabled.
    pad(SDL_CONTROLLER_BUTTON_A);
    // Three presses in all, two by controller and one by mouse, against one recorded scene change
    // and one run in the statistics.
    pad(SDL_CONTROLLER_BUTTON_A);
    click(*decks.button(DeckMenu::Button::CASUAL));
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"shop"});
    const PlayerProfile::StatsRecord* stats = profile().stats_for(game().game_mode);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(*stats->counter(PlayerProfile::RUNS_PLAYED), 1);
    // The recorded scene change leaves the deck menu standing, so the starting state remains, and
    // it is this state that keeps the later presses out.
    EXPECT_TRUE(decks.rules().is_starting());
}

// Checks the controller's whole round: each screen that B or A closes must hand the focus back to
// where it was, since the next step down starts from there. A lost focus shows up as a wrong
// button at the following expectation.
TEST_F(MenuViews, TheControllerWalksTheMainMenuAndTheDeckMenuGoesBack) {
    settings->set_name_override("Ada");
    MainMenuScene* scene = main_menu();
    ASSERT_EQ(gui->focused(), scene->button(MainMenu::Button::PLAY));
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(scene->deck_menu(), nullptr);
    // The press itself runs two frames, and the two after it give the closed deck menu time to
    // leave the tree before it is looked for.
    pad(SDL_CONTROLLER_BUTTON_B);  // back
    frames();
    EXPECT_EQ(scene->deck_menu(), nullptr);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::PLAY));
    // Down from Play reaches Customise, then the leaderboards, which A opens and B closes.
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::CUSTOMISE));
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::LEADERBOARDS));
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(scene->leaderboards(), nullptr);
    // Half a second for the pop-up's entrance before it is told to close.
    frames(30);
    pad(SDL_CONTROLLER_BUTTON_B);
    frames();
    EXPECT_EQ(scene->leaderboards(), nullptr);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::LEADERBOARDS));
    // On to the statistics, the options, which A opens and B closes, then Credits.
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::STATISTICS));
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::OPTIONS));
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(scene->options(), nullptr);
    frames(30);
    pad(SDL_CONTROLLER_BUTTON_B);
    frames();
    EXPECT_EQ(scene->options(), nullptr);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::OPTIONS));
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::CREDITS));
    pad(SDL_CONTROLLER_BUTTON_A);
    // Pop-ups hang below main_menu_ui, and with nothing else open the credits are its first child.
    // The cast gives null for another kind of view, so the next line also proves which screen
    // opened.
    auto* credits = dynamic_cast<CreditsView*>(scene->main_menu_ui()->child(0));
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(gui->focused(), credits->back_button());
    pad(SDL_CONTROLLER_BUTTON_A);
    frames();
    // An empty layer means the credits left nothing behind that could still catch input.
    EXPECT_EQ(scene->main_menu_ui()->child_count(), 0u);
}

// The interface player's pitches.
struct Clicks : AudioOutput {
    // One entry for each sound played, in order, so its size is the number of clicks heard.
    std::vector<float> pitches;
    void create_player(Player, int) override {}
    void set_player_volume(Player, float, bool) override {}
    VoiceId play(Player, const std::string&, float, float pitch, bool) override {
        pitches.push_back(pitch);
        // The length of the list after the push serves as the voice's id: the first voice is 1,
        // the second 2, and no two are alike.
        return static_cast<VoiceId>(pitches.size());
    }
    // Every voice counts as finished at once, so an earlier click cannot be taken for one still
    // sounding.
    bool is_playing(VoiceId) const override { return false; }
    void set_voice_volume(VoiceId, float) override {}
    void stop(VoiceId) override {}
};

TEST_F(MenuViews, TheMenuEntersAfterItsLogoAndPopupsEnterWithButtonsThatClick) {
    Clicks clicks;
    // This seed and the feedback's are fixed, so the two pitches compared at the end come out the
    // same in each run of the test.
    SoundManager sounds{engine::Random(1)};
    sounds.start(&clicks);
    ButtonFeedback click_sound(
        {.sounds = &sounds, .click = SoundEffects::sound("sounds/interface/on_button_pressed.wav")}, engine::Random(2));
    // Must be set before the menu is made: context() copies the pointer at that moment, and a
    // scene built earlier would stay silent.
    buttons = &click_sound;
    settings->set_name_override("Ada");
    MainMenuScene* scene = main_menu();
    // The button's parent holds the fade for the whole column, so a single opacity tells how far
    // the entrance has come: 0 after two frames, above 0 after 32, and 1 after 62.
    engine::Control* column = static_cast<engine::Control*>(scene->button(MainMenu::Button::PLAY)->parent());
    EXPECT_EQ(column->modulate().a, 0.0f) << "the buttons wait for the logo";
    frames(30);
    EXPECT_GT(column->modulate().a, 0.0f);
    frames(30);
    EXPECT_EQ(column->modulate().a, 1.0f);
    click(*scene->button(MainMenu::Button::CREDITS));
    auto* credits = dynamic_cast<CreditsView*>(scene->main_menu_ui()->child(0));
    ASSERT_NE(credits, nullptr);
    // Climbs from the back button to the nearest panel container, the part that fades in. The loop
    // ends with null when there is none, which the next check catches before the cast.
    engine::Node* panel = credits->back_button();
    while (panel && !dynamic_cast<engine::PanelContainer*>(panel)) panel = panel->parent();
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(static_cast<engine::Control*>(panel)->modulate().a, 1.0f) << "the pop-up is entering";
    // The click ran only two frames, so the fade was still under way; half a second more must
    // finish it.
    frames(30);
    EXPECT_EQ(static_cast<engine::Control*>(panel)->modulate().a, 1.0f);
    click(*credits->back_button());
    // Exactly two presses were made, Credits and Back, so a third sound or a missing one fails
    // here before the two pitches are compared.
    ASSERT_EQ(clicks.pitches.size(), 2u);
    EXPECT_NE(clicks.pitches[0], clicks.pitches[1]) << "each press at a pitch of its own";
}

// A ranked run that is given up costs rating, so Play has to ask first. The test answers yes and
// checks that the price shown is the price taken.
TEST_F(MenuViews, ContinueAsksBeforePlayThrowsTheSavedRunAway) {
    settings->set_name_override("Ada");
    // Starting a run and leaving it is what puts a saved run in the folder for Continue to find.
    // The mode is ranked because the confirmation then has a rating loss to show.
    game().run().start_new_game(1, GameState::GameMode::Ranked);
    game().run().leave();
    // Set to a known value high enough for the whole loss to be seen: 40 less the 5 announced
    // gives 35.
    profile().set_elo(40);
    MainMenuScene* scene = main_menu();
    ASSERT_TRUE(scene->button(MainMenu::Button::CONTINUE)->visible());
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::CONTINUE));
    click(*scene->button(MainMenu::Button::PLAY));
    auto* confirmation = dynamic_cast<NewGameConfirmationView*>(scene->main_menu_ui()->child(0));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->rules().rating_markup(), "-5 {MMR}");
    // The focus starts on No, so a controller's accept pressed by habit keeps the saved run.
    EXPECT_EQ(gui->focused(), confirmation->no_button());
    click(*confirmation->yes_button());
    EXPECT_EQ(profile().elo(), 35);
    // With the run gone Continue disappears, and the deck menu opens without a second press on
    // Play.
    EXPECT_FALSE(scene->button(MainMenu::Button::CONTINUE)->visible());
    EXPECT_NE(scene->deck_menu(), nullptr);
}

TEST_F(MenuViews, TheDemosQuitShowsTheFullGameWhoseBackStaysAndWhoseQuitLeaves) {
    // The feature must be in the options before the services are made, so they are opened again
    // here; the name is set afterwards because the settings are new too.
    open_services([](Services::Options& o) { o.features.add("demo"); });
    settings->set_name_override("Ada");
    MainMenuScene* scene = main_menu();
    frames(60);
    click(*scene->button(MainMenu::Button::QUIT));
    // Searched for in the whole tree, so the test does not depend on which layer the view hangs
    // from.
    auto* features = test_support::find_below<FullGameFeaturesView>(tree->root());
    ASSERT_NE(features, nullptr);
    frames(40);
    click(*features->back_button());
    frames();
    EXPECT_EQ(test_support::find_below<FullGameFeaturesView>(tree->root()), nullptr);
    // Going back must not have asked for any scene change, or the quit at the end could not be
    // told from one made here.
    EXPECT_TRUE(scenes.calls.empty());
    click(*scene->button(MainMenu::Button::QUIT));
    // The first view has been removed, so the pointer is taken afresh from the one that the second
    // press opened.
    features = test_support::find_below<FullGameFeaturesView>(tree->root());
    ASSERT_NE(features, nullptr);
    frames(40);
    click(*features->quit_button());
    // The quit is recorded and not carried out, which lets the test see it and end normally.
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"quit"});
}

// No name is set here, unlike in the other menu tests, so the pop-up opens by itself.
TEST_F(MenuViews, TheNamePopupTakesTypedTextAsItStands) {
    MainMenuScene* scene = main_menu();
    auto* popup = dynamic_cast<NamePopupView*>(scene->main_menu_ui()->child(0));
    ASSERT_NE(popup, nullptr) << "a player with no name is asked";
    // An empty field cannot be confirmed; the button opens once text has been typed.
    EXPECT_TRUE(popup->okay_button()->disabled());
    click(*popup->field());
    // The name holds markup characters on purpose. It must be stored character for character,
    // neither read as formatting nor stripped.
    send(engine::TextInputEvent{"[b]Zo[/b]"});
    frames();
    EXPECT_FALSE(popup->okay_button()->disabled());
    click(*popup->okay_button());
    EXPECT_EQ(settings->values().name_override, "[b]Zo[/b]");
}

// The options run here without a main menu, inside a tree that is paused. The pause menu hides its
// panel and disables its button while they are open, and must undo both when they close, with the
// game still paused.
TEST_F(MenuViews, TheOptionsOpenOverThePauseMenuWorkWhilePausedAndGiveThePanelBack) {
    settings->set_name_override("Ada");
    auto* pause = tree->root().add_child(std::make_unique<PauseMenuView>(context()));
    frames(30);
    ASSERT_TRUE(tree->paused());
    click(*pause->button(PauseMenu::Button::OPTIONS));
    OptionsMenuView* options = pause->options();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(pause->rules().panel_visible());
    EXPECT_TRUE(pause->button(PauseMenu::Button::OPTIONS)->disabled()) << "one options screen at a time";
    frames(30);
    // The check sends its own events through the given function, so it tests where input really
    // arrives, not only what is drawn on top.
    test_support::TopCheck top(tree->root(), canvas, *renderer, *gui,
                               [this](const engine::InputEvent& event) { send(event); });
    EXPECT_TRUE(top.buttons_reach_what_is_seen());
    EXPECT_TRUE(top.nothing_covers(options->panel()));
    // The paused game still takes the player's clicks here.
    click(*options->control(OptionsMenu::Row::BACKGROUND_BLUR));
    // The first click turns the blur off, which shows that the row answers while the tree is
    // paused.
    EXPECT_FALSE(settings->values().background_blur_enabled);
    click(*options->back_button());
    frames();
    EXPECT_EQ(pause->options(), nullptr);
    EXPECT_TRUE(pause->rules().panel_visible());
    EXPECT_FALSE(pause->button(PauseMenu::Button::OPTIONS)->disabled());
    EXPECT_TRUE(tree->paused()) << "the pause menu holds the game paused";
    // Read back from the file and not from memory, so the change is known to have been saved.
    const FileHelper::LoadResult saved = files().load(Settings::SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    // The fallback is true, the opposite of what is expected, so a file without this key fails the
    // check instead of passing by default.
    EXPECT_EQ(saved.data.value("background_blur_enabled", true), false);
    // The pause is lifted and the menu removed while its services still stand, and the last frames
    // let the tree settle before the fixture closes it.
    tree->set_paused(false);
    tree->root().remove_child(pause);
    frames(2);
}

// The sliders offer the whole range the settings keep: a stored value near the top shows as it
// is, leaving changes nothing, and the slider's end is the settings' end.
TEST_F(MenuViews, TheSlidersShowAndReachEveryValueTheSettingsKeep) {
    settings->set_name_override("Ada");
    // Both values are stored before the options are built, because the sliders take theirs when
    // made. A slider ending below 8000 could not show that value, and would give the player a
    // smaller one on leaving.
    settings->set_controller_sensitivity(8000);
    settings->set_tooltip_snap_duration(6.0);
    MainMenuScene* scene = main_menu();
    OptionsMenuView* options = open_options(*scene);
    ASSERT_NE(options, nullptr);
    using Row = OptionsMenu::Row;
    auto* sensitivity = dynamic_cast<engine::Slider*>(options->control(Row::CONTROLLER_SENSITIVITY));
    auto* snap = dynamic_cast<engine::Slider*>(options->control(Row::TOOLTIP_SNAP_DURATION));
    // Each cast gives null if its row holds another kind of control, so both are checked before
    // use.
    ASSERT_TRUE(sensitivity && snap);
    EXPECT_DOUBLE_EQ(sensitivity->value(), 8000);
    EXPECT_DOUBLE_EQ(snap->value(), 6.0);
    // Ties the ends of each slider to the settings' own constants, so changing a limit in one
    // place and not in the other fails here.
    const struct {
        engine::Slider* slider;
        double low;
        double high;
    } ranges[] = {{sensitivity, Settings::MIN_CONTROLLER_SENSITIVITY, Settings::MAX_CONTROLLER_SENSITIVITY},
                  {snap, Settings::MIN_TOOLTIP_SNAP_DURATION, Settings::MAX_TOOLTIP_SNAP_DURATION}};
    for (const auto& r : ranges) {
        EXPECT_DOUBLE_EQ(r.slider->min_value(), r.low);
        EXPECT_DOUBLE_EQ(r.slider->max_value(), r.high);
    }
    click(*options->back_button());
    frames();
    // Opening and closing without touching a slider must not write a rounded or clamped value
    // back.
    EXPECT_EQ(settings->values().controller_sensitivity, 8000);
    EXPECT_DOUBLE_EQ(settings->values().tooltip_snap_duration, 6.0);
    tree->root().remove_child(scene);
    frames(2);
}

TEST_F(MenuViews, AnOptionExplainsItselfFromEitherHalfOfItsRowAndOnlyThere) {
    settings->set_name_override("Ada");
    MainMenuScene* scene = main_menu();
    OptionsMenuView* options = open_options(*scene);
    ASSERT_NE(options, nullptr);
    using Row = OptionsMenu::Row;
    // Rests the pointer on a control without pressing; the 40 frames leave time for a tooltip to
    // open and settle.
    auto point = [this](const engine::Control& control) {
        const Vector2 at = control.screen_center();
        send(engine::MouseMotionEvent{at.x, at.y});
        frames(40);
    };
    // Once settled, a tooltip's own panel is an area of the stack too: the explanation is the bottom one.
    point(*options->caption(Row::NAME_OVERRIDE));
    ASSERT_GE(tooltips->stack_size(), 1u);
    // The source is the row, not the caption or the control, and this is what lets the pointer
    // cross from one half to the other without the explanation closing.
    EXPECT_EQ(tooltips->source_at(0), options->row(Row::NAME_OVERRIDE));
    TooltipPanel* shown = tooltips->panel_at(0);
    // The other half of the row keeps the same explanation open.
    point(*options->control(Row::NAME_OVERRIDE));
    ASSERT_GE(tooltips->stack_size(), 1u);
    EXPECT_EQ(tooltips->source_at(0), options->row(Row::NAME_OVERRIDE));
    // The same panel, and not a new one with the same text: the explanation must not close and
    // open again on the way across.
    EXPECT_EQ(tooltips->panel_at(0), shown);
    // Another row's explanation replaces it (by its source: a new panel may take the freed one's address).
    point(*options->control(Row::DISCORD_POST));
    ASSERT_GE(tooltips->stack_size(), 1u);
    EXPECT_EQ(tooltips->source_at(0), options->row(Row::DISCORD_POST));
    // A row without an explanation opens none of its own.
    tooltips->remove_all_tooltips();
    point(*options->caption(Row::BACKGROUND_BLUR));
    point(*options->control(Row::BACKGROUND_BLUR));
    EXPECT_EQ(tooltips->stack_size(), 0u);
    tree->root().remove_child(scene);
    frames(2);
}

// Checks the layout of a long wrapped notice, where the text could run out of its label or under
// the button, and then that the button closes it.
TEST_F(MenuViews, TheDamagedSaveNoticeShowsItsWholeTextAboveItsOkay) {
    settings->set_name_override("Ada");
    {
        // Written straight into the services' folder after they have started, so the damage is met
        // by the load below and not during start-up.
        std::FILE* f = std::fopen((data->path() / "player_profile.save").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a save", f);
        std::fclose(f);
    }
    // The result is not looked at: the failed read is wanted for its trace in the file helper,
    // from which the notices are made. It has to come before the scene, which is given those
    // notices.
    files().load("player_profile.save");
    SavedFileNotices notices(files());
    auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context(), &notices));
    frames(60);
    NoticeView* notice = nullptr;
    // Looks through the pop-ups for the notice and stops at the first, without counting on its
    // place among them.
    for (size_t i = 0; i < scene->main_menu_ui()->child_count() && !notice; ++i)
        notice = dynamic_cast<NoticeView*>(scene->main_menu_ui()->child(i));
    ASSERT_NE(notice, nullptr);
    const engine::TextRect okay = notice->okay_button()->screen_rect();
    int lines = 0;
    // An explicit stack walks everything below the notice: a node is taken off, its children are
    // put on, and the loop ends when none is left. Only labels whose text names the damaged file
    // are measured.
    std::vector<const engine::Node*> open{notice};
    while (!open.empty()) {
        const engine::Node* node = open.back();
        open.pop_back();
        for (size_t i = 0; i < node->child_count(); ++i) open.push_back(node->child(i));
        auto* label = dynamic_cast<const engine::Label*>(node);
        if (!label || label->text().find("player_profile.save") == std::string::npos) continue;
        // The wrapped text runs over several lines, all of them inside the label and above the button.
        EXPECT_GT(label->layout().size().y, 40.0f);
        // The label must be as tall as its wrapped text; the half unit allows for rounding in the
        // layout.
        EXPECT_GE(label->size().y + 0.5f, label->layout().size().y);
        // Measured with the height of the text itself, because a label that is too small would let
        // its text spill over the button while its own rectangle still looked right.
        EXPECT_LE(label->screen_rect().position.y + label->layout().size().y, okay.position.y);
        ++lines;
    }
    // One label names the file. Zero would mean that the checks in the loop had not run at all.
    EXPECT_EQ(lines, 1);
    // The button takes the click where it is drawn.
    click(*notice->okay_button());
    frames();
    for (size_t i = 0; i < scene->main_menu_ui()->child_count(); ++i)
        EXPECT_EQ(dynamic_cast<NoticeView*>(scene->main_menu_ui()->child(i)), nullptr);
}

TEST_F(MenuViews, RankedWithTheServerGoneOpensTheConnectionErrorThatCloseAndBClose) {
    test_support::TempDir server_dir;
    // Held in an optional so that the server can be stopped in the middle of the test. The folder
    // is declared first and so outlives the server that keeps its database there.
    std::optional<test_support::GameServerProcess> server(std::in_place, server_dir.path() / "server.db");
    open_services([&](Services::Options& o) { online_at(o, *server, server_dir.path()); });
    OnlineManager& online = services->online_manager();
    // The connection is made first so that losing it is what the test sees, not a client that had
    // yet to connect.
    ASSERT_TRUE(test_support::run_frames_until(*tree, [&] { return online.is_connected_to_server(); }));
    // The server stops; the next request finds nobody there.
    server.reset();
    bool asked = false;
    // The coroutine captures nothing and takes what it needs as parameters. A lambda's captures
    // live in the lambda and not in the coroutine's frame, whereas these references point to
    // objects that outlast the waiting below.
    auto ask = [](OnlineManager& om, bool& done) -> engine::Task<> {
        co_await om.get_squad_by_id(1);
        done = true;
    };
    tree->start(ask(online, asked));
    ASSERT_TRUE(test_support::run_frames_until(*tree, [&] { return asked; }));
    // Reached only after the request has returned, and it is this failed request that tells the
    // client the server is gone.
    ASSERT_FALSE(online.is_connected_to_server());

    settings->set_name_override("Ada");
    // Level 10 is where ranked opens; below it the button would be disabled and the error could
    // not be reached.
    profile().set_level(10);
    profile().level_before_run = 10;
    auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
    frames();
    click(*scene->button(MainMenu::Button::PLAY));
    ASSERT_NE(scene->deck_menu(), nullptr);
    DeckMenuView& decks = *scene->deck_menu();
    engine::Button& ranked = *decks.button(DeckMenu::Button::RANKED);
    // The lost connection does not disable Ranked. The press is accepted and answered with the
    // reason.
    ASSERT_FALSE(ranked.disabled());
    click(ranked);
    ConnectionErrorView* error = decks.connection_error();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(gui->focused(), error->close_button());
    // Only the pop-up takes the controller.
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(gui->focused(), error->close_button());
    click(*error->close_button());
    frames();
    EXPECT_EQ(decks.connection_error(), nullptr);
    EXPECT_EQ(gui->focused(), decks.button(DeckMenu::Button::CASUAL)) << "the deck menu has the controller again";
    // The controller walks to Ranked and presses it again; B closes the pop-up.
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(gui->focused(), &ranked);
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(decks.connection_error(), nullptr);
    pad(SDL_CONTROLLER_BUTTON_B);
    frames();
    EXPECT_EQ(decks.connection_error(), nullptr);
    EXPECT_NE(scene->deck_menu(), nullptr) << "B closed the pop-up, not the deck menu";
    EXPECT_TRUE(scenes.calls.empty()) << "no ranked run without the server";
    // Neither press may have started a run on the way to the error, so there is no run state at
    // all.
    EXPECT_EQ(game().run().state(), nullptr);
    scene->queue_free();
    frames();
}

// The lobby's connection drops under its overview: the overview goes and the menu says why, in
// a pop-up that takes the controller and closes.
TEST_F(MenuViews, ALobbyWhoseConnectionDropsLeavesTheConnectionErrorOverTheMenu) {
    // A client of the test's own, apart from the services' one, pointed where no server answers.
    // What the lobby would hear from a server is handed to it as text below.
    OnlineManager::Options o;
    o.production_ws = "ws://127.0.0.1:1";
    o.has_display = false;
    OnlineManager online(*tree, o);
    engine::Random random{7};
    // The lobby keeps pointers to the client and the random source; both are declared before it
    // and so are destroyed after it.
    Lobby lobby(Lobby::Context{&online, test_support::run_lookup(), &random}, 5, 10);
    lobby.handle_message(R"({"type":"connected"})");
    settings->set_name_override("Ada");
    MainMenuScene* scene = main_menu();
    frames(60);
    // The overview is opened on a lobby that has been told it is connected, so the drop happens
    // under a screen already in use.
    scene->open_lobby_overview(lobby);
    frames(30);
    ASSERT_NE(scene->lobby_overview(), nullptr);
    // Two pings without an answer: the connection is gone.
    lobby.ping_server();
    lobby.ping_server();
    frames(30);
    EXPECT_EQ(scene->lobby_overview(), nullptr);
    auto* error = test_support::find_below<ConnectionErrorView>(tree->root());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(gui->focused(), error->close_button());
    test_support::TopCheck top(tree->root(), canvas, *renderer, *gui,
                               [this](const engine::InputEvent& event) { send(event); });
    EXPECT_TRUE(top.nothing_covers(*error->close_button()));
    click(*error->close_button());
    frames();
    EXPECT_EQ(test_support::find_below<ConnectionErrorView>(tree->root()), nullptr);
    // The scene was given a lobby that lives in this test's body, so it is removed here, before
    // the lobby is destroyed.
    tree->root().remove_child(scene);
    frames(2);
}

TEST_F(MenuViews, AMobileBuildShowsTheNameAndSignsInByMouseAndOpensAchievementsByController) {
    // Shared with the services, so the test can change the player's sign-in state and read the
    // recorded calls while the game uses the same object.
    auto mobile = std::make_shared<FakeMobileGamesServices>();
    mobile->authenticated = false;
    open_services([&](Services::Options& o) {
        o.features.add("mobile");
        o.platform.mobile = mobile;
    });
    // The fake hands over its answers when pumped, and the frames after it let the menu take them
    // in. Without both steps the buttons would still show the earlier state.
    mobile->pump();
    settings->set_name_override("Ada");
    auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
    frames();
    mobile->pump();  // not signed in yet
    frames();
    using B = MainMenu::Button;
    EXPECT_FALSE(scene->button(B::QUIT)->visible());
    ASSERT_TRUE(scene->shows_mobile_name());
    EXPECT_EQ(scene->mobile_name_label()->text(), "Ada");
    engine::Button& sign_in = *scene->button(B::MOBILE_SIGN_IN);
    engine::Button& achievements = *scene->button(B::MOBILE_ACHIEVEMENTS);
    ASSERT_TRUE(sign_in.visible());
    ASSERT_TRUE(achievements.visible());
    // The two buttons exclude each other: signed out, only the sign-in can be pressed; signed in,
    // only the achievements.
    EXPECT_FALSE(sign_in.disabled());
    EXPECT_TRUE(achievements.disabled());

    // Set before the click, so that the sign-in it starts succeeds when the fake is next pumped.
    mobile->authenticated = true;
    click(sign_in);
    EXPECT_TRUE(mobile->called("sign_in"));
    mobile->pump();
    frames();
    EXPECT_TRUE(sign_in.disabled());
    EXPECT_FALSE(achievements.disabled());
    // The label has to follow a name changed while the menu is open, not only the one it was built
    // with.
    settings->set_name_override("Bea");
    frames();
    EXPECT_EQ(scene->mobile_name_label()->text(), "Bea");
    // Down from Play passes Customise, the leaderboards, the statistics, Options and Credits,
    // skipping the disabled sign-in.
    push_focus(menu_view_kit(context()), *scene->button(B::PLAY), false);
    frames();
    // Five presses reach Credits and the sixth the achievements. If the disabled sign-in took the
    // focus, the sixth would stop there.
    for (int i = 0; i < 6; ++i) pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(gui->focused(), &achievements);
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(mobile->called("show_achievements"));
    scene->queue_free();
    frames();
}

TEST_F(MenuViews, OnTheStoresHandheldTheNameIsTypedOnTheKeyboardThatStandsInForTheStores) {
    auto store = std::make_shared<FakeDesktopStore>();
    store->on_handheld = true;
    store->persona.clear();  // no name from the store: the game asks for one
    // The store's platform layer under a build of no store of its own.
    open_services([&](Services::Options& o) {
        // The factory holds its own share of the store, so the fake stays alive for whenever the
        // services call it; the test keeps the other share to read the calls.
        o.make_platform = [store] {
            PlatformManager::Options po;
            po.features.add("steam");
            po.store = store;
            return std::make_unique<PlatformManager>(po);
        };
    });
    ASSERT_TRUE(services->platform_manager().is_running_on_steam_deck());
    auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
    // Connected before any frame runs, so the keyboard can appear for the first request. The
    // parent is asked for through a function that holds a bare pointer to the scene.
    show_stand_in_text_input_on_screen(*store, [scene] { return scene->main_menu_ui(); });
    frames();
    auto* popup = dynamic_cast<NamePopupView*>(scene->main_menu_ui()->child(0));
    ASSERT_NE(popup, nullptr) << "a player with no name is asked";
    frames();
    // The field took the focus: the store's input was asked for, and ours is drawn in its place.
    EXPECT_TRUE(store->called("show_text_input normal 32"));
    OnScreenKeyboardView* keyboard = nullptr;
    // The keyboard sits one level deeper than the other pop-ups, as the first child of a child of
    // the layer, so the children without any of their own are passed over.
    for (size_t i = 0; i < scene->main_menu_ui()->child_count() && !keyboard; ++i) {
        if (scene->main_menu_ui()->child(i)->child_count() > 0)
            keyboard = dynamic_cast<OnScreenKeyboardView*>(scene->main_menu_ui()->child(i)->child(0));
    }
    ASSERT_NE(keyboard, nullptr);
    // The text goes to the keyboard and shows there first; the name field gets it when the player
    // confirms.
    send(engine::TextInputEvent{"Zoe"});
    frames();
    EXPECT_EQ(keyboard->shown_text(), "Zoe");
    pad(SDL_CONTROLLER_BUTTON_START);  // done
    frames(3);
    EXPECT_EQ(popup->field()->text(), "Zoe");
    EXPECT_FALSE(popup->okay_button()->disabled()) << "announced as if typed";
    // Closing the keyboard gives the focus back to the field. If that counted as a new request,
    // the keyboard would open again after each confirmation and the player could not leave it.
    EXPECT_EQ(std::count(store->calls.begin(), store->calls.end(), "show_text_input normal 32"), 1)
        << "the focus coming back does not ask again";
    click(*popup->okay_button());
    EXPECT_EQ(settings->values().name_override, "Zoe");
    // Cut loose before the scene goes, because the function behind it points to that scene.
    store->text_input_screen = nullptr;
    scene->queue_free();
    frames();
}

// A ranked run won with two lives lost, booked as the battle scene books it.
BattleResult::Report won_ranked_run(Services& services) {
    GameManager& game = services.game_manager();
    game.run().start_new_game(1, GameState::GameMode::Ranked);
    // Nine wins are already counted, so the battle booked below is the tenth and completes the
    // run.
    game.run().counters().wins.set(9);
    game.run().counters().lives.set(3);
    Battle::Data battle;
    // The battle carries the run's own round, so that the result is booked for the round being
    // played.
    battle.initial_left_squad.game_round = game.run().counters().rounds.get();
    return BattleResult::book(Battle::State::LEFT_WON, battle,
                              {game, &services.run_online(), &services.platform_manager()});
}

TEST_F(MenuViews, EndScreenFrameAndTheMainMenuChoiceTakesTheRatingOnce) {
    // Read before the result is booked, so the difference checked at the end covers the booking
    // and the choice together, whichever of them pays.
    const int elo = profile().elo();
    const BattleResult::Report report = won_ranked_run(*services);
    Squad squad;
    int column = 0;
    // The three heroes stand side by side in row 1, in columns 0, 1 and 2, as the column grows
    // with each one placed.
    for (int type : {CharacterData::KNIGHT, CharacterData::ARCHER, CharacterData::DRUID}) {
        auto hero = Character::create(game().content().get_character_data(type));
        hero->set_grid_pos(GridPos{column++, 1}, Character::FORCE_PERMA);
        squad.chars.push_back(hero);
    }
    auto* screen = tree->root().add_child(std::make_unique<EndScreenView>(context(), report, squad));
    // The blocks enter in turn. Ten frames fall within that entrance, and 60 in all are past its
    // end.
    frames(10);
    EXPECT_FALSE(screen->entered()) << "the wins block enters after the panel and the lives block";
    frames(50);
    EXPECT_TRUE(screen->entered());
    EXPECT_EQ(gui->focused(), screen->button(EndScreen::Button::SURVIVAL));
    EXPECT_TRUE(engine::testing::matches_golden(render(), "end_screen"));
    // Hidden, the screen leaves the battle's side panel free to read: its button stands clear of it.
    const engine::TextRect hide = screen->button(EndScreen::Button::HIDE)->screen_rect();
    // In logical units: the button's right edge must stay at least 16 to the left of the side
    // panel, which takes up the right end of the 1920.
    EXPECT_LE(hide.position.x + hide.size.x, 1920 - BattleSidePanel::WIDTH - 16);
    click(*screen->button(EndScreen::Button::MAIN_MENU_RUN_WON));
    // The first click makes the choice. The second, and the accept after it, find a screen that
    // still stands because the scene change is only recorded, and neither may add the rating or
    // the call again.
    click(*screen->button(EndScreen::Button::MAIN_MENU_RUN_WON));
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(profile().elo(), elo + 8) << "taken once";
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"main_menu"});
}

// The heads-up display's player panel as far as the orbs need it: a framed portrait that counts what lands.
class PortraitTarget : public engine::Control, public ExpIconTarget {
public:
    // The middle of this square is (100, 90), the point the orbs fly to.
    PortraitTarget() : engine::Control("portrait") { set_rect({40, 30}, {120, 120}); }
    engine::Vector2 portrait_center() const override { return screen_center(); }
    void add_displayed_exp(int amount) override { landed.push_back(amount); }
    // One entry for each orb that arrives, so the list shows both how many landed and what each
    // was worth.
    std::vector<int> landed;

protected:
    void draw(engine::DrawContext& context) override {
        context.draw_rect({0, 0}, size(), engine::Color(0.75f, 0.6f, 0.3f));
        // Inset by 6 on each side, so the dark inner square is 108 wide within the 120 of the
        // frame.
        context.draw_rect({6, 6}, size() - engine::Vector2{12, 12}, engine::Color(0.16f, 0.15f, 0.24f));
    }
};

TEST_F(MenuViews, ExperienceOrbsFlyFromTheTrophiesOntoThePlayersPortraitOnce) {
    // No life is lost in this run, which makes it a perfect one once the tenth win is booked.
    game().run().start_new_game(1);
    game().run().counters().wins.set(9);
    Battle::Data battle;
    battle.initial_left_squad.game_round = game().run().counters().rounds.get();
    // Taken before booking. The orbs only show the experience, so the profile has to grow by the
    // same sum once and not again as they land.
    const int64_t earned = profile().total_earned_exp();
    const auto report = BattleResult::book(Battle::State::LEFT_WON, battle,
                                           {game(), &services->run_online(), &services->platform_manager()});
    ASSERT_TRUE(report.is_perfect_run);
    PortraitTarget* portrait = nullptr;
    // The screen asks for its target through a function that reads the variable when called. That
    // allows the portrait to be null now and added afterwards, which puts it later in the tree and
    // so above the screen.
    auto* screen = tree->root().add_child(
        std::make_unique<EndScreenView>(context(), report, Squad{}, [&portrait] { return portrait; }));
    // Drawn above the end screen, as the heads-up display's panel is.
    portrait = tree->root().add_child(std::make_unique<PortraitTarget>());
    // One frame short of the second after which the first orb appears.
    frames(59);
    EXPECT_TRUE(screen->exp_icons().empty()) << "a second after opening";
    // Frame 96 in all: the ten orbs, one for each win, are out and none has landed yet, which is
    // the moment the golden frame shows.
    frames(37);
    ASSERT_EQ(screen->exp_icons().size(), 10u);
    EXPECT_EQ(screen->exp_icons().front()->flight().amount(), 2) << "a perfect run's orbs carry two";
    EXPECT_TRUE(engine::testing::matches_golden(render(), "end_screen_exp_orbs"));
    frames(150);
    EXPECT_TRUE(screen->exp_icons().empty());
    EXPECT_EQ(portrait->landed, std::vector<int>(10, 2));
    // Ten orbs of two make 20, the same sum the profile received when the result was booked.
    EXPECT_EQ(profile().total_earned_exp() - earned, 20) << "booked once, as the orbs showed";
    // Another second, in which a late or repeated orb would add an eleventh entry.
    frames(60);
    EXPECT_EQ(portrait->landed.size(), 10u);
}

TEST_F(MenuViews, TheEndScreensShopButtonByController) {
    game().run().start_new_game(1);
    Battle::Data battle;
    battle.initial_left_squad.game_round = 1;
    // A battle lost in the first round does not end the run, so the screen offers the shop and
    // puts the focus there.
    const auto report = BattleResult::book(Battle::State::RIGHT_WON, battle,
                                           {game(), &services->run_online(), &services->platform_manager()});
    auto* screen = tree->root().add_child(std::make_unique<EndScreenView>(context(), report, Squad{}));
    frames(60);
    ASSERT_EQ(gui->focused(), screen->button(EndScreen::Button::SHOP));
    // The same button hides the content and brings it back, so it has to stay clickable while the
    // rest is hidden.
    click(*screen->button(EndScreen::Button::HIDE));
    EXPECT_TRUE(screen->rules().content_hidden());
    click(*screen->button(EndScreen::Button::HIDE));
    EXPECT_FALSE(screen->rules().content_hidden());
    // The mouse clicks went to another button, so the focus is put on Shop again before the
    // controller presses it.
    push_focus(menu_view_kit(context()), *screen->button(EndScreen::Button::SHOP), false);
    frames();
    pad(SDL_CONTROLLER_BUTTON_A);
    // A second press on a screen that is still standing must not ask for the shop twice.
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"shop"});
}

TEST_F(MenuViews, PauseMenuResumesByControllerAndShowsTheLegend) {
    auto* pause = tree->root().add_child(std::make_unique<PauseMenuView>(context()));
    frames();
    EXPECT_TRUE(tree->paused());
    EXPECT_EQ(gui->focused(), pause->button(PauseMenu::Button::RESUME));
    click(*pause->button(PauseMenu::Button::LEGEND));
    ASSERT_NE(pause->legend(), nullptr);
    EXPECT_EQ(pause->legend()->rules().tabs().size(), 3u);
    frames(30);
    // Every line's icon keeps its box, whatever the height of the texts beside it.
    int icons = 0;
    // The same walk with an explicit stack, this time for pictures. Those on tabs that are not
    // showing are left out, since only visible ones need a settled size.
    std::vector<const engine::Node*> open{pause->legend()};
    while (!open.empty()) {
        const engine::Node* node = open.back();
        open.pop_back();
        for (size_t i = 0; i < node->child_count(); ++i) open.push_back(node->child(i));
        auto* icon = dynamic_cast<const engine::TextureRect*>(node);
        if (!icon || !icon->is_visible_in_tree()) continue;
        EXPECT_FLOAT_EQ(icon->size().y, LegendView::LEGEND_ICON);
        EXPECT_FLOAT_EQ(icon->size().x, LegendView::LEGEND_ICON);
        ++icons;
    }
    // Without a single icon the size checks above would not have run, and the test would pass on
    // an empty legend.
    EXPECT_GT(icons, 0);
    EXPECT_EQ(gui->focused(), pause->legend()->back_button());
    pad(SDL_CONTROLLER_BUTTON_A);
    frames();
    EXPECT_EQ(pause->legend(), nullptr);
    // Puts the focus on Resume whatever the closed legend left it on, so the next accept tests
    // Resume itself.
    push_focus(menu_view_kit(context()), *pause->button(PauseMenu::Button::RESUME), false);
    frames();
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(tree->paused());
}

TEST_F(MenuViews, TheWeeklyDeckToolOfADebugBuildListsUploadsRemovesAndSaves) {
    // The server's current week is week 2; it holds the decks of weeks 1, 2 and 5.
    test_support::TempDir server_dir;
    // Both dates are fixed so the test does not depend on the clock. Today lies eight days after
    // the first week began, and with weeks of seven days that is the second week.
    test_support::GameServerProcess server(server_dir.path() / "server.db",
                                           {"--week-epoch", "2026-01-05", "--today", "2026-01-13"});
    ASSERT_TRUE(server.running());
    // The test's own line to the server, used to fill it and to read it back without going through
    // the game's client.
    engine::HttpClient admin;
    // Weeks 1 and 2 hold ten heroes of each rarity; week 5 the whole first built-in deck, which is no weekly deck.
    const DeckManager::DeckPtr builtin = services->deck_manager().builtin_decks().front();
    nlohmann::json complete = nlohmann::json::array();
    nlohmann::json whole = nlohmann::json::array();
    std::map<Rarity::Value, int> taken;
    for (const auto& hero : builtin->characters) {
        whole.push_back(hero->type);
        // The counter of a rarity starts at zero and grows after each comparison, so its first ten
        // heroes go in and the eleventh is left to the whole deck.
        if (taken[hero->rarity]++ < Deck::CHARACTERS_PER_RARITY) complete.push_back(hero->type);
    }
    for (int week : {1, 2, 5}) {
        // The server takes the deck as text inside the record, so it is dumped once here and again
        // with the week around it. The stored title carries markup, while the tool lists its rows
        // by week number.
        const nlohmann::json deck{
            {"type", builtin->type}, {"title", "[b]Week"}, {"characters", week == 5 ? whole : complete}};
        const auto r = test_support::http_call(
            admin, engine::HttpRequest::Method::POST, server.http() + "/weekly",
            {"Authorization: Basic " + std::string(test_support::TEST_DEV_AUTH), "Content-Type: application/json"},
            nlohmann::json{{"week", week}, {"deck", deck.dump()}}.dump());
        ASSERT_EQ(r.status, 201);
    }
    // Asks the server directly which weeks it holds, so a row that only looks uploaded or removed
    // cannot pass. The list is sorted because the order of the answer does not matter.
    auto weeks = [&] {
        std::vector<int64_t> out;
        const auto r =
            test_support::http_call(admin, engine::HttpRequest::Method::GET, server.http() + "/weekly/all",
                                    {"Authorization: Basic " + std::string(build_settings::SERVER_AUTH)}, "");
        for (const auto& record : nlohmann::json::parse(r.body)) out.push_back(record.value("week", int64_t{0}));
        std::sort(out.begin(), out.end());
        return out;
    };
    // The makers' credential lies beside the content the game reads: a content folder of links to
    // the game's own, with the credential in it.
    test_support::TempDir content;
    for (const auto& entry : fs::directory_iterator(fs::path(test_support::SOURCE_DIR) / "content"))
        fs::create_symlink(entry.path(), content.path() / entry.path().filename());
    // Written into the temporary folder, beside the links, so the game's own content is left as it
    // is.
    std::ofstream(content.path() / OnlineManager::DEV_AUTH_FILE) << test_support::TEST_DEV_AUTH << "\n";
    struct Case {
        const char* name;
        bool debug;
    };
    // The release pass comes first and changes nothing on the server, so the debug pass still
    // finds weeks 1, 2 and 5.
    for (const Case& c : {Case{"release", false}, Case{"debug", true}}) {
        SCOPED_TRACE(c.name);
        // A debug build's server client talks to the development server.
        open_services([&](Services::Options& o) {
            online_at(o, server, server_dir.path());
            // Both environments lead to the same local server, so the list must look the same
            // after the switch further down.
            o.online.development_http = server.http();
            o.content_dir = content.path();
            o.debug_build = c.debug;
        });
        ASSERT_TRUE(
            test_support::run_frames_until(*tree, [&] { return services->online_manager().is_connected_to_server(); }));
        settings->set_name_override("Ada");
        auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
        frames();
        click(*scene->button(MainMenu::Button::PLAY));
        ASSERT_NE(scene->deck_menu(), nullptr);
        DeckMenuView& decks = *scene->deck_menu();
        if (!c.debug) {
            // A release build does not make the tool at all, where a hidden one could still be
            // reached.
            EXPECT_EQ(decks.weekly_tool(), nullptr);
            scene->queue_free();
            frames();
            continue;
        }
        ASSERT_NE(decks.weekly_tool(), nullptr);
        WeeklyDebugContainerView& tool = *decks.weekly_tool();
        WeeklyDebugContainer& rules = tool.rules();
        EXPECT_TRUE(tool.toggle()->is_visible_in_tree());
        EXPECT_FALSE(tool.content()->is_visible_in_tree()) << "folded until asked for";
        click(*tool.toggle());
        ASSERT_TRUE(tool.content()->is_visible_in_tree());
        // Runs frames until the tool is idle and its rows read as expected, then compares the
        // texts once more. The outcome of the wait is dropped on purpose: if it runs out, the
        // comparison prints the rows that were really there. A row is read by its upload button if
        // it has one, otherwise by its title.
        auto shows = [&](std::vector<std::string> expected) {
            test_support::run_frames_until(*tree, [&] {
                if (rules.is_loading() || rules.is_busy() || tool.rows().size() != expected.size()) return false;
                for (size_t i = 0; i < expected.size(); ++i) {
                    const auto& row = tool.rows()[i];
                    const std::string seen = row.upload ? row.upload->text() : row.title->text();
                    if (seen != expected[i]) return false;
                }
                return true;
            });
            std::vector<std::string> seen;
            for (const auto& row : tool.rows()) seen.push_back(row.upload ? row.upload->text() : row.title->text());
            EXPECT_EQ(seen, expected);
            EXPECT_FALSE(tool.loading_indicator()->is_visible_in_tree());
        };
        // The list runs from week 1 to one past the last week held, here 5 and so 6, with an
        // upload offered for each gap.
        shows({"Weekly #1", "Weekly #2", "Upload Weekly #3", "Upload Weekly #4", "Weekly #5", "Upload Weekly #6"});
        const auto& rows = tool.rows();
        // Weeks that have begun cannot be taken down, neither the past first nor the current
        // second; a week still to come can.
        EXPECT_TRUE(rows[0].remove->disabled());
        EXPECT_TRUE(rows[1].remove->disabled());
        EXPECT_FALSE(rows[4].remove->disabled());
        EXPECT_EQ(rows[1].period->text(), "2026-01-12 - 2026-01-19");
        // The title of a deck shows the deck's heroes.
        send(engine::MouseMotionEvent{rows[1].title->screen_center().x, rows[1].title->screen_center().y});
        EXPECT_TRUE(test_support::run_frames_until(
            *tree, [&] { return tooltips->has_tooltip_from_source(rows[1].title); }, 3.0));
        // Moves the pointer off to the corner and waits half a second, so the tooltip is gone
        // before the golden frame is drawn.
        send(engine::MouseMotionEvent{1900, 1060});
        frames(30);
        test_support::TopCheck check(tree->root(), canvas, *renderer, *gui, [this](const engine::InputEvent& event) {
            input.handle(event);
            canvas.dispatch(tree->root(), event);
        });
        EXPECT_TRUE(check.buttons_reach_what_is_seen());
        EXPECT_TRUE(engine::testing::matches_golden(render(), "weekly_deck_tool"));

        // The active deck goes up as week 3; week 5 comes down; week 1 is kept as the player's own.
        click(*rows[2].upload);
        // Week 3 filled a gap and week 5 is still the last, so the list keeps its six rows.
        shows({"Weekly #1", "Weekly #2", "Weekly #3", "Upload Weekly #4", "Weekly #5", "Upload Weekly #6"});
        EXPECT_EQ(weeks(), (std::vector<int64_t>{1, 2, 3, 5}));
        click(*tool.rows()[4].remove);
        // With week 5 gone the last week held is 3, so the list shrinks to end at the upload for
        // week 4.
        shows({"Weekly #1", "Weekly #2", "Weekly #3", "Upload Weekly #4"});
        EXPECT_EQ(weeks(), (std::vector<int64_t>{1, 2, 3}));
        click(*tool.rows()[1].remove);
        // Time for a request to be sent and answered, had the disabled button sent one, before the
        // server is asked.
        frames(10);
        EXPECT_EQ(weeks(), (std::vector<int64_t>{1, 2, 3})) << "the current week stays";
        click(*tool.rows()[0].save);
        ASSERT_EQ(decks.rules().custom_entries().size(), 1u);
        // The saved deck takes the week's name, not the title stored with it, and counts as the
        // player's own.
        EXPECT_EQ(decks.rules().custom_entries()[0].title, "Weekly #1");
        EXPECT_TRUE(decks.rules().custom_entries()[0].deck->is_custom);

        // The other environment is chosen by its button, which stays down; the chosen one again does nothing.
        ASSERT_EQ(tool.environment_buttons().size(), 2u);
        // A debug build starts on the development server, whose button is the second of the two.
        EXPECT_TRUE(tool.environment_buttons()[1]->button_pressed());
        click(*tool.environment_buttons()[0]);
        EXPECT_EQ(rules.environment(), OnlineManager::ServerEnvironment::PRODUCTION);
        EXPECT_TRUE(tool.environment_buttons()[0]->button_pressed());
        EXPECT_FALSE(tool.environment_buttons()[1]->button_pressed());
        shows({"Weekly #1", "Weekly #2", "Weekly #3", "Upload Weekly #4"});
        click(*tool.environment_buttons()[0]);
        // A toggle would normally come up when pressed again; this one has to stay down, since one
        // environment is chosen at any time. No new loading may start either.
        EXPECT_TRUE(tool.environment_buttons()[0]->button_pressed());
        EXPECT_FALSE(rules.is_loading());
        // Folded away again.
        click(*tool.toggle());
        // Folding is checked last, on a tool that has been filled and used, to show that its
        // button works in both directions.
        EXPECT_FALSE(tool.content()->is_visible_in_tree());
        scene->queue_free();
        frames();
    }
}

}  // namespace
}  // namespace game
