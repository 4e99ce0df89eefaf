// The small screens' rules: the coins-left warning, the new-game
// confirmation, the level-up screen, the life-back and name pop-ups, pause,
// quit, the social links and the legend.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_tree.h"
#include "game/build_settings.h"
#include "game/data/tooltip_link_target.h"
#include "game/menu_logic/coins_left_confirmation.h"
#include "game/menu_logic/credits.h"
#include "game/menu_logic/legend.h"
#include "game/menu_logic/level_up_menu.h"
#include "game/menu_logic/life_back.h"
#include "game/menu_logic/name_popup.h"
#include "game/menu_logic/new_game_confirmation.h"
#include "game/menu_logic/pause_menu.h"
#include "game/menu_logic/quit_menu.h"
#include "game/menu_logic/saved_file_notices.h"
#include "game/menu_logic/social_buttons.h"
#include "game/run/settings.h"
#include "game/ui/tooltip_manager.h"
#include "menu_fixture.h"
#include "support/game_content.h"
#include "support/run_state.h"

namespace game {
namespace {

using test_support::MenuGame;

// Each row needs a leftover resource and no relic that covers it. With 3 coins and 2 rerolls,
// COIN_BAG hides the coins row and leaves the rerolls row, while DICE_CUP does the reverse. The
// first two cases show that a count of 0 hides its row without any relic.
TEST(CoinsLeftConfirmation, ShowsWhatWouldBeLostAndHoldsTheShopUntilEitherExit) {
    struct Case {
        int coins, rerolls;
        bool coin_bag, dice_cup;
        bool coins_row, rerolls_row;
    };
    for (const Case& c : {Case{3, 0, false, false, true, false}, Case{0, 2, false, false, false, true},
                          Case{3, 2, true, false, false, true}, Case{3, 2, false, true, true, false}}) {
        // A new game per case keeps a relic added for one case from hiding a row in the next.
        MenuGame g;
        g.game().run().start_new_game();
        g.game().run().counters().coins.set(c.coins);
        g.game().run().counters().free_rerolls.set(c.rerolls);
        auto relic = [&](Relics::Type type) {
            Relic r;
            r.data = test_support::make_relic("r", type);
            test_support::add_relic(g.game().run(), r);
        };
        if (c.coin_bag) relic(Relics::COIN_BAG);
        if (c.dice_cup) relic(Relics::DICE_CUP);
        CoinsLeftConfirmation popup(g.game(), nullptr);
        EXPECT_EQ(popup.show_coins_row(), c.coins_row) << c.coins << "/" << c.rerolls;
        EXPECT_EQ(popup.show_rerolls_row(), c.rerolls_row) << c.coins << "/" << c.rerolls;
        // Constructing the popup is enough to block interaction. There is no separate open step,
        // so an exit that forgot to give it back would leave the shop locked.
        EXPECT_FALSE(g.game().run().is_interaction_enabled());
        popup.back();
        EXPECT_TRUE(g.game().run().is_interaction_enabled());
    }
}

// Two popups share one Settings object. The first is left by back(), the second by
// start_battle(true), so a change to the flag can be traced to the exit that caused it.
TEST(CoinsLeftConfirmation, OnlyStartingTheBattleWithTheBoxTickedTurnsTheWarningOff) {
    MenuGame g;
    Settings settings({.files = g.run.files});
    g.game().run().start_new_game();
    {
        CoinsLeftConfirmation popup(g.game(), &settings);
        int backs = 0;
        auto connection = popup.back_pressed.connect([&] { ++backs; });
        popup.back();
        popup.back();
        // The ticked box arrives after back() has already closed the popup. It must neither start
        // a battle nor store the choice, which is why the warning flag is still true below.
        popup.start_battle(true);
        EXPECT_EQ(backs, 1);
        EXPECT_TRUE(settings.values().unspent_resources_warning_enabled);
        EXPECT_TRUE(g.game().run().is_interaction_enabled());
    }
    // The flag survived the first popup, so this one starts with the warning enabled and still
    // offers the box.
    CoinsLeftConfirmation popup(g.game(), &settings);
    EXPECT_TRUE(popup.show_dont_show_again());
    int starts = 0;
    auto connection = popup.start_battle_pressed.connect([&] { ++starts; });
    popup.start_battle(true);
    // The repeated press must not be announced again, since a listener would start the battle
    // twice.
    popup.start_battle(true);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(settings.values().unspent_resources_warning_enabled);
    EXPECT_TRUE(g.game().run().is_interaction_enabled());
}

// The penalty text depends on the game mode: a default GameState yields an empty string instead of
// a zero penalty. After the first yes(), a second yes() adds nothing to the count.
TEST(NewGameConfirmation, ARankedRunShowsItsPenaltyAndYesIsAnnouncedOnce) {
    GameState ranked;
    ranked.game_mode = GameState::GameMode::Ranked;
    GameState casual;
    EXPECT_EQ(NewGameConfirmation(&ranked).rating_markup(), "-5 {MMR}");
    EXPECT_EQ(NewGameConfirmation(&casual).rating_markup(), "");
    NewGameConfirmation popup(&ranked);
    int yes = 0;
    auto connection = popup.yes_pressed.connect([&] { ++yes; });
    popup.yes();
    popup.yes();
    popup.no();
    EXPECT_EQ(yes, 1);
}

// The profile enters with level 8 and a marker of 4, as after a run that gained four levels.
// Constructing the menu moves the marker up to 8 and the elo marker to 70, so the same gain is not
// reported twice.
TEST(LevelUpMenu, OpeningResetsTheMarkersAndLongListsScroll) {
    MenuGame g;
    g.profile.set_level(8);
    g.profile.set_elo(70);
    g.profile.level_before_run = 4;
    LevelUpMenu menu(&g.profile, {{"", "one"}, {"", "two"}});
    EXPECT_EQ(g.profile.level_before_run, 8);
    EXPECT_EQ(g.profile.highest_elo_before_run, 70);
    EXPECT_EQ(menu.unlock_items().size(), 2u);
    // Two items of 60 give 120, which fits and is returned as it is. Twelve give 720, which is cut
    // to the maximum, and the rest is reached by scrolling.
    EXPECT_EQ(LevelUpMenu::scroll_height(2 * 60.0f), 120.0f);
    EXPECT_EQ(LevelUpMenu::scroll_height(12 * 60.0f), LevelUpMenu::MAX_SCROLL_CONTAINER_HEIGHT);
    // Saved: a restart announces nothing again.
    PlayerProfile again(g.run.files, g.game(), nullptr);
    // A second profile over the same files sees 8 only if the menu's constructor wrote the change
    // to disk. Updating the marker in memory alone would fail here.
    again.load_from_file();
    EXPECT_EQ(again.level_before_run, 8);
}

// The popup reports through two callbacks: one switches the pause on at construction and off at
// the end, the other books the life. Both ways out, back() and destruction, have to run them.
TEST(LifeBack, PausesUntilBackAndBooksOnce) {
    bool paused = false;
    int booked = 0;
    {
        LifeBack popup([&](bool p) { paused = p; }, [&] { ++booked; });
        EXPECT_TRUE(paused);
        EXPECT_EQ(popup.label(), "+ 1");
        popup.back();
        popup.back();
        EXPECT_FALSE(paused);
    }
    // Checked after the scope ends, so this covers three chances to book: two back() calls and the
    // destructor. Only the first may count.
    EXPECT_EQ(booked, 1);
    {
        // Nobody presses back here. The destructor has to resume the game and book the life
        // itself, which takes the total from 1 to 2.
        LifeBack popup([&](bool p) { paused = p; }, [&] { ++booked; });
    }
    EXPECT_FALSE(paused) << "leaving with the scene resumes too";
    EXPECT_EQ(booked, 2);
}

TEST(NamePopup, RefusesAnEmptyNameAndKeepsTheNameAsTyped) {
    MenuGame g;
    Settings settings({.files = g.run.files});
    NamePopup popup(&settings);
    // A name of nothing but spaces counts as empty. okay() is called although the button is
    // disabled, because the method must refuse by itself and keep the popup open.
    for (const char* empty : {"", "   "}) {
        popup.set_text(empty);
        EXPECT_FALSE(popup.okay_enabled());
        popup.okay();
        EXPECT_TRUE(popup.is_open());
    }
    std::string announced;
    auto connection = popup.player_name_set.connect([&](const std::string& name) { announced = name; });
    // Markup in the name is neither stripped nor escaped: the same text reaches the settings, the
    // listener and the file. Code that shows the name therefore receives the raw brackets.
    popup.set_text("[color=red]Ada[/color]");
    EXPECT_TRUE(popup.okay_enabled());
    popup.okay();
    EXPECT_FALSE(popup.is_open());
    EXPECT_EQ(settings.values().name_override, "[color=red]Ada[/color]");
    EXPECT_EQ(announced, "[color=red]Ada[/color]");
    // A fresh Settings object has to read the file in start(), so the value cannot come from the
    // first object's memory.
    Settings reread({.files = g.run.files});
    reread.start();
    EXPECT_EQ(reread.values().name_override, "[color=red]Ada[/color]") << "written to the settings file";
}

// Running with both SHOP and BATTLE shows that the menu remembers the activity it found. A fixed
// value restored on resume would pass one round and fail the other.
TEST(PauseMenu, PausesAndGivesTheActivityBackWhicheverWayItLeaves) {
    for (auto activity : {PlatformManager::Activity::SHOP, PlatformManager::Activity::BATTLE}) {
        MenuGame g;
        engine::SceneTree tree;
        MenuContext context = g.context();
        context.tree = &tree;
        g.run.platform.change_activity(activity);
        {
            PauseMenu menu(context);
            EXPECT_TRUE(tree.paused());
            EXPECT_EQ(g.run.platform.current_activity(), PlatformManager::Activity::PAUSE);
            // One options screen at a time, with the panel hidden under it.
            int options = 0;
            // detach() leaves the listener connected without a connection object being kept.
            menu.options_requested.connect([&options] { ++options; }).detach();
            menu.press(PauseMenu::Button::OPTIONS);
            // The first press disabled the button, so this one must be ignored. Announcing it
            // would open a second options screen over the first.
            menu.press(PauseMenu::Button::OPTIONS);
            EXPECT_EQ(options, 1);
            EXPECT_FALSE(menu.panel_visible());
            EXPECT_FALSE(menu.enabled(PauseMenu::Button::OPTIONS));
            // Hiding the panel does not resume the game; the tree stays paused while the options
            // are open.
            EXPECT_TRUE(tree.paused());
            menu.options_closed();
            EXPECT_TRUE(menu.panel_visible());
            EXPECT_TRUE(menu.enabled(PauseMenu::Button::OPTIONS));
            menu.press(PauseMenu::Button::LEGEND);
            EXPECT_FALSE(menu.panel_visible());
            menu.legend_closed();
            EXPECT_TRUE(menu.panel_visible());
            menu.press(PauseMenu::Button::RESUME);
            // Still inside the menu's scope, so the RESUME press itself lifts the pause and
            // restores the activity, not the destructor.
            EXPECT_FALSE(tree.paused());
            EXPECT_EQ(g.run.platform.current_activity(), activity);
        }
        {
            // A second menu on the same context takes the other way out. Two EXIT presses may
            // request the main menu just once, or the scene change would run twice.
            PauseMenu menu(context);
            menu.press(PauseMenu::Button::EXIT);
            menu.press(PauseMenu::Button::EXIT);
            EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"main_menu"});
        }
        EXPECT_FALSE(tree.paused()) << "the menu left with the old scene";
        // Either a last run exists or the run state is gone. A state still loaded without a last
        // run fails.
        EXPECT_TRUE(g.game().run().has_last_run() || g.game().run().state() == nullptr);
    }
}

TEST(SocialLinks, LeadToTheMakerTheCommunityOrTheChatGroup) {
    std::vector<std::string> opened;
    PlatformManager::Options options;
    // The hook records addresses in place of opening them and returns true to report success, so
    // the order of `opened` is the order of the presses.
    options.hooks.open_link = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    MenuGame g;
    PlatformManager platform(options);
    Settings settings({.files = g.run.files});
    MenuContext context = g.context();
    context.platform = &platform;
    context.settings = &settings;
    SocialButtons buttons(context);
    EXPECT_TRUE(buttons.visible());
    EXPECT_FALSE(buttons.community_is_chat_group());
    buttons.press(SocialButtons::Link::COMMUNITY);
    buttons.press(SocialButtons::Link::MAKER);
    buttons.press(SocialButtons::Link::FEEDBACK);
    QuitMenu quit(context);
    quit.press(QuitMenu::Button::COMMUNITY);
    Credits credits(context);
    EXPECT_FALSE(credits.open_link("https://elsewhere.invalid")) << "only the credits' own links open";
    credits.open_link(Credits::lines().front().link);
    // The whole list is compared: three social buttons, the quit menu's community button and one
    // credits link. The refused address would show up as an extra entry.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          std::string(build_settings::COMMUNITY_URL), std::string(build_settings::WEBSITE_URL),
                          std::string(build_settings::FEEDBACK_URL), std::string(build_settings::COMMUNITY_URL),
                          Credits::lines().front().link}));

    BuildFeatures fair;
    fair.add("vandrel");
    MenuGame f(fair);
    MenuContext fair_context = f.context();
    // The hidden buttons get the same recording platform, so a link that slipped through would
    // land in `opened`, which is cleared first of the five earlier entries.
    fair_context.platform = &platform;
    EXPECT_FALSE(SocialButtons(fair_context).visible());
    opened.clear();
    // press() is called despite the buttons being invisible: the refusal must lie in the method,
    // not just in what is drawn.
    SocialButtons(fair_context).press(SocialButtons::Link::MAKER);
    EXPECT_TRUE(opened.empty());
}

TEST(SocialLinks, TheSimplifiedChineseLocaleUsesTheChatGroup) {
    MenuGame g;
    std::vector<std::string> opened;
    PlatformManager::Options options;
    options.hooks.open_link = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    PlatformManager platform(options);
    Translations zh;
    // An empty Translation is enough for the locale to be accepted. The ASSERT below stops the
    // test if it is not, because the later checks would then run under another locale.
    zh.add("zh_CN", Translation());
    Settings settings({.files = g.run.files, .translations = &zh});
    settings.set_active_locale("zh_CN");
    ASSERT_EQ(settings.active_locale(), "zh_CN");
    MenuContext context = g.context();
    context.platform = &platform;
    context.settings = &settings;
    EXPECT_TRUE(SocialButtons(context).community_is_chat_group());
    EXPECT_TRUE(QuitMenu(context).community_is_chat_group());
    SocialButtons(context).press(SocialButtons::Link::COMMUNITY);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(build_settings::CHAT_URL)});
}

TEST(Legend, BuildsItsTabsFromTheKeywordRecords) {
    auto game = test_support::game_with_content();
    TooltipManager::Options options;
    options.game = game.get();
    TooltipManager tooltips(options);
    // The legend takes its texts from the tooltip manager, so the link targets have to be set
    // before the Legend is built.
    tooltips.set_link_targets(game->content().group_tooltip_links());
    const TooltipLinkTarget* echo = Legend::find(tooltips, "Other Death Effect Triggered");
    ASSERT_NE(echo, nullptr) << "a key with capitals finds its record";
    Legend legend(tooltips);
    ASSERT_EQ(legend.tabs().size(), 3u);
    // The tabs come in a fixed order: general, attributes, triggers. A key without a record would
    // make its tab shorter than the key list.
    EXPECT_EQ(legend.tabs()[0].lines.size(), Legend::general_keys().size());
    EXPECT_EQ(legend.tabs()[1].lines.size(), Legend::attribute_keys().size());
    EXPECT_EQ(legend.tabs()[0].lines[0].title, "Bench Hero");
    // Every key has its record: no line is left out.
    for (const auto* keys : {&Legend::general_keys(), &Legend::attribute_keys(), &Legend::trigger_keys()})
        for (std::string_view key : *keys) EXPECT_NE(Legend::find(tooltips, key), nullptr) << key;
    EXPECT_EQ(legend.tabs()[2].lines.size(), Legend::trigger_keys().size());
    // Rerolling the shop is explained as the button, not as the trigger of the same name.
    EXPECT_EQ(Legend::find(tooltips, "reroll shop")->title, "Reroll Shop");
    for (const auto& tab : legend.tabs()) {
        for (const auto& line : tab.lines) EXPECT_FALSE(line.descriptions.empty()) << line.title;
    }
    // Three steps forward end on index 2 and one step back gives 1, so moving past the last of the
    // three tabs stays there instead of wrapping round to the first.
    legend.next_tab();
    legend.next_tab();
    legend.next_tab();
    EXPECT_EQ(legend.current_tab(), 2);
    legend.previous_tab();
    EXPECT_EQ(legend.current_tab(), 1);
}

// Only one record is registered, so the other general keys find nothing and are skipped. The tab
// holds a single line, with the three texts kept in order.
TEST(Legend, ARecordWithSeveralTextsIsOneLineWithSeveralExplanations) {
    auto target = std::make_shared<TooltipLinkTarget>();
    target->title = "Coins";
    target->content = {"one", "two", "three"};
    TooltipManager tooltips;
    tooltips.set_link_targets({target});
    Legend legend(tooltips);
    ASSERT_EQ(legend.tabs()[0].lines.size(), 1u);
    EXPECT_EQ(legend.tabs()[0].lines[0].descriptions, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(SavedFileNotices, TellsOfEveryFileMovedAsideOnce) {
    test_support::TempDir dir;
    FileHelper files(test_support::release_file_options(dir));
    {
        std::FILE* f = std::fopen((dir.path() / "player_profile.save").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a save", f);
        std::fclose(f);
    }
    // Loading is what moves the unreadable file aside. It happens before the notices object
    // exists, so the constructor must also pick up earlier events.
    files.load("player_profile.save");
    SavedFileNotices notices(files);
    ASSERT_TRUE(notices.has_pending());
    auto first = notices.take();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("player_profile.save"), std::string::npos);
    EXPECT_NE(first[0].find("moved aside"), std::string::npos);
    EXPECT_EQ(first[0].find("not a save"), std::string::npos) << "never the contents";
    EXPECT_FALSE(notices.has_pending());
    int added = 0;
    // Connected after the first notice was taken, so the counter sees just the second file. That
    // one is moved aside while the notices object is alive and has to raise the signal.
    auto connection = notices.notice_added.connect([&] { ++added; });
    {
        std::FILE* f = std::fopen((dir.path() / "user_data.save").c_str(), "w");
        std::fputs("{broken", f);
        std::fclose(f);
    }
    files.load("user_data.save");
    EXPECT_EQ(added, 1);
    // One entry, not two: take() emptied the list, and the first file is not reported again.
    EXPECT_EQ(notices.take().size(), 1u);
}

}  // namespace
}  // namespace game
