// The services built together: start-up order, what a restart over the same
// folder sees, and that two sets of services share nothing.
#include "game/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/build_settings.h"
#include "game/data/squad.h"
#include "game/online/achievements.h"
#include "game/online/fake_desktop_store.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::TempDir;

// Content shared by the tests, with four characters and one built-in deck, "Starter". It is not to
// be written to; a test that needs other content works on a copy.
const std::filesystem::path FIXTURE = std::filesystem::path(test_support::FIXTURES_DIR) / "content";

// One set of services over a data folder, as a release build (encrypted files) has them.
struct Game {
    // Builds the services but does not start them, so a test can look at the state before start().
    // The lambdas below capture this, so a Game has to stay where it was built.
    explicit Game(const std::filesystem::path& data, BuildFeatures features = {},
                  const std::filesystem::path& content = FIXTURE, std::shared_ptr<DesktopStore> store = {},
                  AudioOutput* audio = nullptr) {
        Services::Options options;
        options.data_dir = data;
        options.content_dir = content;
        options.features = std::move(features);
        options.debug_build = false;
        options.save_password = "0123456789abcdefghijklmn";
        options.print = [this](std::string_view line) { lines.emplace_back(line); };
        options.platform.store = std::move(store);
        options.audio = audio;
        options.system_locale = [] { return std::string("en_US"); };
        // Reads through the services pointer, which is set only once the Services constructor has
        // returned. The display steps must therefore run from start() and not during construction.
        options.with_display = [this] { display_steps.push_back(services->game_manager().is_data_loaded()); };
        services = std::make_unique<Services>(tree, std::move(options));
    }
    // Declared before the services that are built over it, so that it outlives them; the same
    // order keeps lines and display_steps alive for the lambdas that write to them.
    engine::SceneTree tree;
    std::vector<std::string> lines;
    // Whether the content was already loaded when the display steps ran.
    std::vector<bool> display_steps;
    std::unique_ptr<Services> services;
};

// The fixture content with a second built-in deck.
void write_content_with_two_decks(const TempDir& dir) {
    // Copies the whole fixture first, so the added deck file stays out of the shared folder.
    std::filesystem::copy(FIXTURE, dir / "content", std::filesystem::copy_options::recursive);
    TempDir::write(dir / "content" / "decks" / "wizards.json",
                   R"({"title": "Wizards", "type": "WIZARD", "characters": ["WIZARD", "DOC"]})");
}

TEST(Services, StartUpPrintsItsLineLoadsTheContentAndThenTheDecks) {
    TempDir data;
    Game game(data.path());
    Services& s = *game.services;
    // Construction alone loads no content and picks no deck; both wait for start().
    EXPECT_FALSE(s.game_manager().is_data_loaded());
    EXPECT_EQ(s.deck_manager().active_deck(), nullptr);

    s.start();
    EXPECT_EQ(game.lines, std::vector<std::string>{std::string(build_settings::APP_NAME) + " - " +
                                                   std::string(build_settings::VERSION_TEXT)});
    // The display steps run once, before the content is loaded.
    EXPECT_EQ(game.display_steps, std::vector<bool>{false});
    EXPECT_TRUE(s.game_manager().is_data_loaded());
    EXPECT_EQ(s.game_manager().content().all_characters().size(), 4u);
    ASSERT_NE(s.deck_manager().active_deck(), nullptr);
    EXPECT_EQ(s.deck_manager().active_deck()->title, "Starter");
    // The first start chooses a deck by itself and saves the choice as its kind and title, joined
    // by a colon.
    EXPECT_EQ(s.user_data().data().at("current_deck"), "builtin:Starter");
    // Files land in the given folder only, encrypted as in a release build.
    EXPECT_EQ(data.list(),
              (std::vector<std::string>{"player_profile.save", "unlocked_characters.save", "user_data.save"}));
    // The helper can read the file back, while the raw bytes begin with GDEC instead of JSON text.
    // rfind with position 0 looks only at the start of the file, so a result of 0 means it has
    // that prefix.
    EXPECT_TRUE(s.file_helper().load(DeckManager::CHARACTER_UNLOCKS_SAVE_PATH).ok());
    EXPECT_EQ(TempDir::read(data / "unlocked_characters.save").rfind("GDEC", 0), 0u);
}

TEST(Services, WithoutADisplayOnlyTheLineIsPrintedAndNothingIsWritten) {
    TempDir data;
    // The headless feature stands for a run without a display, such as a server's: start() prints
    // its line and stops short of display, content and saves.
    Game game(data.path(), {"headless"});
    game.services->start();
    EXPECT_EQ(game.lines.size(), 1u);
    EXPECT_TRUE(game.display_steps.empty());
    EXPECT_FALSE(game.services->game_manager().is_data_loaded());
    // The decks wait for content that never comes.
    EXPECT_EQ(game.services->deck_manager().active_deck(), nullptr);
    EXPECT_TRUE(data.list().empty());
}

TEST(Services, StartUpRemovesTheTemporaryFilesOfSavesCutShort) {
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "with a display");
        TempDir data;
        std::filesystem::create_directories(data / "decks");
        // One leftover in the data folder itself and one in the decks folder below it, so the
        // clean-up has to reach both.
        const auto leftovers = {data / ".user_data.save.k3Jd9a.tmp", data / "decks" / ".TWluZQ==.deck.Pq81Zx.tmp"};
        for (const auto& path : leftovers) {
            TempDir::write(path, "{\"half");
            // Backdates the file by two hours, so that it counts as left over from an earlier run
            // rather than as a save just being written.
            std::filesystem::last_write_time(path,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
        }
        Game game(data.path(), headless ? BuildFeatures{"headless"} : BuildFeatures{});
        // With a display both files must be gone afterwards; headless, both must still be there.
        // That is why the check below compares existence with the headless flag itself.
        game.services->start();
        // Without a display the game writes and removes nothing.
        for (const auto& path : leftovers) EXPECT_EQ(std::filesystem::exists(path), headless) << path;
    }
}

TEST(Services, ASecondStartOverTheSameFolderSeesWhatTheFirstSaved) {
    TempDir dir;
    write_content_with_two_decks(dir);
    const auto data = dir / "data";
    std::filesystem::create_directory(data);
    {
        // The inner scope ends the first game before the second is built, so anything the second
        // one knows must have come from the files.
        Game first(data, {}, dir / "content");
        first.services->start();
        auto& decks = first.services->deck_manager();
        ASSERT_EQ(decks.builtin_decks().size(), 2u);
        EXPECT_EQ(decks.active_deck()->title, "Starter");
        // Picks the deck that is not the default. Had the choice been lost, the second start would
        // fall back to "Starter" and the last check would fail.
        decks.set_active_deck(decks.builtin_decks()[1], "builtin");
        ASSERT_TRUE(first.services->user_data().set_value("tutorial_seen", true));
    }
    Game second(data, {}, dir / "content");
    // Checked before start(): the user data is already read while the services are built.
    EXPECT_EQ(second.services->user_data().data().at("tutorial_seen"), true);
    second.services->start();
    ASSERT_NE(second.services->deck_manager().active_deck(), nullptr);
    EXPECT_EQ(second.services->deck_manager().active_deck()->title, "Wizards");
}

TEST(Services, TwoSetsOfServicesShareNoState) {
    TempDir data_a;
    TempDir data_b;
    Game a(data_a.path());
    // The second set differs in its features, so a flag kept in common would show up in one of the
    // two.
    Game b(data_b.path(), {"headless", "demo"});
    a.services->start();
    b.services->start();

    EXPECT_TRUE(a.services->game_manager().is_data_loaded());
    EXPECT_FALSE(b.services->game_manager().is_data_loaded());
    EXPECT_EQ(a.services->game_manager().get_game_version(), 8);
    // The demo build's version is the full game's plus 1000: 8 becomes 1008.
    EXPECT_EQ(b.services->game_manager().get_game_version(), 1008);

    a.services->game_manager().run().counters().coins.set(17);
    a.services->stats_per_round().left_side_deaths = 2;
    a.services->user_data().set_value("only_in_a", 1);
    // Compares with 17 rather than a fixed number, because all that matters is that the value set
    // in the first game did not arrive here.
    EXPECT_NE(b.services->game_manager().run().counters().coins.get(), 17);
    EXPECT_EQ(b.services->stats_per_round().left_side_deaths, 0);
    EXPECT_FALSE(b.services->user_data().data().contains("only_in_a"));
    // The action environment answers from its own services' round statistics: the 2 deaths set on
    // the left side above come back as allies killed for that side, and the other set still has 0.
    EXPECT_EQ(a.services->action_environment().get_allies_killed(true), 2);
    EXPECT_EQ(b.services->action_environment().get_allies_killed(true), 0);
    EXPECT_TRUE(data_b.list().empty());
}

TEST(Services, TheRunReachesTheFilesAndDecksOfItsOwnServices) {
    TempDir data;
    Game game(data.path());
    game.services->start();
    auto& manager = game.services->game_manager();
    // Needs the started services, since the run takes its deck from the deck manager's active one.
    // Starting also writes the state file and counts one started run, both checked below.
    manager.run().start_new_game();
    ASSERT_NE(manager.run().state(), nullptr);
    ASSERT_NE(manager.run().state()->active_deck, nullptr);
    EXPECT_EQ(manager.run().state()->active_deck->title, "Starter");
    EXPECT_TRUE(std::filesystem::exists(data / std::string(Run::GAME_STATE_SAVE_PATH)));
    EXPECT_EQ(game.services->platform_manager().get_stat(PlatformManager::STAT_RUNS_STARTED), 1);
}

TEST(Services, TheOfflineGameStartsAndPlaysARunWithoutAnyNetwork) {
    TempDir data;
    Game game(data.path());
    Services& s = *game.services;
    s.start();
    // Lets one frame pass after start-up before the profile is looked at.
    game.tree.step(0.016);
    PlatformManager& platform = s.platform_manager();
    PlayerProfile& profile = s.player_profile();
    EXPECT_EQ(platform.connected_platform(), PlatformManager::Platform::NONE);
    ASSERT_TRUE(profile.is_loaded());
    EXPECT_EQ(profile.achievements().size(), size_t(Achievements::COUNT));
    // No game server: the player has no server id and waits for none.
    profile.set_player_name("Offline");
    EXPECT_EQ(platform.get_username(), "Offline");
    EXPECT_EQ(s.settings().get_player_display_name(), "Offline");
    // -1 stands for a player without a server id; the squad's elo below is -1 in the same way.
    EXPECT_EQ(platform.get_player_id(), -1);

    auto& manager = s.game_manager();
    manager.run().start_new_game();
    ASSERT_NE(manager.run().state(), nullptr);
    // Setting the counter is enough to book a trophy: the run passes the change on to the profile,
    // without a call to the profile here.
    manager.run().counters().wins.set(1);
    // The run books into the profile and names its owner from it.
    const auto* stats = profile.stats_for(GameManager::GameMode::DEFAULT);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(*stats->counter(PlayerProfile::RUNS_PLAYED), 1);
    EXPECT_EQ(*stats->counter(PlayerProfile::TROPHIES_WON), 1);
    profile.set_avatar_type(AvatarData::DOC);
    const Squad squad = manager.run().get_current_squad();
    EXPECT_EQ(squad.player_name, "Offline");
    EXPECT_EQ(squad.player_level, profile.level());
    EXPECT_EQ(squad.player_avatar, int(AvatarData::DOC));
    EXPECT_EQ(squad.elo, -1);
    // Earned achievements go through the platform layer even without a store, and the profile must
    // record them all the same.
    for (std::string_view id : Achievements::for_battle({.battle_won = true, .squad_size = 2})) {
        platform.set_achievement(id);
    }
    profile.add_exp(3);
    EXPECT_EQ(platform.get_stat(PlatformManager::STAT_RUNS_STARTED), 1);
    EXPECT_TRUE(profile.is_achieved(Achievements::FIRST_BATTLE_WON));

    // All of it is there after a restart.
    game.services.reset();
    // The first services are destroyed, so s, platform, profile and manager no longer refer to
    // anything. The expected values are therefore written out instead of being compared with the
    // old objects.
    Game again(data.path());
    again.services->start();
    EXPECT_EQ(again.services->player_profile().player_name(), "Offline");
    EXPECT_EQ(again.services->player_profile().level(), 3);
    EXPECT_TRUE(again.services->player_profile().is_achieved(Achievements::FIRST_BATTLE_WON));
}

TEST(Services, AConnectedStoreAccountKeepsItsFilesInItsOwnFolder) {
    TempDir data;
    // Another account's choice, and one left from before any account.
    TempDir::write(data / "7" / "user_data.save", "{\"current_deck\":\"builtin:Other\"}\n");
    TempDir::write(data / "user_data.save", "{\"mine\":false}\n");
    // The three files differ, so the value read tells which folder was used: only account 42 has
    // mine set to true, and the file in the data folder itself has it false.
    TempDir::write(data / "42" / "user_data.save", "{\"mine\":true}\n");
    auto store = std::make_shared<FakeDesktopStore>();
    // The account must be set before the Game is built, because the store connects during
    // construction and decides the folder of the first file read.
    store->account = 42;
    Game game(data.path(), {"steam"}, FIXTURE, store);
    // The store connected before the first file was read.
    EXPECT_EQ(game.services->user_data().data().at("mine"), true);
    EXPECT_EQ(game.services->file_helper().get_real_path("user_data.save"), data / "42" / "user_data.save");
    game.services->start();
    // Started once, although start-up asks the platform layer again.
    EXPECT_EQ(std::count_if(store->calls.begin(), store->calls.end(),
                            [](const std::string& call) { return call.rfind("start ", 0) == 0; }),
              1);
    EXPECT_EQ(game.services->platform_manager().steam_id(), 42u);
    EXPECT_TRUE(std::filesystem::exists(data / "42" / "unlocked_characters.save"));
    EXPECT_TRUE(std::filesystem::exists(data / "42" / "player_profile.save"));
    // Nothing new may land beside the account folders, and the other account's file must stay as
    // it was, byte for byte.
    EXPECT_FALSE(std::filesystem::exists(data / "unlocked_characters.save"));
    EXPECT_EQ(TempDir::read(data / "7" / "user_data.save"), "{\"current_deck\":\"builtin:Other\"}\n");
}

TEST(Services, EveryLinkOfTheMenusOpensThroughThePlatformsLinkHook) {
    TempDir dir;
    // Declared before the services, since the hook stores the links through a reference to it. The
    // services are not started here; links work as soon as they are built.
    std::vector<std::string> opened;
    Services::Options options;
    options.data_dir = dir.path();
    options.content_dir = FIXTURE;
    options.print = [](std::string_view) {};
    options.system_locale = [] { return std::string("en_US"); };
    options.platform.hooks.open_link = [&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    engine::SceneTree tree;
    Services services(tree, std::move(options));
    // The feedback form is the server client's; it opens as the web site does.
    services.online_manager().feedback();
    services.platform_manager().open_link_in_overlay(build_settings::WEBSITE_URL);
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(build_settings::FEEDBACK_URL),
                                                std::string(build_settings::WEBSITE_URL)}));
}

TEST(Services, TheRulesAndTheCosmeticGeneratorsFollowTheSeedApartAndAreUnrepeatableWithout) {
    struct Draws {
        std::vector<uint64_t> rules;
        std::vector<uint64_t> cosmetic;
    };
    // Builds a complete set of services for one seed, takes four numbers from each generator and
    // drops the services again, so two calls share nothing but the seed.
    auto draws = [](std::optional<uint64_t> seed) {
        engine::SceneTree tree;
        Services::Options options;
        options.content_dir = FIXTURE;
        options.seed = seed;
        // Declared before the services so that the folder is removed only after they are gone.
        TempDir data;
        options.data_dir = data.path();
        Services services(tree, std::move(options));
        Draws out;
        // The rules reach theirs only through what the services hand the rules.
        engine::Random& rules = *services.menu_rules().random;
        for (int i = 0; i < 4; ++i) out.rules.push_back(rules.next());
        for (int i = 0; i < 4; ++i) out.cosmetic.push_back(services.cosmetic_random().next());
        return out;
    };
    engine::Random expected(1234);
    // Braces fix the order of evaluation from left to right, so the numbers stand in the order
    // they were drawn. The rules' generator must give exactly the stream of a plain generator with
    // this seed.
    std::vector<uint64_t> first{expected.next(), expected.next(), expected.next(), expected.next()};
    const Draws seeded = draws(1234);
    EXPECT_EQ(seeded.rules, first);
    EXPECT_EQ(draws(1234).cosmetic, seeded.cosmetic);
    EXPECT_NE(seeded.cosmetic, seeded.rules) << "a screen's draw would move the rules' stream";
    // Without a seed two sets must differ. That four wide random numbers would match by chance is
    // too unlikely to matter.
    EXPECT_NE(draws(std::nullopt).rules, draws(std::nullopt).rules);
    EXPECT_NE(draws(std::nullopt).cosmetic, draws(std::nullopt).cosmetic);
}

// Keeps the volume each player was last given, and the voices started.
struct VolumeRecorder : AudioOutput {
    std::map<Player, float> volume_db;
    std::map<VoiceId, float> voice_db;
    std::set<VoiceId> stopped;
    // Voices are numbered from 1 upwards, so an id is not used twice and a stopped one stays
    // recognisable.
    VoiceId next = 1;
    void create_player(Player, int) override {}
    void set_player_volume(Player player, float db, bool) override { volume_db[player] = db; }
    VoiceId play(Player, const std::string&, float db, float, bool) override {
        voice_db[next] = db;
        return next++;
    }
    // A recorded voice does not end by itself: it counts as playing from play() until stop(), so a
    // song in stopped was ended by the service.
    bool is_playing(VoiceId id) const override { return voice_db.contains(id) && !stopped.contains(id); }
    void set_voice_volume(VoiceId id, float db) override { voice_db[id] = db; }
    void stop(VoiceId id) override { stopped.insert(id); }
};

TEST(Services, TheSoundStartsBeforeTheSettingsAndItsFadesRunWhilePaused) {
    TempDir data;
    TempDir::write(data / "settings.config", R"({"music_volume": 0.1, "sfx_volume": 1.0, "locale": "de_DE"})");
    // Declared before the Game, which keeps a plain pointer to it.
    VolumeRecorder audio;
    Game game(data.path(), {}, FIXTURE, {}, &audio);
    game.services->start();
    // The saved volume of 0.1 is 20 * log10(0.1) = -20 dB, and 1.0 is 0 dB.
    EXPECT_NEAR(audio.volume_db[AudioOutput::Player::MUSIC], -20.0f, 1e-4);
    EXPECT_NEAR(audio.volume_db[AudioOutput::Player::SFX], 0.0f, 1e-4);
    SoundManager& sound = game.services->sound_manager();
    auto song = sound.play_music(SoundEffects::sound("music/menu.wav"));
    sound.fade_out_music();
    game.tree.set_paused(true);
    // 150 frames of 1/60 s make 2.5 s, longer than the two seconds a fade takes. If the pause held
    // the sound service back, the song would not be stopped.
    for (int i = 0; i < 150; ++i) game.tree.step(1.0 / 60.0);
    EXPECT_TRUE(audio.stopped.contains(song));
    // The fixture content ships no translations: the saved language falls back to English.
    EXPECT_EQ(game.services->settings().active_locale(), "en");
    // Falling back changes the language in use but not the saved choice, which stays for when its
    // translations are there.
    EXPECT_EQ(game.services->settings().values().locale, "de_DE");
}

TEST(Services, WithoutADisplayNoSoundPlays) {
    TempDir data;
    VolumeRecorder audio;
    Game game(data.path(), BuildFeatures{"headless"}, FIXTURE, {}, &audio);
    game.services->start();
    // An output was handed over, yet the headless start leaves it alone: no players are made and
    // no volume is set.
    EXPECT_FALSE(game.services->sound_manager().has_players());
    EXPECT_TRUE(audio.volume_db.empty());
}

}  // namespace
}  // namespace game
