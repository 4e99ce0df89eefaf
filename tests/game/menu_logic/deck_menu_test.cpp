// The deck menu's rules: the lists, the level locks, choosing and deleting
// decks, and one run started by one press.
#include "game/menu_logic/deck_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/run/event_bus.h"
#include "game/run/settings.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "menu_fixture.h"
#include "support/online_fixture.h"

namespace game {
namespace {

using test_support::MenuGame;
using test_support::saved_custom_deck;
using Button = DeckMenu::Button;

// Stands in for the menu's view. It shows nothing and only counts or records what the menu asks
// for, so a test can check both that a request came and that it came no more often than it should.
struct CountingPresenter : DeckMenuPresenter {
    int refreshes = 0;
    std::vector<std::string> confirmations;
    void refresh_entries() override { ++refreshes; }
    int connection_errors = 0;
    void open_delete_confirmation(const DeckMenu::Entry& entry) override { confirmations.push_back(entry.title); }
    void open_connection_error() override { ++connection_errors; }
    std::vector<DeckCreation::State> editors;
    void open_deck_editor(DeckCreation::State state) override { editors.push_back(state); }
    int lobby_lists = 0;
    void open_lobby_list() override { ++lobby_lists; }
};

// Each case builds a fresh game at one level and compares locks and texts. The levels sit around
// the thresholds: 4 is below all three, 6 lies between 5 and 7, and 7 and 10 hit theirs exactly,
// which shows that reaching the level is enough.
TEST(DeckMenu, LevelLocksAndTheirTexts) {
    struct Case {
        int level;
        bool weekly, custom, ranked;
        std::string ranked_text, weekly_text, new_deck_text;
    };
    // An empty text means that the lock is open. At level 6 the weekly text is empty because 6 is
    // past 5, while ranked still names 10 and the new deck still names 7.
    for (const Case& c :
         {Case{4, false, false, false, "Unlocked at player level 10", "Unlocked at player level 5",
               "Unlocked at player level 7"},
          Case{6, true, false, false, "Unlocked at player level 10", "", "Unlocked at player level 7"},
          Case{7, true, true, false, "Unlocked at player level 10", "", ""}, Case{10, true, true, true, "", "", ""}}) {
        MenuGame g;
        g.profile.set_level(c.level);
        CountingPresenter presenter;
        DeckMenu menu(g.context(), presenter);
        menu.open();
        ASSERT_FALSE(menu.default_entries().empty());
        // The weekly entry is expected at the end of the built-in list, even when it is locked or
        // has no deck to offer.
        const DeckMenu::Entry& weekly = menu.default_entries().back();
        EXPECT_TRUE(weekly.weekly);
        EXPECT_EQ(weekly.locked, !c.weekly) << c.level;
        EXPECT_TRUE(weekly.is_loading) << "no server, no weekly deck";
        // Being locked and being loaded are separate conditions. At level 10 the entry is unlocked
        // and still can't be selected, because its deck has not arrived.
        EXPECT_FALSE(weekly.selectable());
        EXPECT_EQ(menu.enabled(Button::RANKED), c.ranked) << c.level;
        EXPECT_EQ(menu.lock_text(Button::RANKED), c.ranked_text);
        EXPECT_EQ(menu.weekly_lock_text(), c.weekly_text);
        EXPECT_EQ(menu.lock_text(Button::NEW_DECK), c.new_deck_text);
        EXPECT_TRUE(menu.enabled(Button::CASUAL));
        EXPECT_EQ(menu.enabled(Button::NEW_DECK), c.custom) << c.level;
        // Duplicating a built-in deck makes a custom one, so it follows the same level 7 lock as
        // the new deck button.
        EXPECT_EQ(menu.can_duplicate(menu.default_entries().front()), c.custom) << c.level;
        // Playing with friends needs no level.
        EXPECT_TRUE(menu.enabled(Button::WITH_FRIENDS));
    }
}

// One tutorial manager serves several menus here, so whatever holds the preview back on a later
// opening has to live outside the menu.
TEST(DeckMenu, ThePreviewOfChoosingADeckShowsOnceCustomDecksAreUnlockedAndHelpShowsItAgain) {
    MenuGame g;
    game::Settings settings{{.files = g.run.files}};
    game::EventBus events;
    std::vector<std::string> shown;
    TutorialManager tutorials(TutorialManager::Services{
        .files = g.run.files,
        .settings = settings,
        .events = events,
        .game = g.game(),
        .custom_decks_unlocked = [&g] { return g.profile.has_custom_decks_unlocked(); },
        .show_top_preview = [&shown](std::shared_ptr<const TutorialData> r) { shown.push_back(r->name); },
    });
    // The preview is looked up by name, so the only loaded record carries the manager's own
    // constant. Under another name the menu would find nothing to show.
    auto record = std::make_shared<TutorialData>();
    record->name = std::string(TutorialManager::DECK_SELECTION);
    tutorials.load({record});
    game::MenuContext context = g.context();
    // The manager reaches the menu only through this pointer. A context taken fresh from the game
    // lacks it, which the end of the test relies on.
    context.tutorials = &tutorials;
    CountingPresenter presenter;
    // Level 6 is too low, the first 7 shows the preview, and the second 7 uses a new menu to prove
    // that the showing is not repeated.
    for (int level : {6, 7, 7}) {
        g.profile.set_level(level);
        DeckMenu menu(context, presenter);
        menu.open();
    }
    // Not before level 7, and once from then on.
    EXPECT_EQ(shown, std::vector<std::string>{"deck_selection"});
    EXPECT_TRUE(tutorials.has_seen_deck_menu_tutorial);
    DeckMenu menu(context, presenter);
    menu.open();
    ASSERT_TRUE(menu.enabled(Button::HELP));
    menu.press(Button::HELP);
    menu.press(Button::HELP);
    // One showing came from the loop and two from the presses of Help, 1 + 2 = 3. Opening this
    // menu added none, and Help shows the preview although it was already seen.
    EXPECT_EQ(shown.size(), 3u);
    // Without the tutorials the help has nothing to show.
    DeckMenu bare(g.context(), presenter);
    EXPECT_FALSE(bare.enabled(Button::HELP));
}

// The run's decks hold the deck being edited and the presenter gets the state. The test follows
// both through a new deck, an edit and a duplicate, closing the editor between them because an
// open one blocks the next step.
TEST(DeckMenu, NewEditAndDuplicateHandTheEditorItsDeck) {
    MenuGame g;
    g.profile.set_level(7);
    auto mine = saved_custom_deck(g, "Mine");
    CountingPresenter presenter;
    DeckMenu menu(g.context(), presenter);
    menu.open();
    ASSERT_EQ(menu.custom_entries().size(), 1u);
    // Both entries are copies, because closing the editor fills the menu's lists again while these
    // are still in use.
    const DeckMenu::Entry builtin = menu.default_entries().front();
    const DeckMenu::Entry custom = menu.custom_entries().front();
    EXPECT_FALSE(menu.can_edit(builtin)) << "only custom decks are edited";
    EXPECT_FALSE(menu.can_duplicate(menu.default_entries().back())) << "the weekly entry has no deck yet";
    // The refusal sits in edit() itself and not just in can_edit(), so a caller that skips the
    // question still opens no editor.
    menu.edit(builtin);
    EXPECT_TRUE(presenter.editors.empty());

    menu.press(Button::NEW_DECK);
    // A null edit deck together with the CREATE state is how the editor learns that it starts from
    // nothing.
    EXPECT_EQ(g.run.decks->edit_deck(), nullptr);
    EXPECT_TRUE(menu.is_editing());
    // While the editor is open the menu takes no presses.
    EXPECT_FALSE(menu.enabled(Button::CASUAL));
    // Three ways past the open editor are tried: starting a run, editing another deck and choosing
    // one. The empty scene list and the unchanged active deck show that the first and last had no
    // effect; the list of editors at the end covers the second.
    menu.press(Button::CASUAL);
    menu.edit(custom);
    menu.select(custom);
    EXPECT_TRUE(g.scenes.calls.empty());
    EXPECT_NE(g.run.decks->active_deck(), mine);
    // The count is taken as a baseline, because opening the menu may already have refreshed the
    // lists and only the increase matters.
    const int refreshes = presenter.refreshes;
    menu.editor_closed();
    EXPECT_FALSE(menu.is_editing());
    EXPECT_GT(presenter.refreshes, refreshes) << "the lists are filled again";

    menu.edit(menu.custom_entries().front());
    EXPECT_EQ(g.run.decks->edit_deck(), mine) << "the deck itself";
    menu.editor_closed();
    // Closing the editor clears the deck, so the deck found after duplicate() can only come from
    // that call.
    EXPECT_EQ(g.run.decks->edit_deck(), nullptr);
    menu.duplicate(menu.default_entries().front());
    ASSERT_NE(g.run.decks->edit_deck(), nullptr);
    EXPECT_NE(g.run.decks->edit_deck(), g.run.decks->builtin_decks().front()) << "a copy";
    EXPECT_EQ(g.run.decks->edit_deck()->title, "Default");
    // Exactly three openings are recorded. The refused edit of the built-in deck and the edit
    // tried while the editor was open would each have added one more.
    EXPECT_EQ(presenter.editors,
              (std::vector<DeckCreation::State>{DeckCreation::State::CREATE, DeckCreation::State::EDIT,
                                                DeckCreation::State::DUPLICATE}));
}

// The first press decides the mode and closes the menu to further input; the presses after it try
// the same mode, the casual mode and leaving.
TEST(DeckMenu, OnePressStartsOneRunInTheChosenMode) {
    for (Button mode : {Button::CASUAL, Button::RANKED}) {
        MenuGame g;
        g.profile.set_level(10);
        CountingPresenter presenter;
        DeckMenu menu(g.context(), presenter);
        menu.open();
        menu.press(mode);
        menu.press(mode);
        menu.press(Button::CASUAL);
        menu.press(Button::BACK);
        EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
        // The scene list alone could miss a run that was started twice, so the booked statistic is
        // counted as well.
        EXPECT_EQ(std::count(g.run.online.stats.begin(), g.run.online.stats.end(), "runs_played"), 1);
        ASSERT_NE(g.game().run().state(), nullptr);
        // In the ranked pass the later casual press would have turned the run casual, had the menu
        // taken it.
        EXPECT_EQ(g.game().run().state()->is_ranked(), mode == Button::RANKED);
        EXPECT_TRUE(g.game().run().has_last_run());
        EXPECT_FALSE(menu.enabled(Button::BACK)) << "a run is starting";
    }
}

// The empty type only gives this suite its own name; the server, the frame loop and the helpers
// come from the shared fixture.
struct DeckMenuOnline : test_support::OnlineFixture {};

// Ranked needs an answer from the server before the run starts. The cases cover a server that
// replies, one that refuses, and a connection already known to be lost when the button is pressed.
TEST_F(DeckMenuOnline, RankedStartsOnlyWithTheServerThereAndSaysWhenItIsNot) {
    using State = OnlineManager::ConnectionState;
    enum class Server { ANSWERS, REFUSES, LOST };
    struct Case {
        const char* name;
        Server server;
        bool starts;
    };
    for (const Case& c :
         {Case{"the server answers", Server::ANSWERS, true}, Case{"nothing listens", Server::REFUSES, false},
          Case{"a request lost the connection", Server::LOST, false}}) {
        auto o = options();
        if (c.server == Server::REFUSES) o.production_http = "http://127.0.0.1:1";
        start(o);
        // The connection has to be up before it can be lost. The failing squad request then turns
        // the state to NOT_CONNECTED before the menu exists.
        if (c.server == Server::LOST) {
            ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return online->is_connected_to_server(); }));
            fault("/squad", 0, 3000);
            EXPECT_FALSE(await(online->get_squad_by_id(1)).has_value());
            ASSERT_EQ(online->state_of(online->environment), State::NOT_CONNECTED) << c.name;
        }
        MenuGame g;
        g.profile.set_level(10);
        CountingPresenter presenter;
        MenuContext context = g.context();
        context.online = online.get();
        DeckMenu menu(context, presenter);
        menu.open();
        menu.press(Button::RANKED);
        if (c.server != Server::LOST) {
            // The first connection test is still out: nothing can be pressed meanwhile.
            EXPECT_TRUE(menu.is_waiting_for_server()) << c.name;
            EXPECT_FALSE(menu.enabled(Button::CASUAL)) << c.name;
            // This second press falls into the wait. The checks below find one scene change or one
            // error, so it was neither queued nor answered separately.
            menu.press(Button::RANKED);
        }
        // The server's reply is handled only while frames run, so the wait has to be driven here.
        ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return !menu.is_waiting_for_server(); })) << c.name;
        EXPECT_EQ(g.scenes.calls, c.starts ? std::vector<std::string>{"shop"} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(presenter.connection_errors, c.starts ? 0 : 1) << c.name;
        EXPECT_EQ(g.game().run().state() != nullptr, c.starts) << c.name;
        // Told, the player may choose again.
        EXPECT_EQ(menu.enabled(Button::CASUAL), !c.starts) << c.name;
        // The manager is dropped at the end of the pass, since the next one calls start() again
        // with its own options.
        online.reset();
    }
}

TEST(DeckMenu, ChoosingADeckMarksItActive) {
    MenuGame g;
    auto mine = saved_custom_deck(g, "Mine [b]bold[/b]");
    CountingPresenter presenter;
    DeckMenu menu(g.context(), presenter);
    menu.open();
    ASSERT_TRUE(menu.show_custom_grid());
    ASSERT_EQ(menu.custom_entries().size(), 1u);
    // This copy is used for the choice, while the checks after select() read the menu's lists
    // again to see the moved mark.
    const DeckMenu::Entry entry = menu.custom_entries().front();
    EXPECT_EQ(entry.title, "Mine [b]bold[/b]") << "a custom title is shown as typed";
    EXPECT_TRUE(menu.default_entries().front().active);
    menu.select(entry);
    EXPECT_EQ(g.run.decks->active_deck(), mine);
    EXPECT_TRUE(menu.custom_entries().front().active);
    EXPECT_FALSE(menu.default_entries().front().active);
    EXPECT_FALSE(menu.custom_entries().front().selectable()) << "the active deck offers no select";
}

TEST(DeckMenu, AnInvalidCustomDeckCannotBeChosen) {
    MenuGame g;
    auto broken = saved_custom_deck(g, "Short");
    // A deck that is too short can still be saved. It is cut to 10 characters and stored before
    // the menu opens, so the menu lists it but marks it invalid.
    broken->characters.resize(10);
    broken->update_per_rarity();
    ASSERT_TRUE(g.run.decks->save_custom_deck(broken));
    CountingPresenter presenter;
    DeckMenu menu(g.context(), presenter);
    menu.open();
    const DeckMenu::Entry entry = menu.custom_entries().front();
    EXPECT_FALSE(entry.valid);
    menu.select(entry);
    EXPECT_NE(g.run.decks->active_deck(), broken);
}

// Deleting takes two steps: request_delete() only asks the presenter for a confirmation, and
// confirm_delete() removes the deck.
TEST(DeckMenu, DeletingTheActiveDeckFallsBackToTheFirstBuiltInDeck) {
    MenuGame g;
    saved_custom_deck(g, "First");
    saved_custom_deck(g, "Second");
    CountingPresenter presenter;
    DeckMenu menu(g.context(), presenter);
    menu.open();
    ASSERT_EQ(menu.custom_entries().size(), 2u);
    // The first deck is made active on purpose, as only the loss of the active deck calls for a
    // fallback.
    menu.select(menu.custom_entries()[0]);
    const DeckMenu::Entry first = menu.custom_entries()[0];
    menu.request_delete(first);
    EXPECT_EQ(presenter.confirmations, std::vector<std::string>{"First"});
    menu.confirm_delete(first);
    EXPECT_EQ(g.run.decks->active_deck(), g.run.decks->builtin_decks().front());
    ASSERT_EQ(menu.custom_entries().size(), 1u);
    EXPECT_TRUE(menu.show_custom_grid());
    // With the last custom deck gone the custom grid is no longer shown; one deck was still enough
    // to keep it.
    menu.confirm_delete(menu.custom_entries()[0]);
    EXPECT_FALSE(menu.show_custom_grid());
    EXPECT_TRUE(g.run.decks->custom_decks().empty());
    // Built-in decks are never deleted.
    menu.request_delete(menu.default_entries().front());
    // The count is still 1 from the first deck. The second deletion was confirmed without a
    // request, and the request for a built-in deck was ignored.
    EXPECT_EQ(presenter.confirmations.size(), 1u);
}

}  // namespace
}  // namespace game
