// The deck editor's rules: ten heroes of each rarity, the title rules, keys
// spent on locked heroes, random filling, and saves that write the new file
// before anything of the old deck goes (and keep the editor open when the
// write fails).
#include "game/menu_logic/deck_creation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/data/actions/character_effect_action_burn_tile_and_trigger.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/online/achievements.h"
#include "menu_fixture.h"
#include "support/read_only_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::MenuGame;
using test_support::saved_custom_deck;
using State = DeckCreation::State;

// Stands in for the screen: it keeps each key spent and each failure message in call order, so a
// test can check both what was reported and how often.
struct RecordingPresenter : DeckCreation::Presenter {
    int refreshes = 0;
    std::vector<int> keys_spent;
    std::vector<std::string> failures;
    void refresh() override { ++refreshes; }
    void show_key_spent(const CharacterData& hero) override { keys_spent.push_back(hero.type); }
    void show_save_failed(const std::string& message) override { failures.push_back(message); }
};

// A second hero outside every deck (type 61, LEGENDARY), beside the test content's type 60.
void second_locked_hero(ContentSet& content) {
    content.characters.push_back(test_support::make_hero(61, Rarity::LEGENDARY));
}

// One open deck editor on a test game. Several can be built in turn on the same MenuGame and then
// share its decks, profile and files, which is how the tests reopen a deck they have just saved.
struct Editor {
    explicit Editor(MenuGame& g, uint64_t seed = 7) : random(seed) {
        MenuContext c = g.context();
        // The context is a local copy, so replacing its random source affects this editor alone.
        // With a fixed seed, the random icon and the random filling give the same result on every
        // run.
        c.random = &random;
        creation = std::make_unique<DeckCreation>(c, presenter);
        // The handler captures this, so an Editor has to stay at its address for as long as its
        // creation can emit close.
        creation->close.connect([this] { ++closes; }).detach();
    }
    // Member order matters: creation holds a pointer to random and is given presenter, and members
    // are destroyed in reverse order, so both must be declared before it to outlive it.
    engine::Random random;
    RecordingPresenter presenter;
    std::unique_ptr<DeckCreation> creation;
    int closes = 0;
};

// Looks the hero up in the content of the given game, so pass the same game the editor was built
// on.
DeckCreation::Hero hero(MenuGame& g, int type) {
    return g.game().content().get_character_data(type);
}

// Keeps the order and any repeats of the list. Tests use it to check the order in which heroes
// were chosen, and sort the result themselves when order should not count.
std::vector<int> types_of(const Deck::CharacterList& heroes) {
    std::vector<int> types;
    for (const auto& h : heroes) types.push_back(h->type);
    return types;
}

// The deck file of a title as stored, or none.
std::optional<nlohmann::json> deck_file(MenuGame& g, const std::string& title) {
    // The path is dereferenced unchecked, so a title passed here must be one that has a path. A
    // file that is missing and one that fails to load both come back as none.
    auto loaded = g.run.files.load(*DeckManager::deck_file_path(title));
    if (!loaded.ok()) return std::nullopt;
    return loaded.data;
}

TEST(DeckCreation, ANewDeckIsSavedOnceTenOfEachRarityAreChosen) {
    MenuGame g;
    Editor e(g);
    e.creation->open(State::CREATE);
    EXPECT_EQ(e.creation->title(), "Deck 1");
    EXPECT_EQ(e.creation->initial_deck_name(), "");
    ASSERT_NE(e.creation->icon_hero(), nullptr) << "a random hero of the content";
    EXPECT_TRUE(e.creation->title_valid());
    EXPECT_FALSE(e.creation->can_save());
    EXPECT_FALSE(e.creation->save());
    // Types 1 to 50 come in blocks of ten per rarity, with 41 to 50 LEGENDARY. Stopping at 49
    // leaves that rarity at nine and the others full, one hero short of a deck that can be saved.
    for (int type = 1; type <= 49; ++type) e.creation->toggle(hero(g, type), true);
    EXPECT_EQ(e.creation->count(Rarity::LEGENDARY), 9);
    EXPECT_TRUE(e.creation->incomplete());
    EXPECT_FALSE(e.creation->can_save());
    EXPECT_TRUE(e.creation->toggle(hero(g, 50), true));
    ASSERT_TRUE(e.creation->can_save());
    // The icon is set apart from the chosen heroes and ends up as "type" in the saved file, while
    // the heroes go into "characters".
    e.creation->set_icon(CharacterData::Type(12));
    EXPECT_EQ(e.creation->char_type(), 12);
    ASSERT_TRUE(e.creation->save());
    EXPECT_EQ(e.closes, 1);
    ASSERT_EQ(g.run.decks->custom_decks().size(), 1u);
    const auto& deck = g.run.decks->custom_decks().front();
    // Saving also makes the new deck the active one. The comparison is between pointers, so it has
    // to be the very object in the list of custom decks.
    EXPECT_EQ(g.run.decks->active_deck(), deck);
    EXPECT_TRUE(deck->is_valid);
    auto file = deck_file(g, "Deck 1");
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["title"], "Deck 1");
    EXPECT_EQ((*file)["type"], 12);
    EXPECT_EQ((*file)["is_custom"], true);
    EXPECT_EQ((*file)["category"], "Custom");
    EXPECT_EQ((*file)["characters"].size(), 50u);
    // The file lists heroes in the order they were chosen, and type 1 was toggled first.
    EXPECT_EQ((*file)["characters"][0], 1);
    // The next new deck is numbered after it, and a second save of a closed editor does nothing.
    EXPECT_FALSE(e.creation->save());
    // A fresh editor on the same game sees "Deck 1" among the saved decks, so its suggested title
    // moves on to 2.
    Editor next(g);
    next.creation->open(State::CREATE);
    EXPECT_EQ(next.creation->title(), "Deck 2");
}

TEST(DeckCreation, AFullRarityTakesOnlyItsChosenHeroes) {
    MenuGame g;
    Editor e(g);
    e.creation->open(State::CREATE);
    // Ten commons fill the rarity. From here a common is enabled if it is already chosen, so that
    // it can be taken out again.
    for (int type = 1; type <= 10; ++type) e.creation->toggle(hero(g, type), true);
    EXPECT_TRUE(e.creation->rarity_complete(Rarity::COMMON));
    EXPECT_TRUE(e.creation->is_enabled(*hero(g, 3))) << "a chosen hero can be dropped";
    EXPECT_TRUE(e.creation->is_enabled(*hero(g, 11))) << "another rarity is open";
    e.creation->toggle(hero(g, 3), false);
    EXPECT_EQ(e.creation->count(Rarity::COMMON), 9);
    EXPECT_FALSE(e.creation->is_selected(*hero(g, 3)));
    // Dropping hero 3 closes the gap and leaves the others in their order.
    EXPECT_EQ(types_of(e.creation->per_rarity().at(Rarity::COMMON)), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
    // A locked hero is never enabled, and a full rarity refuses more even of unlocked heroes.
    EXPECT_TRUE(e.creation->is_locked(*hero(g, 60)));
    EXPECT_FALSE(e.creation->is_enabled(*hero(g, 60)));
    EXPECT_FALSE(e.creation->toggle(hero(g, 60), true)) << "locked, and no key to unlock it";
    EXPECT_EQ(e.creation->count(Rarity::EPIC), 0);
    // The unlock goes through the deck manager while the editor is open. The next is_enabled call
    // already sees it, so the lock state must not be cached when the editor opens.
    g.run.decks->unlock_character(60);
    EXPECT_TRUE(e.creation->is_enabled(*hero(g, 60)));
    // Heroes 31 to 40 fill EPIC, the rarity of hero 60. It is unlocked by now, so its refusal
    // below comes from the full rarity and not from the lock.
    for (int type = 31; type <= 40; ++type) e.creation->toggle(hero(g, type), true);
    EXPECT_FALSE(e.creation->is_enabled(*hero(g, 60)));
    EXPECT_FALSE(e.creation->toggle(hero(g, 60), true));
    EXPECT_EQ(e.creation->count(Rarity::EPIC), 10);
    EXPECT_FALSE(e.creation->is_selected(*hero(g, 60)));
}

TEST(DeckCreation, TitleRules) {
    MenuGame g;
    saved_custom_deck(g, "Mine");
    // Kept because it is the deck being edited in the EDIT rows and the source of the copy in the
    // DUPLICATE rows. "Mine" exists just to be a title that is taken.
    auto other = saved_custom_deck(g, "Other");
    struct Case {
        State state;
        std::string title;
        bool valid;
    };
    // Titles are compared with case: "Default" and "Mine" are taken, "default" and "mine" are
    // free. When editing, a deck may keep its own title "Other" but not take "Mine". A duplicate
    // may not keep "Other", since the original still holds it.
    for (const Case& c :
         {Case{State::CREATE, "", false}, Case{State::CREATE, "Default", false}, Case{State::CREATE, "default", true},
          Case{State::CREATE, "Mine", false}, Case{State::CREATE, "mine", true}, Case{State::CREATE, "../x", true},
          Case{State::EDIT, "Other", true}, Case{State::EDIT, "Mine", false}, Case{State::DUPLICATE, "Other", false},
          Case{State::DUPLICATE, "Other 2", true}}) {
        // A duplicate is edited through a separate Deck object with the same contents. Passing the
        // original itself would leave nothing to tell the copy from the deck it came from.
        g.run.decks->set_edit_deck(c.state == State::DUPLICATE ? std::make_shared<Deck>(*other) : other);
        Editor e(g);
        e.creation->open(c.state);
        // Filling the deck first takes the hero counts out of the question, so can_save depends on
        // the title alone.
        e.creation->randomise();
        e.creation->set_title(c.title);
        EXPECT_EQ(e.creation->title_valid(), c.valid) << c.title;
        EXPECT_EQ(e.creation->can_save(), c.valid) << "a complete deck saves exactly with a valid title: " << c.title;
    }
}

TEST(DeckCreation, KeysUnlockHeroesForGoodAndTheLastOneEarnsTheAchievement) {
    // Two locked heroes are needed to show that the achievement waits for the last one. With hero
    // 60 alone, the first key would already earn it.
    MenuGame g({}, second_locked_hero);
    Editor e(g);
    e.creation->open(State::CREATE);
    // Without a key nothing happens.
    EXPECT_FALSE(e.creation->unlock(hero(g, 60)));
    EXPECT_TRUE(e.presenter.keys_spent.empty());
    // Two keys for two heroes: the count goes from 2 to 1 for hero 60, stays at 1 when that hero
    // is unlocked again, and reaches 0 with hero 61.
    g.profile.set_unlocks(2);
    // Choosing a locked hero asks to unlock it, and does not choose it.
    EXPECT_FALSE(e.creation->toggle(hero(g, 60), true));
    EXPECT_FALSE(e.creation->is_selected(*hero(g, 60)));
    EXPECT_FALSE(e.creation->is_locked(*hero(g, 60)));
    EXPECT_EQ(e.presenter.keys_spent, std::vector<int>{60});
    EXPECT_EQ(g.profile.unlocks(), 1);
    EXPECT_FALSE(g.profile.is_achieved(Achievements::UNLOCK_ALL_HEROES)) << "hero 61 is still locked";
    EXPECT_FALSE(e.creation->unlock(hero(g, 60))) << "unlocked already: no key spent";
    EXPECT_EQ(g.profile.unlocks(), 1);
    ASSERT_TRUE(e.creation->unlock(hero(g, 61)));
    EXPECT_EQ(g.profile.unlocks(), 0);
    EXPECT_TRUE(g.profile.is_achieved(Achievements::UNLOCK_ALL_HEROES));
    // Cancelling keeps what the keys bought: the unlocks file and the profile file hold it.
    e.creation->cancel();
    EXPECT_EQ(e.closes, 1);
    EXPECT_TRUE(g.run.decks->custom_decks().empty());
    // Both files are read back from storage instead of asking the objects in memory, which would
    // pass even if nothing had been written.
    auto unlocks = g.run.files.load(DeckManager::CHARACTER_UNLOCKS_SAVE_PATH);
    ASSERT_TRUE(unlocks.ok());
    // Unlocks are stored under the name of the hero's type, not its number.
    EXPECT_EQ(unlocks.data[std::string(CharacterData::type_name(60))], true);
    EXPECT_EQ(unlocks.data[std::string(CharacterData::type_name(61))], true);
    auto profile = g.run.files.load(PlayerProfile::SAVE_PATH);
    ASSERT_TRUE(profile.ok());
    EXPECT_EQ(profile.data["unlocks"], 0);
}

TEST(DeckCreation, RandomFillingTakesTenUnlockedHeroesOfEachRarity) {
    // Runs once with hero 60 locked, which leaves exactly ten epics to draw from, and once with it
    // unlocked, which leaves eleven.
    for (bool unlocked : {false, true}) {
        MenuGame g;
        if (unlocked) g.run.decks->unlock_character(60);
        // Each entry is the sorted epic list of one draw, so the size of the set is the number of
        // different selections over the six seeds.
        std::set<std::vector<int>> epics;
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            Editor e(g, seed);
            e.creation->open(State::CREATE);
            // One common is chosen beforehand, so the filling has to add nine of them and not ten.
            // Ignoring the earlier choice would give eleven or the same hero twice.
            e.creation->toggle(hero(g, 1), true);
            e.creation->randomise();
            for (int r = 0; r < Rarity::COUNT; ++r) {
                EXPECT_EQ(e.creation->count(Rarity::Value(r)), 10) << r;
            }
            const auto& chosen = e.creation->selected_chars();
            std::set<int> distinct;
            for (const auto& h : chosen) distinct.insert(h->type);
            EXPECT_EQ(distinct.size(), 50u) << "no hero twice";
            if (!unlocked) {
                EXPECT_FALSE(distinct.count(60)) << "a locked hero is never drawn";
            }
            std::vector<int> epic = types_of(e.creation->per_rarity().at(Rarity::EPIC));
            // per_rarity lists heroes in the order chosen. Without sorting, the same ten epics
            // drawn in another order would count as a different selection.
            std::sort(epic.begin(), epic.end());
            epics.insert(epic);
            EXPECT_TRUE(e.creation->can_save());
        }
        // Eleven unlocked epics: the draws leave out different ones.
        EXPECT_EQ(epics.size() > 1, unlocked);
    }
}

// A hero whose one effect has the trigger, the description and the actions given.
CharacterData themed(EffectTrigger::Trigger trigger, std::string description,
                     std::vector<std::shared_ptr<const CharacterEffectAction>> actions = {}) {
    // Starts from a plain test hero, copied so that the added effect stays on this one. The
    // trigger and the base of the effect are empty until emplaced, and have to be before their
    // fields are set.
    CharacterData hero = *test_support::make_hero(1, Rarity::COMMON);
    CharacterEffect effect;
    effect.effect_trigger.emplace();
    effect.effect_trigger->trigger = trigger;
    effect.description_format = std::move(description);
    effect.base.emplace();
    effect.base->actions = std::move(actions);
    hero.effects.push_back(std::move(effect));
    return hero;
}

std::shared_ptr<const CharacterEffectAction> change_stack(BuffStack::Type type) {
    auto action = std::make_shared<CharacterEffectActionChangeStack>();
    action->buff_type = type;
    return action;
}

TEST(DeckCreation, TheFilterLooksAtTheFirstEffectsTextActionsTriggerAndStacks) {
    const CharacterData on_death = themed(EffectTrigger::ON_DEATH, "Allies gain {x}.");
    const CharacterData armor_text = themed(EffectTrigger::ON_START_OF_BATTLE, "Gains {x} {ARMOR} at once.");
    const CharacterData poisoner =
        themed(EffectTrigger::ON_ATTACK, "The target gets {x}.", {change_stack(BuffStack::POISON)});
    const CharacterData summoner =
        themed(EffectTrigger::ON_START_OF_TURN, "Calls {x}.", {std::make_shared<CharacterEffectActionSummon>()});
    // A subclass counts as the class it derives from.
    const CharacterData burner = themed(EffectTrigger::ON_END_OF_TURN, "Burns {x}.",
                                        {std::make_shared<CharacterEffectActionBurnTileAndTrigger>()});
    // The first effect triggers on being sold and the second on death. Filter 23 shows this hero
    // while filter 6, which shows on_death, does not, because the second effect is not looked at.
    CharacterData second_effect = themed(EffectTrigger::ON_SOLD, "Gold.");
    second_effect.effects.push_back(themed(EffectTrigger::ON_DEATH, "").effects.front());
    struct Case {
        // A reference, so the heroes have to be named locals that outlive the table.
        const CharacterData& hero;
        int filter;
        bool shown;
    };
    // A hero can match several filters: armor_text is shown under both 15 and 11. The last three
    // rows hide nothing: ALL_HEROES, an entry without criteria (13), and 99.
    const Case cases[] = {
        {on_death, 6, true},
        {on_death, 11, false},
        {armor_text, 15, true},
        {armor_text, 11, true},
        {armor_text, 17, false},
        {poisoner, 4, true},
        {poisoner, 14, true},
        {poisoner, 19, false},
        {summoner, 9, true},
        {summoner, 8, true},
        {summoner, 2, false},
        {burner, 21, true},
        {burner, 22, true},
        {burner, 4, false},
        {second_effect, 23, true},
        {second_effect, 6, false},
        {on_death, DeckCreation::ALL_HEROES, true},
        {poisoner, 13, true},
        {summoner, 99, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeckCreation::matches_filter(c.hero, c.filter), c.shown)
            << c.hero.effects.front().description_format << " under " << c.filter;
    }
    // Every entry of the list has its label, "All heroes" first.
    const auto entries = DeckCreation::filter_entries();
    ASSERT_FALSE(entries.empty());
    // The label check below covers each entry, so a new filter added without a label fails here
    // with its id.
    EXPECT_EQ(entries.front().id, DeckCreation::ALL_HEROES);
    for (const auto& entry : entries) EXPECT_FALSE(std::string(entry.label).empty()) << entry.id;
}

TEST(DeckCreation, AFilterHidesWithoutDroppingAndRandomisingShowsAllAgain) {
    MenuGame g;
    Editor e(g);
    e.creation->open(State::CREATE);
    e.creation->randomise();
    // A copy, so the comparison after the filter is set is with the earlier choice and not with
    // the same list.
    const auto chosen = e.creation->selected_chars();
    // The test heroes have no effect: a filter with criteria hides them all, chosen or not.
    e.creation->set_filter(6);
    EXPECT_FALSE(e.creation->is_shown(*hero(g, 1)));
    EXPECT_EQ(e.creation->selected_chars(), chosen);
    EXPECT_TRUE(e.creation->can_save());
    // The deck is already full, yet randomising still has to reset the filter. Otherwise the newly
    // drawn heroes could stay hidden.
    e.creation->randomise();
    EXPECT_EQ(e.creation->filter(), DeckCreation::ALL_HEROES);
    EXPECT_TRUE(e.creation->is_shown(*hero(g, 1)));
}

TEST(DeckCreation, DemoListsArePaddedWithPlaceholdersThatAFilterHides) {
    MenuGame full;
    Editor in_full(full);
    in_full.creation->open(State::CREATE);
    // The full build adds no placeholders in any rarity, so what follows comes from the demo
    // feature.
    for (int r = 0; r < Rarity::COUNT; ++r) EXPECT_EQ(in_full.creation->placeholders(Rarity::Value(r)), 0) << r;

    MenuGame demo(BuildFeatures{"demo"});
    Editor e(demo);
    e.creation->open(State::CREATE);
    for (int r = 0; r < Rarity::COUNT; ++r) {
        // Heroes and placeholders together must reach the fixed number set for the rarity. If a
        // demo's content gains a hero, one placeholder has to go, and the list keeps its length.
        const int heroes = static_cast<int>(e.creation->heroes_of(Rarity::Value(r)).size());
        EXPECT_EQ(e.creation->placeholders(Rarity::Value(r)) + heroes,
                  DeckCreation::HIDDEN_CHARS_PER_RARITY[static_cast<size_t>(r)])
            << r;
    }
    // Filter 6 has criteria, which a placeholder has no effect to meet, so the padding goes.
    e.creation->set_filter(6);
    EXPECT_EQ(e.creation->placeholders(Rarity::COMMON), 0);
    e.creation->set_filter(13);
    EXPECT_GT(e.creation->placeholders(Rarity::COMMON), 0) << "an entry without criteria shows everything";
}

TEST(DeckCreation, KeysFromTheWishlistInDemosAndFromAdvertsOnThePortal) {
    // The wishlist's offer: demo builds, until the reward was given.
    MenuGame full;
    // The temporary Editor lives until the end of the statement, long enough for the call. It is
    // never opened, so shows_wishlist has to work before open.
    EXPECT_FALSE(Editor(full).creation->shows_wishlist());
    MenuGame demo(BuildFeatures{"demo"});
    Editor e(demo);
    e.creation->open(State::CREATE);
    EXPECT_TRUE(e.creation->shows_wishlist());
    // The reward is recorded in the profile while the editor is open, and the offer has to
    // disappear at the next query without reopening.
    demo.profile.wishlist();
    EXPECT_FALSE(e.creation->shows_wishlist());
    // No adverts on the desktop: no button, and asking gives nothing.
    EXPECT_FALSE(e.creation->shows_advert_for_key());
    // The count is taken before asking, so the check does not depend on how many keys a demo
    // profile starts with.
    const int keys = demo.profile.unlocks();
    e.creation->watch_advert_for_key();
    EXPECT_EQ(demo.profile.unlocks(), keys);
}

TEST(DeckCreation, EditingRenamesByWritingTheNewFileFirst) {
    MenuGame g;
    auto mine = saved_custom_deck(g, "Mine");
    saved_custom_deck(g, "Other");
    g.run.decks->set_edit_deck(mine);
    Editor e(g);
    e.creation->open(State::EDIT);
    EXPECT_EQ(e.creation->title(), "Mine");
    EXPECT_EQ(e.creation->initial_deck_name(), "Mine");
    EXPECT_EQ(e.creation->count(Rarity::RARE), 10);
    // Dropping hero 21 and choosing it again keeps the counts at ten but moves it to the end of
    // the order, which the saved file must show.
    e.creation->toggle(hero(g, 21), false);
    e.creation->toggle(hero(g, 21), true);
    e.creation->set_title("Renamed");
    ASSERT_TRUE(e.creation->save());
    EXPECT_FALSE(deck_file(g, "Mine")) << "the old file went once the new one was written";
    auto file = deck_file(g, "Renamed");
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["characters"].back(), 21) << "the order chosen";
    ASSERT_EQ(g.run.decks->custom_decks().size(), 2u);
    // A pointer comparison: saving an edit changes the existing Deck object instead of replacing
    // it, so others holding it see the new title. The list of decks keeps its order too.
    EXPECT_EQ(g.run.decks->custom_decks().front(), mine) << "the same deck, in its place";
    EXPECT_EQ(mine->title, "Renamed");
    EXPECT_EQ(g.run.decks->active_deck(), mine);
    // The current deck is remembered by title, so a rename has to update this entry as well or it
    // would name a deck that no longer exists.
    EXPECT_EQ(g.run.user_data.data().at("current_deck"), "custom:Renamed");
}

TEST(DeckCreation, AFailedSaveKeepsTheOldDeckAndTheEditorOpen) {
    struct Case {
        std::string name;
        std::string title;
        bool read_only;
    };
    // Both titles pass the title rules, so the failure comes from the write itself. File names are
    // the base64 of the title: 300 letters become 400 characters, more than the 255 that common
    // file systems allow.
    for (const Case& c : {Case{"too long for a file name", std::string(300, 'a'), false},
                          Case{"a read-only folder", "Renamed", true}}) {
        MenuGame g;
        auto mine = saved_custom_deck(g, "Mine");
        // A copy by value, because mine is the object the editor works on and would otherwise be
        // compared with itself.
        const Deck before = *mine;
        g.run.decks->set_edit_deck(mine);
        Editor e(g);
        e.creation->open(State::EDIT);
        // Hero 1 is dropped and chosen again, so the editor's order differs from the deck's. That
        // difference shows below whether a failed save leaked into the deck.
        e.creation->toggle(hero(g, 1), false);
        e.creation->toggle(hero(g, 60), true);  // locked: refused
        e.creation->toggle(hero(g, 1), true);
        e.creation->set_title(c.title);
        ASSERT_TRUE(e.creation->can_save()) << c.name;
        // Optional so that the folder can be made writable again in the middle of the test, before
        // the retry, and is restored as well if an assertion leaves early.
        std::optional<test_support::ReadOnlyFolder> folder;
        if (c.read_only) {
            folder.emplace(g.run.files.get_real_path(DeckManager::SAVE_PATH));
            ASSERT_TRUE(folder->refuses()) << "this machine cannot make a folder refuse writes";
        }
        EXPECT_FALSE(e.creation->save()) << c.name;
        EXPECT_EQ(e.closes, 0) << "the editor stays open: " << c.name;
        ASSERT_EQ(e.presenter.failures.size(), 1u) << c.name;
        EXPECT_FALSE(e.presenter.failures.front().empty());
        // Writing must work again before the second save. For the long title the optional is empty
        // and this does nothing.
        folder.reset();
        EXPECT_TRUE(deck_file(g, "Mine")) << "the old deck is kept: " << c.name;
        EXPECT_EQ(mine->title, "Mine");
        // The deck in memory must be untouched too, with hero 1 still in its old place. Updating
        // it before the write succeeded would show here.
        EXPECT_EQ(types_of(mine->characters), types_of(before.characters));
        ASSERT_EQ(g.run.decks->custom_decks().size(), 1u);
        // The player fixes the title, and the same editor saves.
        e.creation->set_title("Mine");
        ASSERT_TRUE(e.creation->save()) << c.name;
        EXPECT_EQ(e.closes, 1);
        // The edits survived the failure: hero 1 is last in the file, as chosen before the first
        // attempt.
        EXPECT_EQ((*deck_file(g, "Mine"))["characters"].back(), 1);
    }
}

TEST(DeckCreation, DuplicatingLeavesTheOriginalAsItWas) {
    MenuGame g;
    const auto& builtin = g.run.decks->builtin_decks().front();
    // The editor gets its own copy of the built-in deck, so the choices below cannot reach the
    // original through a shared object.
    g.run.decks->set_edit_deck(std::make_shared<Deck>(*builtin));
    Editor e(g);
    e.creation->open(State::DUPLICATE);
    EXPECT_EQ(e.creation->title(), "Default");
    EXPECT_FALSE(e.creation->can_save()) << "the built-in deck's title is taken";
    e.creation->set_title("My default");
    // Choosing hero 50 again leaves the deck complete, while the list of heroes has really been
    // edited.
    e.creation->toggle(hero(g, 50), false);
    e.creation->toggle(hero(g, 50), true);
    ASSERT_TRUE(e.creation->save());
    ASSERT_EQ(g.run.decks->custom_decks().size(), 1u);
    const auto& copy = g.run.decks->custom_decks().front();
    EXPECT_NE(copy, builtin);
    EXPECT_TRUE(copy->is_custom);
    EXPECT_EQ(copy->category, "Custom");
    // The built-in deck must not pick up the custom flag, the category or the new title from its
    // copy.
    EXPECT_FALSE(builtin->is_custom);
    EXPECT_EQ(builtin->title, "Default");
    EXPECT_TRUE(deck_file(g, "My default"));
    EXPECT_FALSE(deck_file(g, "Default"));
}

TEST(DeckCreation, OutsideTitlesStayInsideTheDecksFolder) {
    // Titles with separators, parent folders, a line break or markup are all valid. They must
    // neither change where the file goes nor be altered when read back.
    for (const std::string title : {"../x", "a\nb", "[color=red]x[/color]", "/etc/passwd", "..", "x/../../y"}) {
        MenuGame g;
        // A file where the bare title would lead, next to the decks folder.
        const fs::path base = g.run.files.get_real_path(DeckManager::SAVE_PATH).parent_path();
        fs::create_directories(base);
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before any save runs.
        std::ofstream(base / "x.deck") << "keep";
        auto mine = saved_custom_deck(g, "Mine");
        g.run.decks->set_edit_deck(mine);
        Editor e(g);
        e.creation->open(State::EDIT);
        e.creation->set_title(title);
        ASSERT_TRUE(e.creation->save()) << title;
        // Renamed back: the old title's files are removed only inside the folder.
        g.run.decks->set_edit_deck(mine);
        Editor back(g);
        back.creation->open(State::EDIT);
        back.creation->set_title("Mine");
        ASSERT_TRUE(back.creation->save()) << title;
        EXPECT_TRUE(fs::exists(base / "x.deck")) << title;
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(g.run.files.get_real_path(DeckManager::SAVE_PATH))) {
            files.insert(entry.path().filename().string());
        }
        // One file is left, named by the base64 of "Mine". Any leftover of the unusual title in
        // the folder would be a second entry.
        EXPECT_EQ(files, std::set<std::string>{DeckManager::utf8_to_base64("Mine") + ".deck"}) << title;
        // The title comes back as it was typed.
        e.creation.reset();
        g.run.decks->set_edit_deck(mine);
        Editor again(g);
        again.creation->open(State::EDIT);
        again.creation->set_title(title);
        ASSERT_TRUE(again.creation->save());
        // Loading again makes the title come from the file, not from the object that was just
        // edited.
        g.run.decks->load();
        ASSERT_EQ(g.run.decks->custom_decks().size(), 1u);
        EXPECT_EQ(g.run.decks->custom_decks().front()->title, title);
    }
}

TEST(DeckCreation, ADeckFileWithTooManyOfARarityMustLoseSomeBeforeSaving) {
    MenuGame g;
    auto mine = saved_custom_deck(g, "Mine");
    // Eleven epics (hero 60 unlocked), and a hero named twice.
    g.run.decks->unlock_character(60);
    nlohmann::json dict = DeckManager::deck_to_dict(*mine);
    // The three added entries amount to one more hero: 60 counts once although it is named twice,
    // and 999 is no hero of the test content. The deck goes from 50 heroes to 51.
    dict["characters"].push_back(60);
    dict["characters"].push_back(60);
    dict["characters"].push_back(999);
    ASSERT_TRUE(g.run.files.save(*DeckManager::deck_file_path("Mine"), dict));
    g.run.decks->load();
    ASSERT_EQ(g.run.decks->custom_decks().size(), 1u);
    auto loaded = g.run.decks->custom_decks().front();
    // A deck with a wrong count is still loaded and listed, marked as not valid, so the player can
    // open and repair it.
    EXPECT_FALSE(loaded->is_valid);
    g.run.decks->set_edit_deck(loaded);
    Editor e(g);
    e.creation->open(State::EDIT);
    EXPECT_EQ(e.creation->count(Rarity::EPIC), 11);
    EXPECT_FALSE(e.creation->can_save());
    // Dropping one of the original epics leaves hero 60 in, and EPIC goes from 11 to 10. Removing
    // stays possible while a rarity is over its limit.
    EXPECT_TRUE(e.creation->toggle(hero(g, 35), false));
    for (int r = 0; r < Rarity::COUNT; ++r) EXPECT_EQ(e.creation->count(Rarity::Value(r)), 10) << r;
    EXPECT_TRUE(e.creation->title_valid()) << e.creation->title();
    EXPECT_TRUE(e.creation->can_save());
    ASSERT_TRUE(e.creation->save());
    // The save updates the loaded object itself, which becomes valid and active without another
    // load.
    EXPECT_TRUE(loaded->is_valid);
    EXPECT_EQ(g.run.decks->active_deck(), loaded);
    EXPECT_EQ((*deck_file(g, "Mine"))["characters"].size(), 50u);
}

}  // namespace
}  // namespace game
