// The tutorial service over a run: every tutorial completed by its own event,
// the experience, the orb, the badge's count, the all-finished step, and what
// "tutorial.save" holds after each step, also when it was damaged.
#include "game/ui/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/run/event_bus.h"
#include "game/run/settings.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/tutorial/tutorial_screen.h"
#include "game/ui/tutorial/tutorial_ui.h"
#include "support/build_paths.h"
#include "support/game_content.h"
#include "support/run_game.h"

namespace game {
namespace {

// The order the manager must give its tutorials. Positions in this list serve as indices into
// manager->tutorials and into the panel's entries, so both must keep the same order.
// "deck_selection" is left out on purpose: it is a record but not one of the thirteen.
const std::vector<std::string> LIST = {"hover_and_tooltips",
                                       "character_effects",
                                       "how_to_buy_and_merge",
                                       "how_to_buy_characterslots",
                                       "how_to_roll_and_bench",
                                       "battle_tutorial",
                                       "end_turn",
                                       "how_to_merge",
                                       "how_to_sell",
                                       "change_speed_tutorial",
                                       "permanent_buff",
                                       "effect_order",
                                       "poison_cloud"};
// The records of the kinds without an action of their own complete on closing.
const std::vector<std::string> AUTO = {"battle_tutorial", "change_speed_tutorial", "permanent_buff",
                                       "effect_order",    "poison_cloud",          "deck_selection"};

// Builds new records on each call, so a test may change its own without touching another's. There
// are fourteen: the list and "deck_selection".
std::vector<std::shared_ptr<const TutorialData>> records() {
    std::vector<std::shared_ptr<const TutorialData>> out;
    std::vector<std::string> names = LIST;
    names.push_back("deck_selection");
    // Content order is file order, not the list's.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        auto record = std::make_shared<TutorialData>();
        record->name = name;
        record->title = "Title of " + name;
        record->description = "Press [c]this[/c] now";
        record->auto_complete = std::find(AUTO.begin(), AUTO.end(), name) != AUTO.end();
        out.push_back(record);
    }
    return out;
}

class PanelRecorder : public TutorialUIPresenter {
public:
    void show_entries(const std::vector<Entry>& shown) override { entries = shown; }
    void show_check(size_t index) override { checks.push_back(index); }
    // The same height for each entry, so an offset of 24 in set_scroll can be recognised as half
    // an entry.
    float entry_half_height(size_t) const override { return 24; }
    void set_scroll(double r, float o) override {
        ratio = r;
        offset = o;
    }
    void scroll_by(int pixels) override { scrolled += pixels; }
    void open_preview(std::shared_ptr<const TutorialData> record) override { previews.push_back(record); }
    void remove_panel() override { removed = true; }
    std::vector<Entry> entries;
    std::vector<size_t> checks;
    // Empty until the panel sets its scroll position, so tests read it only after a panel has been
    // opened.
    std::optional<double> ratio;
    float offset = -1;
    int scrolled = 0;
    std::vector<std::shared_ptr<const TutorialData>> previews;
    bool removed = false;
};

// A shop or battle screen: the panel's rules with a recorder, and the orbs held until a test lands them.
class FakeScreen : public TutorialScreen {
public:
    explicit FakeScreen(TutorialManager& manager, bool shop) : manager(manager), shop(shop) {}
    bool is_shop() const override { return shop; }
    void open_tutorial_panel() override {
        // The recorder comes first because TutorialUI is given a reference to it and may call it
        // while it is being built.
        panel = std::make_unique<PanelRecorder>();
        ui = std::make_unique<TutorialUI>(manager, *panel);
    }
    // False means that no orb flies and finished is not kept, so the manager has to do the landing
    // step itself. True means the callback waits in orbs until finish_orb() runs it.
    bool fly_exp_orb(int amount, std::function<void()> finished) override {
        if (!has_hud) return false;
        orbs.push_back({amount, std::move(finished)});
        return true;
    }
    void show_tutorial_toggle(bool pressed) override { toggle = pressed; }
    void open_first_run_tutorial() override { ++first_runs; }
    // Lands (or removes, as a scene change does) the oldest orb.
    void finish_orb() {
        // Needs at least one waiting orb. The entry is taken out before its callback runs, so the
        // callback may add another orb without disturbing the one being landed.
        auto orb = std::move(orbs.front());
        orbs.erase(orbs.begin());
        orb.second();
    }
    TutorialManager& manager;
    bool shop;
    bool has_hud = true;
    std::unique_ptr<PanelRecorder> panel;
    std::unique_ptr<TutorialUI> ui;
    std::vector<std::pair<int, std::function<void()>>> orbs;
    // Empty until the manager reports a state, so a comparison with false fails if it never did.
    std::optional<bool> toggle;
    int first_runs = 0;
};

class FakeTooltipPanel : public TooltipPanel {
public:
    engine::Vector2 size() const override { return {100, 50}; }
    ScreenRect screen_rect() const override { return {{0, 0}, {100, 50}}; }
    void set_position(engine::Vector2) override {}
    void set_visible(bool) override {}
    void set_progress(double, bool) override {}
    void close() override {}
};

class FakeTooltipPresenter : public TooltipPresenter {
public:
    std::unique_ptr<TooltipPanel> open_panel(std::unique_ptr<TooltipContent>, int) override {
        return std::make_unique<FakeTooltipPanel>();
    }
    engine::Vector2 screen_size() const override { return {1920, 1080}; }
};

class Tutorials : public testing::Test {
protected:
    // The presenter has to be set before a tooltip opens. It is passed as a plain pointer and is
    // declared before tooltips, so it outlives them.
    Tutorials() { tooltips.set_presenter(&tooltip_presenter); }

    // Starts a manager on whatever "tutorial.save" holds at that moment, so a test writes the file
    // first. Calling it again stands for a new start of the game: files, settings and counters
    // stay.
    TutorialManager& start(int level = 1) {
        // Has to be set before load(), which uses the level to decide whether a player without a
        // save skips the first run.
        player_level = level;
        manager.emplace(TutorialManager::Services{
            .files = game.files,
            .settings = settings,
            .events = events,
            .game = game.manager,
            .tooltips = &tooltips,
            .play_complete_sound = [this] { ++sounds; },
            .player_level = [this] { return player_level; },
            .add_exp = [this](int amount) { exp += amount; },
            .custom_decks_unlocked = [this] { return custom_decks; },
            .set_tutorials_achievement = [this] { ++achievements; },
            .hold_pause = [this] { ++pauses; },
            .release_pause = [this] { --pauses; },
            .show_top_preview = [this](std::shared_ptr<const TutorialData> r) { top_previews.push_back(r->name); },
        });
        saves_seen = 0;
        // Connected before load(), because loading can save by itself, as it does for an
        // experienced player without a file. badge changes only here, so it shows the count as it
        // was when the save was announced.
        save_connection = manager->on_save.connect([this] {
            ++saves_seen;
            badge = manager->num_tutorials_new();
        });
        manager->load(records());
        return *manager;
    }
    FakeScreen& open_screen(bool shop) {
        // emplace replaces an earlier screen. The manager gets only a pointer, so a test that
        // drops the screen detaches it or resets the manager before going on.
        screen.emplace(*manager, shop);
        manager->set_screen(&*screen);
        return *screen;
    }
    // The saved file as the game reads it back.
    FileHelper::Dictionary saved() { return game.files.load(TutorialManager::SAVE_PATH).data; }
    // -1 means that the name is not in the file, which keeps it apart from 0 for new and 1 for
    // done.
    int saved_state(const std::string& name) { return saved()["tutorial_states"].value(name, -1); }
    // An unknown name gives 13, one past the last tutorial, so callers must use names from LIST.
    size_t index_of(const std::string& name) { return std::find(LIST.begin(), LIST.end(), name) - LIST.begin(); }
    Tutorial& tutorial(const std::string& name) { return *manager->tutorials[index_of(name)]; }
    // Tells the manager directly that a preview closed, without a TutorialPreview, so no pause is
    // involved.
    void close_preview(const std::string& name) { manager->tutorial_preview_is_closed(*tutorial(name).data); }
    // Opens a tooltip of the source, and keeps the pointer on it until it turns solid.
    void solidify(const void* id, bool on_grid, bool nested) {
        // The rectangle runs from (900, 500) to (1000, 600), and the pointer at (950, 550) is its
        // centre, so it stays on the source throughout.
        TooltipSource source{id, [] { return ScreenRect{{900, 500}, {100, 100}}; }};
        source.hero_on_grid = on_grid;
        // Puts the pointer in place without letting time pass, before the tooltip opens.
        tooltips.process(0, {950, 550});
        if (nested) {
            // Takes the path for a tooltip opened from within another, which "hover_and_tooltips"
            // needs for its second one.
            tooltips.add_tooltip(std::move(source), std::make_unique<TextTooltip>(TooltipText{}));
        } else {
            tooltips.add_new_tooltip(std::move(source), std::make_unique<TextTooltip>(TooltipText{}));
        }
        // Sixty frames of 1/60 s make one second, long enough for the tooltip to turn solid.
        for (int i = 0; i < 60; ++i) tooltips.process(1.0 / 60, {950, 550});
    }

    test_support::TempDir dir;
    test_support::Game game{dir};
    Settings settings{{.files = game.files}};
    EventBus events;
    FakeTooltipPresenter tooltip_presenter;
    TooltipManager tooltips;
    // Optional so that a test can end one manager and start another on the same files.
    std::optional<TutorialManager> manager;
    // Declared after the manager, so it is destroyed first: the screen and its TutorialUI both
    // refer to the manager.
    std::optional<FakeScreen> screen;
    engine::Connection save_connection;
    int player_level = 1;
    bool custom_decks = false;
    // badge starts at -1, a count no save can report, so it shows whether a save was announced at
    // all.
    int sounds = 0, exp = 0, achievements = 0, pauses = 0, saves_seen = 0, badge = -1;
    std::vector<std::string> top_previews;
};

TEST_F(Tutorials, AFirstStartHasThirteenNewTutorialsInTheListsOrderAndAnExperiencedPlayerSkipsTheFirstRun) {
    TutorialManager& fresh = start(1);
    ASSERT_EQ(fresh.tutorials.size(), LIST.size());
    // records() hands the tutorials over sorted by name, so this order can come only from the
    // manager.
    for (size_t i = 0; i < LIST.size(); ++i) EXPECT_EQ(fresh.tutorials[i]->data->name, LIST[i]);
    EXPECT_EQ(fresh.num_tutorials_new(), 13);
    EXPECT_FALSE(fresh.has_finished_tutorial);
    // Loading alone writes nothing for a new player.
    EXPECT_FALSE(game.files.exists(TutorialManager::SAVE_PATH));
    EXPECT_EQ(achievements, 0);

    manager.reset();
    // Level 2 without a save counts as experienced: the first run is marked finished and saved at
    // once, while the thirteen tutorials stay new.
    start(2);
    EXPECT_TRUE(manager->has_finished_tutorial);
    EXPECT_EQ(saved()["has_finished_tutorial"], true);
    // Thirteen and not fourteen: "deck_selection" has no state in the file.
    EXPECT_EQ(saved()["tutorial_states"].size(), 13u);
    EXPECT_EQ(saved_state("how_to_sell"), 0);

    // A new player whose completions in the unfinished first run gave levels is still new to it.
    FileHelper::Dictionary unfinished = saved();
    unfinished["has_finished_tutorial"] = false;
    ASSERT_TRUE(game.files.save(TutorialManager::SAVE_PATH, unfinished));
    manager.reset();
    // The level counts only where no file says otherwise. The saved false wins over level 3.
    start(3);
    EXPECT_FALSE(manager->has_finished_tutorial);
    EXPECT_EQ(saved()["has_finished_tutorial"], false);
}

TEST_F(Tutorials, EveryTutorialCompletesOnItsOwnEventOnceWithOnePointASoundAnOrbAndASave) {
    TutorialManager& tutorials = start();
    FakeScreen& shop_screen = open_screen(true);
    ShopCharacterSlot* none = nullptr;
    // Only the two addresses matter, as identities of two different tooltip sources.
    int tooltip_ids[2] = {0, 0};
    struct Case {
        std::string name;
        std::function<void()> event;
    };
    // One row for each tutorial, with the smallest event that completes it. The hover row needs
    // two solid tooltips, the second nested in the first, while "character_effects" needs a single
    // one whose source is a hero on the grid.
    const std::vector<Case> cases = {
        {"hover_and_tooltips",
         [&] {
             solidify(&tooltip_ids[0], false, false);
             solidify(&tooltip_ids[1], false, true);
         }},
        {"character_effects", [&] { solidify(&tooltip_ids[0], true, false); }},
        {"how_to_buy_and_merge", [&] { events.character_bought.emit(none, none, true, 3); }},
        {"how_to_buy_characterslots",
         [&] {
             game.manager.shop = reinterpret_cast<Shop*>(&shop_screen);
             // The change counts as a purchase because a shop is set around it. The shop is taken
             // away again so that later rows run without one.
             game.manager.run().counters().slots_total.change_by(1);
             game.manager.shop = nullptr;
         }},
        {"how_to_roll_and_bench", [&] { events.shop_rolled.emit(); }},
        {"battle_tutorial", [&] { close_preview("battle_tutorial"); }},
        {"end_turn", [&] { events.end_turn_pressed.emit(); }},
        {"how_to_merge", [&] { events.characters_merged.emit(); }},
        {"how_to_sell", [&] { events.character_sold.emit(none, 1); }},
        {"change_speed_tutorial", [&] { close_preview("change_speed_tutorial"); }},
        {"permanent_buff", [&] { close_preview("permanent_buff"); }},
        {"effect_order", [&] { close_preview("effect_order"); }},
        {"poison_cloud", [&] { close_preview("poison_cloud"); }},
    };
    ASSERT_EQ(cases.size(), LIST.size());
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the tooltips of the row before, so that they can't count towards this one.
        tooltips.scene_change_started();
        c.event();
        ++done;
        EXPECT_EQ(tutorial(c.name).state, TutorialData::DONE);
        // A finished tutorial stops listening, which is why the repeated event below can give
        // nothing.
        EXPECT_FALSE(tutorial(c.name).is_listening());
        EXPECT_EQ(exp, done);
        EXPECT_EQ(sounds, done);
        EXPECT_EQ(saved_state(c.name), 1);
        // Recorded inside the save signal, so the state must already be changed when the save is
        // announced.
        EXPECT_EQ(badge, 13 - done);
        EXPECT_EQ(tutorials.num_tutorials_new(), 13 - done);
        ASSERT_EQ(shop_screen.orbs.size(), 1u);
        EXPECT_EQ(shop_screen.orbs[0].first, 1);
        // The same event again gives nothing more.
        c.event();
        EXPECT_EQ(exp, done);
        // Leaves no orb waiting if the repeated event sent none; otherwise the next row's check
        // for exactly one orb would fail.
        shop_screen.finish_orb();
    }
    // Twelve of the orbs landed without effect on this count; only the one that lands with every
    // tutorial done sets the achievement.
    EXPECT_EQ(achievements, 1);
    // Every other tutorial stayed new until its own event: no case completed two.
    EXPECT_EQ(exp, 13);
}

TEST_F(Tutorials, EventsThatTeachNothingLeaveTheirTutorialsNew) {
    start();
    open_screen(true);
    int id = 0, outer = 0;
    // One tooltip alone, and one that is not a hero on a grid.
    solidify(&id, false, false);
    // A single solid tooltip is not enough here: the tutorial needs a nested one as well.
    EXPECT_EQ(tutorial("hover_and_tooltips").state, TutorialData::NEW);
    EXPECT_EQ(tutorial("character_effects").state, TutorialData::NEW);
    // Slots change without a shop (a new run's reset), and a shop's continued run restores them.
    game.manager.run().counters().slots_total.change_by(1);
    game.manager.shop = reinterpret_cast<Shop*>(&outer);
    // restore() puts a saved value back and is not taken for a purchase, even with a shop present.
    game.manager.run().counters().slots_total.restore(3);
    game.manager.shop = nullptr;
    EXPECT_EQ(tutorial("how_to_buy_characterslots").state, TutorialData::NEW);
    // A preview closed for another record, and an auto-complete flag missing.
    close_preview("how_to_sell");
    EXPECT_EQ(tutorial("how_to_sell").state, TutorialData::NEW);
    EXPECT_EQ(tutorial("battle_tutorial").state, TutorialData::NEW);
    EXPECT_EQ(exp, 0);
    // Saves follow completions, so without one no file appears.
    EXPECT_FALSE(game.files.exists(TutorialManager::SAVE_PATH));
}

TEST_F(Tutorials, TheLastCompletionSwitchesThePanelOffWhenItsOrbLands) {
    TutorialManager& tutorials = start();
    // show_in_battle() opens the panel only if this setting is on, so it has to come first.
    settings.set_tutorials_visible_in_battle(true);
    FakeScreen& battle = open_screen(false);
    tutorials.show_in_battle();
    ASSERT_TRUE(battle.ui);
    // Marks the first twelve and leaves "poison_cloud", the last of the list, for the event below.
    for (size_t i = 0; i + 1 < LIST.size(); ++i) tutorials.tutorials[i]->set_done();
    close_preview("poison_cloud");
    // The state is saved as soon as the preview closes and doesn't wait for the orb.
    EXPECT_EQ(saved_state("poison_cloud"), 1);
    EXPECT_EQ(battle.panel->checks.back(), LIST.size() - 1);
    // Nothing happens before the orb arrives.
    EXPECT_EQ(achievements, 0);
    EXPECT_FALSE(battle.panel->removed);
    EXPECT_TRUE(settings.values().tutorials_visible_in_battle);
    // The landing runs the all-finished step: it sets the achievement, removes the panel, releases
    // the toggle and switches off the setting for the shop as well as the one for battles.
    battle.finish_orb();
    EXPECT_EQ(achievements, 1);
    EXPECT_TRUE(battle.panel->removed);
    // The screen still owns its TutorialUI here; the manager merely no longer points at it.
    EXPECT_EQ(tutorials.tutorial_ui, nullptr);
    EXPECT_EQ(battle.toggle, false);
    EXPECT_FALSE(settings.values().tutorials_visible);
    EXPECT_FALSE(settings.values().tutorials_visible_in_battle);
    EXPECT_EQ(badge, 0);
}

TEST_F(Tutorials, TheAllFinishedStepIsNeverLost) {
    // Every tutorial but the end of the turn done: the battle's scene change frees its orb.
    FileHelper::Dictionary states = FileHelper::Dictionary::object();
    for (const auto& name : LIST) states[name] = name == "end_turn" ? 0 : 1;
    FileHelper::Dictionary file = {{"has_finished_tutorial", true}, {"tutorial_states", states}};
    struct Case {
        const char* what;
        bool has_hud;
    };
    for (const Case& c : {Case{"the orb removed by a scene change before it lands", true},
                          Case{"no heads-up display for an orb", false}}) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the case before has saved "end_turn" as done.
        ASSERT_TRUE(game.files.save(TutorialManager::SAVE_PATH, file));
        achievements = 0;
        manager.reset();
        start();
        open_screen(true).has_hud = c.has_hud;
        // One tutorial is still new, so loading must not set the achievement yet.
        EXPECT_EQ(achievements, 0);
        events.end_turn_pressed.emit();
        if (c.has_hud) {
            EXPECT_EQ(achievements, 0);
            // The manager loses its screen before the callback runs, so the all-finished step has
            // to work without one.
            manager->set_screen(nullptr);
            screen->finish_orb();
        }
        // Without a heads-up display fly_exp_orb() returned false, and the step ran at once inside
        // the event. With one, it ran when the removed orb called back.
        EXPECT_EQ(achievements, 1);
        EXPECT_EQ(saved_state("end_turn"), 1);
        // A start with every tutorial done sets it again, in case it was lost before.
        screen.reset();
        manager.reset();
        start();
        // The second one comes from load(), which finds all thirteen done in the file.
        EXPECT_EQ(achievements, 2);
    }
}

TEST_F(Tutorials, ADamagedOrForeignSaveKeepsWhatIsKnownAndStartsTheRestNew) {
    // done lists the names that must be read as done; each other tutorial has to be new.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> done;
        bool finished;
    };
    // Only the whole number 1 counts as done: 7, -1, "1" and 1.0 all leave the tutorial new. The
    // flags need a real true in the same way, so "yes" and 1 are read as false. A value of the
    // wrong kind spoils only itself, and the good entries beside it are kept.
    const std::vector<Case> cases = {
        {"unknown names, states out of range and of the wrong kind",
         R"({"has_finished_tutorial":true,"has_seen_deck_menu_tutorial":"yes","tutorial_states":)"
         R"({"how_to_sell":1,"end_turn":7,"how_to_merge":-1,"effect_order":"1","poison_cloud":1.0,)"
         R"("no_such":1,"battle_tutorial":1,"hover_and_tooltips":0}})",
         {"how_to_sell", "battle_tutorial"},
         true},
        {"states of the wrong kind", R"({"has_finished_tutorial":1,"tutorial_states":[1,1,1]})", {}, false},
        {"not a dictionary", "[1,2,3]", {}, false},
        {"not JSON", "{\"tutorial_states\": {", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.reset();
        const auto real = game.files.get_real_path(TutorialManager::SAVE_PATH);
        // Written straight to disk, past the file helper, so that the text arrives exactly as it
        // stands.
        test_support::TempDir::write(real, c.text);
        // Empties the list of unreadable files, so the count further down covers this case alone.
        game.files.take_unreadable_files();
        start();
        EXPECT_EQ(manager->has_finished_tutorial, c.finished);
        EXPECT_FALSE(manager->has_seen_deck_menu_tutorial);
        for (const auto& t : manager->tutorials) {
            const bool expected = std::find(c.done.begin(), c.done.end(), t->data->name) != c.done.end();
            EXPECT_EQ(t->state == TutorialData::DONE, expected) << t->data->name;
        }
        // Derived from the first and last characters: "[1,2,3]" starts with a bracket and the
        // cut-off text ends with an opening brace. The first is valid JSON but no dictionary, and
        // it is moved aside all the same.
        const bool corrupt = c.text.front() != '{' || c.text.back() != '}';
        // A damaged file was moved aside, once, before anything was written over it.
        EXPECT_EQ(game.files.take_unreadable_files().size(), corrupt ? 1u : 0u);
        if (corrupt) {
            EXPECT_FALSE(std::filesystem::exists(real));
        }
        // Clears the way for the next case. For a file already moved aside, remove() returns false
        // and does not throw.
        std::filesystem::remove(real);
    }
}

TEST_F(Tutorials, ARecordThatStartsDoneStaysDoneWhateverTheFileSays) {
    auto list = records();
    for (auto& r : list) {
        // The cast is allowed because records() created the objects as non-const; only the
        // pointers it returns are const.
        if (r->name == "how_to_merge") std::const_pointer_cast<TutorialData>(r)->starting_state = TutorialData::DONE;
    }
    test_support::TempDir::write(game.files.get_real_path(TutorialManager::SAVE_PATH),
                                 R"({"tutorial_states":{"how_to_merge":0}})");
    // Built here and not by start(), which would load its own records instead of the changed list.
    // The services left out are optional.
    manager.emplace(
        TutorialManager::Services{.files = game.files, .settings = settings, .events = events, .game = game.manager});
    manager->load(list);
    EXPECT_EQ(tutorial("how_to_merge").state, TutorialData::DONE);
    EXPECT_FALSE(tutorial("how_to_merge").is_listening());
    EXPECT_EQ(manager->num_tutorials_new(), 12);
    // The done state of the record also replaces the 0 of the file in what is written next.
    EXPECT_EQ(manager->make_save_dict()["tutorial_states"]["how_to_merge"], 1);
}

TEST_F(Tutorials, ThePanelCentresTheFirstNewTutorialAndRemembersPerScreenWhetherItWasOpen) {
    TutorialManager& tutorials = start();
    for (size_t i = 0; i < 4; ++i) tutorials.tutorials[i]->set_done();
    FakeScreen& shop = open_screen(true);
    tutorials.show_in_shop();
    EXPECT_FALSE(shop.ui) << "closed when it was closed last";
    tutorials.toggle_ui();
    ASSERT_TRUE(shop.ui);
    ASSERT_EQ(shop.panel->entries.size(), 13u);
    EXPECT_EQ(shop.panel->entries[0].title, "Title of hover_and_tooltips");
    // On opening, the panel ticks each tutorial that is already done, in list order.
    EXPECT_EQ(shop.panel->checks, (std::vector<size_t>{0, 1, 2, 3}));
    // The first new tutorial has index 4, so its top lies at 4/13 of the list. The offset of 24
    // adds half its height, to bring its middle and not its edge to the centre.
    EXPECT_DOUBLE_EQ(*shop.panel->ratio, 4.0 / 13);
    EXPECT_EQ(shop.panel->offset, 24);
    EXPECT_TRUE(settings.values().tutorials_visible);
    EXPECT_FALSE(settings.values().tutorials_visible_in_battle);
    // Kept in the settings file at once.
    Settings reread{{.files = game.files}};
    reread.start();
    EXPECT_TRUE(reread.values().tutorials_visible);

    // The stick scrolls beyond its dead zone only, in whole pixels.
    shop.ui->controller_scroll(0.1f, 750, 1.0 / 60);
    EXPECT_EQ(shop.panel->scrolled, 0);
    // -0.5 * 750 / 60 is -6.25, and the fraction is dropped. The 0.1 before it lies inside the
    // dead zone and moves nothing.
    shop.ui->controller_scroll(-0.5f, 750, 1.0 / 60);
    EXPECT_EQ(shop.panel->scrolled, -6);

    // Pressing an entry pauses and opens its preview; closing releases only that pause.
    shop.ui->show_tutorial(5);
    ASSERT_EQ(shop.panel->previews.size(), 1u);
    EXPECT_EQ(pauses, 1);
    {
        // The last argument tells the preview that a pause is held for it and has to be released
        // on closing.
        TutorialPreview preview(tutorials, shop.panel->previews[0], true);
        EXPECT_EQ(preview.close_text(), "Complete");
        EXPECT_EQ(preview.description(), "Press [color=d46453]this[/color] now");
        preview.close();
        // The second close and the destructor after it must both do nothing, or the balance of
        // pauses would fall below 0.
        preview.close();
        EXPECT_EQ(pauses, 0);
    }
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(tutorial("battle_tutorial").state, TutorialData::DONE);
    EXPECT_EQ(shop.panel->checks.back(), 5u);

    // The toggle closes it again, remembered for the shop only.
    tutorials.toggle_ui();
    EXPECT_TRUE(shop.panel->removed);
    EXPECT_EQ(tutorials.tutorial_ui, nullptr);
    EXPECT_FALSE(settings.values().tutorials_visible);

    // All done: the list shows its top.
    for (auto& t : tutorials.tutorials) t->set_done();
    tutorials.toggle_ui();
    // With no new tutorial there is no entry to centre, so ratio and offset are both 0.
    EXPECT_EQ(*shop.panel->ratio, 0.0);
    EXPECT_EQ(shop.panel->offset, 0);
    // A removed panel counts as none.
    shop.ui.reset();
    EXPECT_EQ(tutorials.tutorial_ui, nullptr);
}

TEST_F(Tutorials, TheDeckSelectionPreviewShowsOnceAfterCustomDecksUnlockAndTheHelpButtonShowsItAlways) {
    TutorialManager& tutorials = start();
    // While custom decks are locked the call shows nothing and must not use up the one showing.
    tutorials.show_deck_menu_tutorial_if_first_time();
    EXPECT_TRUE(top_previews.empty());
    custom_decks = true;
    tutorials.show_deck_menu_tutorial_if_first_time();
    // The seen flag was set by the call before, so this one adds nothing to the list compared
    // below.
    tutorials.show_deck_menu_tutorial_if_first_time();
    EXPECT_EQ(top_previews, std::vector<std::string>{"deck_selection"});
    EXPECT_EQ(saved()["has_seen_deck_menu_tutorial"], true);
    tutorials.show_deck_menu_tutorial();
    EXPECT_EQ(top_previews.size(), 2u);
    // Its preview pauses nothing and completes nothing.
    TutorialPreview preview(tutorials, std::make_shared<TutorialData>(*tutorials.find_record("deck_selection")), false);
    // "deck_selection" is marked as completing on closing, but it is not among the thirteen, so
    // there is no tutorial to complete and no experience to give. The false passed above says that
    // no pause is held, so none is released.
    preview.close();
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(exp, 0);
}

TEST_F(Tutorials, TheGamesOwnRecordsGiveEveryTutorialItsTextAndClip) {
    // Held until the end of the test, as the records loaded below come from it.
    auto content = test_support::game_with_content();
    manager.emplace(
        TutorialManager::Services{.files = game.files, .settings = settings, .events = events, .game = game.manager});
    manager->load(content->content().group_tutorials());
    // Equal sizes mean that the game's content has a record for each name of the list.
    ASSERT_EQ(manager->tutorials.size(), LIST.size());
    std::vector<const TutorialData*> shown;
    for (const auto& t : manager->tutorials) shown.push_back(t->data.get());
    // Added on its own because it is not in manager->tutorials. find_record() can return null,
    // which the loop checks before it reads the record.
    shown.push_back(manager->find_record(TutorialManager::DECK_SELECTION));
    for (const TutorialData* record : shown) {
        ASSERT_NE(record, nullptr);
        SCOPED_TRACE(record->name);
        EXPECT_FALSE(record->title.empty());
        EXPECT_NE(record->description.find("[c]"), std::string::npos);
        // Its clip, as tutorial_clips writes it.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(test_support::SOURCE_DIR) / "assets" /
                                                     record->video));
        // Kinds without an action of their own could never complete otherwise.
        const bool auto_kind = std::find(AUTO.begin(), AUTO.end(), record->name) != AUTO.end();
        EXPECT_EQ(record->auto_complete, auto_kind);
    }
}

TEST(TutorialPreviewText, HighlightsMarkedWordsOnly) {
    // Each marked word gets its own pair of colour tags, so two marks in one text don't run
    // together.
    EXPECT_EQ(TutorialPreview::highlight("a [c]b[/c] [c]c[/c]"), "a [color=d46453]b[/color] [color=d46453]c[/color]");
    // Other tags pass through untouched, and so does an opening mark that is cut off.
    EXPECT_EQ(TutorialPreview::highlight("[b]x[/b] [c"), "[b]x[/b] [c");
    // 0.5 * 1000 + 24 - 400 / 2 = 324: the point to be centred, less half of the visible height.
    EXPECT_EQ(TutorialUI::scroll_value(0.5, 24, 1000, 400), 324);
}

}  // namespace
}  // namespace game
