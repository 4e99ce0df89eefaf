// Decks: built-in, the player's own files, the weekly deck, the active choice
// and the hero unlocks, across restarts.
#include "game/run/deck_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/task_list.h"
#include "game/run/game_manager.h"
#include "support/release_files.h"
#include "support/run_content.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::TempDir;

// Answers at once from a value the test sets, without suspending. The empty object it starts with
// counts as a failed request.
class FakeWeekly : public WeeklyDeckSource {
public:
    nlohmann::json answer = nlohmann::json::object();
    engine::Task<nlohmann::json> get_current_weekly_deck() override { co_return answer; }
};

// The services a deck manager needs, over one folder; a second World over the
// same folder is a restart.
struct World {
    // The content has to be loaded before load() runs, since decks are made of heroes looked up in
    // it. The same folder serves the files, the user data and the game, so what one World writes
    // the next one reads.
    explicit World(const TempDir& dir, BuildFeatures features = {})
        : files(test_support::release_file_options(dir)), user_data(files), game(std::move(features), dir.path()) {
        game.load_data(test_support::run_content());
        decks = std::make_unique<DeckManager>(game, files, user_data, &weekly);
        decks->load();
    }
    // The order of the members matters: user_data is built from files, and decks, which works on
    // all the others, comes last so that it is destroyed first.
    FileHelper files;
    UserData user_data;
    GameManager game;
    FakeWeekly weekly;
    std::unique_ptr<DeckManager> decks;
};

// A custom deck of the fifty Default heroes (so valid once they are unlocked).
DeckManager::DeckPtr custom_deck(const World& w, std::string title) {
    // Copies the built-in deck, so that a new title or hero list leaves the original as it was.
    // The copy is neither saved nor listed until save_custom_deck is called.
    auto deck = std::make_shared<Deck>(*w.decks->builtin_decks().front());
    deck->title = std::move(title);
    deck->is_custom = true;
    deck->category = std::string(Deck::CATEGORY_CUSTOM);
    return deck;
}

TEST(DeckManager, FileNamesAreUrlSafeBase64WithPadding) {
    EXPECT_EQ(DeckManager::utf8_to_base64("abc"), "YWJj");
    // Standard Base64 would give "Pj4+" here and "Pz8/" for the next text. A slash in a file name
    // would split the path, so both characters are replaced.
    EXPECT_EQ(DeckManager::utf8_to_base64(">>>"), "Pj4-");
    EXPECT_EQ(DeckManager::utf8_to_base64("???"), "Pz8_");
    EXPECT_EQ(DeckManager::utf8_to_base64("x"), "eA==");
    EXPECT_EQ(DeckManager::deck_file_path("abc"), "decks/YWJj.deck");
    // The dots and the slash vanish in the encoding, so the path stays in the decks folder.
    EXPECT_EQ(DeckManager::deck_file_path("../x"), "decks/Li4veA==.deck");
    // 189 bytes give 252 characters and the extension: too long for a file name.
    EXPECT_FALSE(DeckManager::deck_file_path(std::string(189, 'a')).has_value());
    // 186 bytes give 248 characters, 253 with the extension, which is within the 255 that common
    // file systems allow.
    EXPECT_TRUE(DeckManager::deck_file_path(std::string(186, 'a')).has_value());
}

TEST(DeckManager, BareTitleNamesOnlyForPlainFileNames) {
    EXPECT_EQ(DeckManager::bare_title_file_path("Old"), "decks/Old.deck");
    // Separators of either kind, "..", an empty title and an embedded zero byte are refused. The
    // last text needs its length of 3: built from the literal alone it would end at the zero byte
    // and become the plain name "a".
    for (const std::string& title : std::vector<std::string>{"../x", "a/b", "a\\b", "..", "", std::string("a\0b", 3)}) {
        EXPECT_FALSE(DeckManager::bare_title_file_path(title).has_value()) << title;
    }
}

TEST(DeckManager, StartsWithTheFirstBuiltInDeckAndUnlocksItsHeroes) {
    TempDir dir;
    World w(dir);
    ASSERT_EQ(w.decks->builtin_decks().size(), 1u);
    EXPECT_EQ(w.decks->active_deck()->title, "Default");
    EXPECT_FALSE(w.decks->active_deck_is_weekly());
    // The default choice is written back at once, although the player has chosen nothing.
    EXPECT_EQ(w.user_data.data().at("current_deck"), "builtin:Default");
    EXPECT_EQ(w.game.game_mode, GameManager::GameMode::DEFAULT);
    EXPECT_TRUE(w.decks->is_character_unlocked(CharacterData::KNIGHT));
    EXPECT_FALSE(w.decks->is_character_unlocked(60));
    // The unlocks file holds every hero after its first save.
    auto saved = w.files.load(DeckManager::CHARACTER_UNLOCKS_SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    // The fifty heroes of the Default deck and hero 60, which is in the content but not in that
    // deck. A locked hero is stored as false rather than left out.
    EXPECT_EQ(saved.data.size(), 51u);
    EXPECT_EQ(saved.data.at(std::string(CharacterData::type_name(60))), false);
}

TEST(DeckManager, StartWaitsForTheContent) {
    TempDir dir;
    FileHelper files(test_support::release_file_options(dir));
    UserData user_data(files);
    GameManager game({}, dir.path());
    // No weekly source is given; the built-in deck does not depend on one.
    DeckManager decks(game, files, user_data);
    engine::TaskList tasks;
    tasks.start(decks.start());
    // The task has run up to its wait for the content, so there is no active deck yet and callers
    // must expect null at this stage.
    EXPECT_EQ(decks.active_deck(), nullptr);
    // Loading resumes the waiting task within this call: the deck is there on the next line
    // without a turn of any loop, and the finished task has left the list.
    game.load_data(test_support::run_content());
    ASSERT_NE(decks.active_deck(), nullptr);
    EXPECT_EQ(decks.active_deck()->title, "Default");
    EXPECT_EQ(tasks.size(), 0u);
}

TEST(DeckManager, DecksUnlocksAndTheActiveDeckSurviveARestart) {
    TempDir dir;
    {
        World w(dir);
        auto mine = custom_deck(w, "My: deck");
        ASSERT_TRUE(w.decks->save_custom_deck(mine));
        // Hero 60 is not in the Default deck, so its unlock can only come back from the unlocks
        // file.
        w.decks->unlock_character(60);
        w.decks->set_active_deck(mine, "custom");
        EXPECT_EQ(w.game.game_mode, GameManager::GameMode::CUSTOM);
    }
    // The kind ends at the first colon; the rest, colon included, is the title.
    EXPECT_EQ(TempDir::read(dir / "user_data.save"), "{\"current_deck\":\"custom:My: deck\"}\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "decks" / "TXk6IGRlY2s=.deck"));
    World again(dir);
    ASSERT_EQ(again.decks->custom_decks().size(), 1u);
    const auto& mine = again.decks->custom_decks().front();
    EXPECT_EQ(mine->title, "My: deck");
    EXPECT_TRUE(mine->is_custom);
    EXPECT_TRUE(mine->is_valid);
    EXPECT_EQ(mine->characters.size(), 50u);
    // Compares pointers: the active deck must be the very object in the list, not a second copy
    // loaded for the choice.
    EXPECT_EQ(again.decks->active_deck(), mine);
    EXPECT_EQ(again.game.game_mode, GameManager::GameMode::CUSTOM);
    EXPECT_TRUE(again.decks->is_character_unlocked(60));
}

TEST(DeckManager, ACustomChoiceWhoseDeckIsNoLongerValidFallsBackToTheFirstBuiltIn) {
    TempDir dir;
    {
        World w(dir);
        auto mine = custom_deck(w, "Mine");
        // Saving does not demand a valid deck; the locked hero is noticed when the decks are
        // loaded again.
        mine->characters.back() = w.game.content().get_character_data(60);  // locked
        ASSERT_TRUE(w.decks->save_custom_deck(mine));
        w.decks->set_active_deck(mine, "custom");
    }
    World again(dir);
    ASSERT_EQ(again.decks->custom_decks().size(), 1u);
    // The invalid deck stays in the list, where the player can still get at it; just the active
    // choice moves, and the stored choice moves with it.
    EXPECT_FALSE(again.decks->custom_decks().front()->is_valid);
    EXPECT_EQ(again.decks->active_deck()->title, "Default");
    EXPECT_EQ(again.user_data.data().at("current_deck"), "builtin:Default");
}

TEST(DeckManager, TitlesDifferingInCaseGetDistinctFilesAndAPathTitleStaysInTheFolder) {
    TempDir dir;
    World w(dir);
    // This is where "decks/../x.deck" would lead, so the file shows whether a title can reach out
    // of the folder.
    TempDir::write(dir / "x.deck", "keep");
    for (const char* title : {"Deck A", "deck a", "../x"})
        ASSERT_TRUE(w.decks->save_custom_deck(custom_deck(w, title)));
    // The encodings of "Deck A" and "deck a" differ in more than case, so these two would stay
    // apart even where file names ignore case.
    EXPECT_EQ(dir.list("decks"), (std::vector<std::string>{"Li4veA==.deck", "RGVjayBB.deck", "ZGVjayBh.deck"}));
    EXPECT_EQ(w.decks->custom_decks().size(), 3u);

    // Deleting "../x" removes its encoded file only, never "decks/../x.deck".
    w.decks->delete_deck(w.decks->custom_decks().back());
    // The deck is already gone and this is a new object with the same title; deleting it must
    // leave the other files alone.
    w.decks->delete_deck(custom_deck(w, "../x"));
    EXPECT_EQ(TempDir::read(dir / "x.deck"), "keep");
    EXPECT_EQ(dir.list("decks"), (std::vector<std::string>{"RGVjayBB.deck", "ZGVjayBh.deck"}));

    World again(dir);
    ASSERT_EQ(again.decks->custom_decks().size(), 2u);
    EXPECT_EQ(again.decks->custom_decks()[0]->title, "Deck A");
    EXPECT_EQ(again.decks->custom_decks()[1]->title, "deck a");
}

TEST(DeckManager, FileNamesThatDifferOnlyInCaseAreTwoDecks) {
    TempDir dir;
    World w(dir);
    // The byte of "x" is 01111000, whose first six bits are 30, written "e"; 0x10 is 00010000,
    // whose first six bits are 4, written "E". The remaining bits are zero in both, hence "A==".
    // Both files can exist only in a folder that tells case apart.
    ASSERT_TRUE(w.decks->save_custom_deck(custom_deck(w, "x")));     // eA==.deck
    ASSERT_TRUE(w.decks->save_custom_deck(custom_deck(w, "\x10")));  // EA==.deck
    EXPECT_EQ(dir.list("decks"), (std::vector<std::string>{"EA==.deck", "eA==.deck"}));
    EXPECT_EQ(w.decks->custom_decks().size(), 2u);
}

TEST(DeckManager, SavingANewObjectUnderAnExistingTitleReplacesTheEntry) {
    TempDir dir;
    World w(dir);
    ASSERT_TRUE(w.decks->save_custom_deck(custom_deck(w, "Mine")));
    auto second = custom_deck(w, "Mine");
    // Makes the second deck differ from the first in more than its address.
    second->type = CharacterData::WIZARD;
    ASSERT_TRUE(w.decks->save_custom_deck(second));
    ASSERT_EQ(w.decks->custom_decks().size(), 1u);
    // Entries are matched by title, and the newer object takes the place of the older, so a
    // pointer to the first deck no longer refers to the listed one.
    EXPECT_EQ(w.decks->custom_decks().front(), second);
    // 200 bytes encode to 268 characters, too long for a file name. The save must fail before the
    // list is touched, or it would show a deck that has no file.
    EXPECT_FALSE(w.decks->save_custom_deck(custom_deck(w, std::string(200, 'a'))));
    EXPECT_EQ(w.decks->custom_decks().size(), 1u);
}

TEST(DeckManager, RenameWritesTheNewFileBeforeRemovingTheOldOnes) {
    TempDir dir;
    World w(dir);
    auto mine = custom_deck(w, "Mine");
    ASSERT_TRUE(w.decks->save_custom_deck(mine));
    TempDir::write(dir / "decks" / "Mine.deck", "{}");  // an older bare-title copy

    // A title too long for a file name fails and leaves deck and file alone.
    EXPECT_FALSE(w.decks->rename_custom_deck(mine, std::string(200, 'a')));
    // The title may change only once the new file is written; otherwise the deck in memory would
    // no longer match its file.
    EXPECT_EQ(mine->title, "Mine");
    EXPECT_EQ(dir.list("decks"), (std::vector<std::string>{"Mine.deck", "TWluZQ==.deck"}));

    ASSERT_TRUE(w.decks->rename_custom_deck(mine, "Renamed"));
    EXPECT_EQ(mine->title, "Renamed");
    // Both old names are gone, the encoded one and the bare one. A leftover encoded file would
    // bring "Mine" back as a second deck at the next start.
    EXPECT_EQ(dir.list("decks"), (std::vector<std::string>{"UmVuYW1lZA==.deck"}));
    World again(dir);
    ASSERT_EQ(again.decks->custom_decks().size(), 1u);
    EXPECT_EQ(again.decks->custom_decks().front()->title, "Renamed");
}

TEST(DeckManager, DeletingADeckStoredUnderItsBareTitleRemovesThatFile) {
    TempDir dir;
    {
        World w(dir);
        auto dict = DeckManager::deck_to_dict(*custom_deck(w, "Old"));
        // No deck has been saved through the manager in this World, so the test makes the folder
        // itself.
        ASSERT_TRUE(w.files.create_dir("decks"));
        ASSERT_TRUE(w.files.save("decks/Old.deck", dict));
    }
    World w(dir);
    ASSERT_EQ(w.decks->custom_decks().size(), 1u);
    auto old = w.decks->custom_decks().front();
    EXPECT_EQ(old->title, "Old");
    // The deck's encoded name has no file here, so deletion must also try the bare title;
    // otherwise the deck would return at the next start.
    w.decks->delete_deck(old);
    EXPECT_TRUE(w.decks->custom_decks().empty());
    EXPECT_TRUE(dir.list("decks").empty());
}

TEST(DeckManager, StoredChoices) {
    struct Case {
        const char* stored;
        BuildFeatures features;
        // The title of the deck in use right after the restart. For the stored weekly choice it is
        // Default, since the fake source has no weekly deck to give, yet the choice still counts
        // as weekly.
        const char* active;
        bool weekly;
        const char* rewritten;
    };
    const std::vector<Case> cases = {
        {"custom:My: deck", {}, "My: deck", false, "custom:My: deck"},
        {"My: deck", {}, "Default", false, "builtin:Default"},  // kind "My", title " deck": no such deck
        {"Mine", {}, "Mine", false, "custom:Mine"},             // older form: a bare title
        {"builtin:Default", {}, "Default", false, "builtin:Default"},
        {"weekly:Weekly #3", {}, "Default", true, "builtin:Default"},
        {"custom:Gone", {}, "Default", false, "builtin:Default"},
        {"custom:Mine", BuildFeatures({"demo"}), "Default", false, "builtin:Default"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        {
            // Runs with the full features in each case, so the custom decks exist on disk for the
            // demo too; there the stored custom choice is passed over even though its deck is
            // present.
            World w(dir);
            ASSERT_TRUE(w.decks->save_custom_deck(custom_deck(w, "My: deck")));
            ASSERT_TRUE(w.decks->save_custom_deck(custom_deck(w, "Mine")));
            // Written past the manager, which would store the choice in its current form and so
            // could not produce the older ones.
            w.user_data.set_value("current_deck", c.stored);
        }
        World w(dir, c.features);
        EXPECT_EQ(w.decks->active_deck()->title, c.active) << c.stored;
        EXPECT_EQ(w.decks->active_deck_is_weekly(), c.weekly) << c.stored;
        EXPECT_EQ(w.user_data.data().at("current_deck"), std::string(c.rewritten)) << c.stored;
    }
}

TEST(DeckManager, GameModeFollowsTheDeckKindAndTitle) {
    TempDir dir;
    World w(dir);
    auto other = std::make_shared<Deck>();
    other->title = "Other";
    // The kind goes before the title: a custom deck called "Default" is still CUSTOM.
    w.decks->set_active_deck(custom_deck(w, "Default"), "custom");
    EXPECT_EQ(w.game.game_mode, GameManager::GameMode::CUSTOM);
    w.decks->set_active_deck(other, "builtin");
    EXPECT_EQ(w.game.game_mode, GameManager::GameMode::CUSTOM);  // other titles leave it
    // The title is changed in the shared object itself, so the mode follows at the next
    // set_active_deck, not here.
    other->title = "WEEKLY";
    int changed = 0;
    // Connected after the first two choices, so the count of 2 stands for the weekly deck and the
    // built-in one below.
    auto connection = w.decks->active_deck_changed.connect([&] { ++changed; });
    w.decks->set_active_deck(other, "weekly");
    EXPECT_EQ(w.game.game_mode, GameManager::GameMode::WEEKLY);
    EXPECT_TRUE(w.decks->active_deck_is_weekly());
    w.decks->set_active_deck(w.decks->builtin_decks().front(), "builtin");
    EXPECT_EQ(w.game.game_mode, GameManager::GameMode::DEFAULT);
    EXPECT_EQ(changed, 2);
}

TEST(DeckManager, ADamagedUnlocksFileIsMovedAsideNotOverwritten) {
    // Three ways to fail: a text cut short, a number beyond the range of a double, and 60000
    // nested lists, which must be refused without exhausting the stack.
    for (const std::string& text : {std::string("{\"KNIGHT\": tr"), std::string("{\"KNIGHT\": 1e400}"),
                                    "{\"KNIGHT\": " + std::string(60000, '[') + std::string(60000, ']') + "}"}) {
        // Cut to 20 characters because the nested text is over 120000 long.
        SCOPED_TRACE(text.substr(0, 20));
        TempDir dir;
        TempDir::write(dir / "unlocked_characters.save", text);
        World w(dir);
        EXPECT_TRUE(w.decks->is_character_unlocked(CharacterData::KNIGHT));
        EXPECT_FALSE(w.decks->is_character_unlocked(60));
        // The name ends in a suffix the test does not know, so it is searched by its beginning.
        auto names = dir.list();
        auto aside = std::find_if(names.begin(), names.end(), [](const std::string& n) {
            return n.starts_with("unlocked_characters.save.corrupt-");
        });
        ASSERT_NE(aside, names.end());
        // The damaged text is kept byte for byte, while a new readable file with the defaults
        // takes the old name.
        EXPECT_EQ(TempDir::read(dir / *aside), text);
        EXPECT_TRUE(w.files.load("unlocked_characters.save").ok());
        EXPECT_EQ(w.files.take_unreadable_files().size(), 1u);
    }
}

TEST(DeckManager, DeckFilesThatHoldNoDeckAreLeftOut) {
    // A sound deck lies beside each bad file, which shows that one failure does not stop the
    // loading of the rest.
    const std::string good = R"({"type":1,"title":"Mine","characters":[1,2],"is_custom":true,"category":"Custom"})";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"broken JSON", "{\"title\":\"A\","},
        {"an empty file", ""},
        {"an empty dictionary", "{}"},
        {"a list", "[1,2]"},
        {"a title that is no text", R"({"title":7,"characters":[1]})"},
        {"a number too large", R"({"title":"B","characters":[1e400]})"},
        {"deep nesting", "{\"title\":\"C\",\"x\":" + std::string(60000, '[') + std::string(60000, ']') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Folder and files have to be there before the World is built, because its constructor
        // loads them.
        std::filesystem::create_directories(dir / "decks");
        TempDir::write(dir / "decks" / "bad.deck", c.text);
        TempDir::write(dir / "decks" / "TWluZQ==.deck", good);
        World w(dir);
        ASSERT_EQ(w.decks->custom_decks().size(), 1u);
        EXPECT_EQ(w.decks->custom_decks().front()->title, "Mine");
    }
}

TEST(DeckManager, UnlockTextsAreRewrittenAsBooleansAndDefaultHeroesStayUnlocked) {
    TempDir dir;
    const std::string extra(CharacterData::type_name(60));
    TempDir::write(dir / "unlocked_characters.save",
                   "{\"KNIGHT\":false,\"" + extra + "\":\"true\",\"GONE_HERO\":true}");
    World w(dir);
    // The file said false, but the heroes of the Default deck are unlocked whatever it holds. The
    // text "true" counts as unlocked and is saved again as a boolean, and a name that matches no
    // hero is dropped.
    EXPECT_TRUE(w.decks->is_character_unlocked(CharacterData::KNIGHT));
    EXPECT_TRUE(w.decks->is_character_unlocked(60));
    auto saved = w.files.load("unlocked_characters.save");
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.data.at(extra), true);
    EXPECT_EQ(saved.data.at("KNIGHT"), true);
    EXPECT_FALSE(saved.data.contains("GONE_HERO"));
}

TEST(DeckManager, UnknownHeroTypesInADeckAreSkipped) {
    TempDir dir;
    World w(dir);
    // Must exist before the conversion, or the message about type 77 would go by unseen.
    engine::log::Capture capture;
    auto deck = w.decks->dict_to_deck(
        nlohmann::json::parse(R"({"type": 999, "title": "T", "characters": [1, 77, "x", 11], "is_custom": "yes"})"));
    EXPECT_EQ(deck->type, CharacterData::INVALID);
    EXPECT_EQ(deck->title, "T");
    EXPECT_FALSE(deck->is_custom);
    EXPECT_EQ(deck->category, "Custom");
    // Of 1, 77, "x" and 11, the first and the last remain; a bad entry costs itself and not the
    // deck. The text "yes" is no boolean, so is_custom is false, and the absent category becomes
    // "Custom".
    ASSERT_EQ(deck->characters.size(), 2u);
    EXPECT_EQ(deck->characters_per_rarity.at(Rarity::UNCOMMON).size(), 1u);
    EXPECT_TRUE(capture.contains("Couldn't find character for type 77"));
}

// Brings the result of the coroutine out to plain test code. Both references must outlive the task
// that runs it.
engine::Task<> fetch(DeckManager& decks, DeckManager::DeckPtr& out) {
    out = co_await decks.load_weekly();
}

TEST(DeckManager, WeeklyDeckIsTakenOnlyWhenComplete) {
    TempDir dir;
    World w(dir);
    auto full = DeckManager::deck_to_dict(*w.decks->builtin_decks().front());
    auto nine_epics = full;
    // Takes out the hero at index 35 and leaves 49, so the deck parses well but is incomplete.
    nine_epics["characters"].erase(nine_epics["characters"].begin() + 35);
    struct Case {
        const char* name;
        // The deck is JSON text inside the JSON answer, hence the dump() calls. It is parsed in a
        // second step, which can fail although the answer itself is well formed.
        nlohmann::json answer;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"complete", {{"deck", full.dump()}, {"week", 7}}, true},
        {"failed request", nlohmann::json::object(), false},
        {"not json", {{"deck", "{\"type\":"}, {"week", 7}}, false},
        {"not an object", {{"deck", "[1,2]"}, {"week", 7}}, false},
        {"a number too large", {{"deck", "{\"title\":\"W\",\"characters\":[1e400]}"}, {"week", 7}}, false},
        {"deep nesting",
         {{"deck", "{\"x\":" + std::string(60000, '[') + std::string(60000, ']') + "}"}, {"week", 7}},
         false},
        {"missing a hero", {{"deck", nine_epics.dump()}, {"week", 7}}, false},
        {"week zero", {{"deck", full.dump()}, {"week", 0}}, false},
        {"week as text", {{"deck", full.dump()}, {"week", "7"}}, false},
    };
    for (const auto& c : cases) {
        // All cases share one World, and the first is taken. The failed request after it therefore
        // also shows that a failure clears the weekly deck held from before.
        w.weekly.answer = c.answer;
        // Starts with a deck rather than null, so that a null at the end must come from
        // load_weekly and not from a task that did nothing.
        DeckManager::DeckPtr got = std::make_shared<Deck>();
        engine::TaskList tasks;
        tasks.start(fetch(*w.decks, got));
        EXPECT_EQ(got != nullptr, c.taken) << c.name;
        EXPECT_EQ(w.decks->weekly_deck(), got) << c.name;
        if (got) {
            // Title and category are built from the week number and replace the "Default" that the
            // sent deck carries.
            EXPECT_EQ(got->title, "Weekly #7");
            EXPECT_EQ(got->category, "Weekly #7");
            EXPECT_FALSE(got->is_custom);
        }
    }
}

}  // namespace
}  // namespace game
