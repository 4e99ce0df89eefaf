// The deck menu's New deck, Edit, Copy and Delete and the deck editor, in the
// shipped game started through GameApp and played only by input events at
// screen positions, once by mouse and once by controller. After each step the
// deck files and the unlocks file are read back as the game stored them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/media/golden.h"
#include "engine/media/ui/line_edit.h"
#include "game/data/deck.h"
#include "game/menus/deck_creation_view.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/tutorial_views.h"
#include "game/online/achievements.h"
#include "game/run/deck_manager.h"
#include "game/run/settings.h"
#include "support/build_paths.h"
#include "support/hands.h"
#include "support/read_only_folder.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/top_check.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::find_below;
using test_support::Hands;
using test_support::ShippedGame;

// A named node below `node` (to aim at it).
engine::Node* find_named(engine::Node& node, std::string_view name) {
    if (node.name() == name) return &node;
    for (size_t i = 0; i < node.child_count(); ++i) {
        if (engine::Node* found = find_named(*node.child(i), name)) return found;
    }
    return nullptr;
}

// The button captioned `text` below `node`.
engine::Button* button_captioned(engine::Node& node, std::string_view text) {
    if (auto* button = dynamic_cast<engine::Button*>(&node); button && button->text() == text) return button;
    for (size_t i = 0; i < node.child_count(); ++i) {
        if (engine::Button* found = button_captioned(*node.child(i), text)) return found;
    }
    return nullptr;
}

class DeckEditor : public ::testing::TestWithParam<test_support::Way> {
protected:
    void SetUp() override {
        // The game's content with a "Default" deck of ten heroes of each rarity, so that the others
        // start locked.
        fs::copy(fs::path(test_support::SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        std::map<std::string, std::string> rarity_of;
        for (const auto& file : fs::directory_iterator(content / "characters")) {
            std::ifstream in(file.path());
            const nlohmann::json hero = nlohmann::json::parse(in);
            rarity_of[hero.at("type").get<std::string>()] = hero.at("rarity").get<std::string>();
        }
        const fs::path default_deck = content / "decks" / "default.json";
        nlohmann::ordered_json deck = nlohmann::ordered_json::parse(std::ifstream(default_deck));
        std::map<std::string, int> taken;
        nlohmann::ordered_json ten = nlohmann::ordered_json::array();
        for (const auto& type : deck.at("characters")) {
            if (taken[rarity_of.at(type.get<std::string>())]++ < Deck::CHARACTERS_PER_RARITY) ten.push_back(type);
        }
        ASSERT_EQ(ten.size(), size_t(Rarity::COUNT * Deck::CHARACTERS_PER_RARITY));
        deck["characters"] = ten;
        std::ofstream(default_deck) << deck.dump(2);

        // A player who named themselves and reached the level of custom decks, with two keys.
        ShippedGame first(dir.path(), ShippedGame::SEED, content, as_player);
        ASSERT_TRUE(first.context && first.renderer);
        first.services->settings().set_name_override("Ada");
        first.services->settings().save_to_file();
        PlayerProfile& profile = first.services->player_profile();
        profile.set_level(PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL);
        profile.level_before_run = PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL;
        profile.set_unlocks(2);
        ASSERT_TRUE(profile.save_to_file());
    }

    // The deck menu over the main menu, entered.
    DeckMenuView* open_deck_menu(ShippedGame& g, Hands& hands) {
        EXPECT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
        MainMenuScene* menu = g.scene<MainMenuScene>();
        if (!menu) return nullptr;
        g.frames(60);
        hands.press(g, *menu->button(MainMenu::Button::PLAY));
        EXPECT_TRUE(g.until([&] { return menu->deck_menu() != nullptr; }, 60));
        g.frames(90);
        // The first visit since custom decks were unlocked explains the choice of deck, once.
        if (TutorialPreviewView* preview = g.shown<TutorialPreviewView>(); preview && !deck_preview_seen) {
            deck_preview_seen = true;
            EXPECT_EQ(preview->rules().record().name, "deck_selection");
            g.look();
            EXPECT_UNCOVERED(g, preview->panel());
            hands.press(g, *preview->close_button());
            EXPECT_TRUE(g.until([&] { return g.shown<TutorialPreviewView>() == nullptr; }, 30));
        }
        EXPECT_EQ(g.shown<TutorialPreviewView>(), nullptr);
        return menu->deck_menu();
    }
    DeckCreationView* open_editor(ShippedGame& g, Hands& hands, DeckMenuView& menu, engine::Control& button) {
        hands.press(g, button);
        EXPECT_TRUE(g.until([&] { return menu.deck_editor() != nullptr; }, 30));
        g.frames(40);
        return menu.deck_editor();
    }
    void save(ShippedGame& g, Hands& hands, DeckMenuView& menu) {
        DeckCreationView* editor = menu.deck_editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(editor->save_button()->disabled());
        hands.press(g, *editor->save_button());
        EXPECT_TRUE(g.until([&] { return menu.deck_editor() == nullptr; }, 30));
        g.frames(5);
    }
    // The deck files as stored: title to hero types.
    std::map<std::string, std::vector<int>> deck_files(ShippedGame& g) {
        std::map<std::string, std::vector<int>> decks;
        FileHelper& files = g.services->file_helper();
        for (const auto& name : files.get_files_in_dir(DeckManager::SAVE_PATH)) {
            auto loaded = files.load(std::string(DeckManager::SAVE_PATH) + "/" + name);
            EXPECT_TRUE(loaded.ok()) << name;
            const std::string title = loaded.data.value("title", "");
            EXPECT_EQ(name, DeckManager::utf8_to_base64(title) + ".deck");
            decks[title] = loaded.data.value("characters", std::vector<int>{});
        }
        return decks;
    }
    bool unlocked_on_disk(ShippedGame& g, const CharacterData& hero) {
        auto loaded = g.services->file_helper().load(DeckManager::CHARACTER_UNLOCKS_SAVE_PATH);
        return loaded.ok() && loaded.data.value(std::string(hero.get_type_name()), false);
    }
    // The tile controls of the custom deck titled `title`.
    const DeckMenuView::TileControls* tile_of(DeckMenuView& menu, const std::string& title) {
        const auto& defaults = menu.rules().default_entries();
        const auto& customs = menu.rules().custom_entries();
        for (size_t i = 0; i < customs.size(); ++i) {
            if (customs[i].title == title) return &menu.tile_controls()[defaults.size() + i];
        }
        return nullptr;
    }

    test_support::TempDir dir;
    bool deck_preview_seen = false;
    test_support::TempDir content_dir;
    const fs::path content = content_dir.path() / "content";
    // The player's build in every configuration: a debug build adds the makers' weekly-deck tool to the menu.
    static void as_player(Services::Options& options) { options.debug_build = false; }
};

TEST_P(DeckEditor, CreateEditCopyRandomiseUnlockAndDeleteDecks) {
    ShippedGame g(dir.path(), ShippedGame::SEED, content, as_player);
    ASSERT_TRUE(g.context && g.renderer);
    const std::unique_ptr<Hands> hands = GetParam().hands();
    DeckMenuView* menu = open_deck_menu(g, *hands);
    ASSERT_NE(menu, nullptr);
    DeckManager& decks = g.services->deck_manager();
    PlayerProfile& profile = g.services->player_profile();
    ASSERT_FALSE(menu->button(DeckMenu::Button::NEW_DECK)->disabled());

    // A new deck: ten random heroes of each rarity, one more hero unlocked with a key, saved.
    DeckCreationView* editor = open_editor(g, *hands, *menu, *menu->button(DeckMenu::Button::NEW_DECK));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rules().state(), DeckCreation::State::CREATE);
    EXPECT_EQ(editor->title_field()->text(), "Deck 1");
    EXPECT_TRUE(editor->save_button()->disabled());
    EXPECT_EQ(editor->keys_label()->text(), "2");
    hands->press(g, *editor->random_button());
    for (int r = 0; r < Rarity::COUNT; ++r) {
        EXPECT_EQ(editor->rules().count(Rarity::Value(r)), 10);
        EXPECT_EQ(editor->count_label(Rarity::Value(r))->text(), "(10/10)");
    }
    std::shared_ptr<const CharacterData> locked;
    for (const auto& hero : g.game().content().all_characters()) {
        if (!decks.is_character_unlocked(hero->type)) {
            locked = hero;
            break;
        }
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(editor->hero_button(locked->type)->disabled());
    hands->press(g, *editor->unlock_button(locked->type));
    EXPECT_TRUE(decks.is_character_unlocked(locked->type));
    EXPECT_TRUE(unlocked_on_disk(g, *locked));
    EXPECT_EQ(profile.unlocks(), 1);
    EXPECT_EQ(editor->keys_label()->text(), "1");
    EXPECT_FALSE(editor->unlock_button(locked->type)->visible());
    EXPECT_FALSE(profile.is_achieved(Achievements::UNLOCK_ALL_HEROES));
    // Its rarity is full: the freshly unlocked hero waits until one of that rarity is dropped.
    EXPECT_TRUE(editor->hero_button(locked->type)->disabled());
    const auto dropped = editor->rules().per_rarity().at(locked->rarity).front();
    hands->press(g, *editor->hero_button(dropped->type));
    EXPECT_FALSE(editor->rules().is_selected(*dropped));
    EXPECT_EQ(editor->count_label(locked->rarity)->text(), "(9/10)");
    EXPECT_TRUE(editor->save_button()->disabled());
    hands->press(g, *editor->hero_button(locked->type));
    EXPECT_TRUE(editor->rules().is_selected(*locked));
    save(g, *hands, *menu);
    auto stored = deck_files(g);
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored.count("Deck 1"));
    EXPECT_EQ(stored["Deck 1"].size(), 50u);
    EXPECT_EQ(std::count(stored["Deck 1"].begin(), stored["Deck 1"].end(), int(locked->type)), 1);
    EXPECT_EQ(std::count(stored["Deck 1"].begin(), stored["Deck 1"].end(), int(dropped->type)), 0);
    ASSERT_EQ(menu->rules().custom_entries().size(), 1u);
    EXPECT_EQ(decks.active_deck(), decks.custom_decks().front());

    // The deck's tooltip from its tile.
    const DeckMenuView::TileControls* tile = tile_of(*menu, "Deck 1");
    ASSERT_TRUE(tile && tile->contents && tile->edit && tile->duplicate && tile->remove);
    hands->point_at(g, *tile->contents);
    EXPECT_TRUE(g.until([&] { return g.services->tooltip_manager().has_tooltip_from_source(tile->contents); }, 60));
    if (hands->is_mouse()) {
        g.frames(30);
        EXPECT_TRUE(engine::testing::matches_golden(g.look(), "deck_tooltip"));
    }

    // Edited: renamed and one hero swapped; the new file replaces the old.
    editor = open_editor(g, *hands, *menu, *tile->edit);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rules().state(), DeckCreation::State::EDIT);
    if (hands->is_mouse()) {
        g.frames(30);
        EXPECT_TRUE(engine::testing::matches_golden(g.look(), "deck_editor"));
        // What takes a click is what is drawn there, the hero buttons cut off by the list's edge included.
        test_support::TopCheck check(g.tree.root(), g.loop().canvas(), *g.renderer, g.app->gui(),
                                     [&g](const engine::InputEvent& event) {
                                         g.loop().input().handle(event);
                                         g.loop().canvas().dispatch(g.tree.root(), event);
                                     });
        EXPECT_TRUE(check.buttons_reach_what_is_seen());
        EXPECT_TRUE(check.nothing_covers(*editor->save_button()));
    }
    // A new icon from the icon list.
    hands->press(g, *editor->icon_button());
    ASSERT_TRUE(g.until([&] { return editor->icon_list() != nullptr; }, 30));
    g.frames(40);
    const auto& heroes = g.game().content().all_characters();
    const CharacterData::Type icon = heroes[heroes.size() / 2]->type;
    ASSERT_NE(editor->icon_choice(icon), nullptr);
    hands->press(g, *editor->icon_choice(icon));
    EXPECT_EQ(editor->icon_list(), nullptr);
    EXPECT_EQ(editor->rules().char_type(), icon);
    hands->type_into(g, *editor->title_field(), " x");
    EXPECT_EQ(editor->rules().title(), "Deck 1 x");
    save(g, *hands, *menu);
    stored = deck_files(g);
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored.count("Deck 1 x")) << "renamed; the old file is gone";
    EXPECT_EQ(decks.custom_decks().front()->type, icon);

    // Copied from the first built-in deck: its title is taken until the player changes it.
    tile = nullptr;
    editor = open_editor(g, *hands, *menu, *menu->tile_controls().front().duplicate);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rules().state(), DeckCreation::State::DUPLICATE);
    EXPECT_TRUE(editor->name_used_label()->visible());
    EXPECT_TRUE(editor->save_button()->disabled());
    hands->type_into(g, *editor->title_field(), " copy");
    EXPECT_FALSE(editor->name_used_label()->visible());
    save(g, *hands, *menu);
    stored = deck_files(g);
    EXPECT_EQ(stored.size(), 2u);
    ASSERT_TRUE(stored.count("Default copy"));
    EXPECT_EQ(stored["Default copy"].size(), decks.builtin_decks().front()->characters.size());
    EXPECT_FALSE(decks.builtin_decks().front()->is_custom);

    // A folder that refuses the write keeps the old deck and the editor open; Cancel then leaves all as it was.
    tile = tile_of(*menu, "Deck 1 x");
    ASSERT_NE(tile, nullptr);
    editor = open_editor(g, *hands, *menu, *tile->edit);
    ASSERT_NE(editor, nullptr);
    hands->type_into(g, *editor->title_field(), "y");
    {
        test_support::ReadOnlyFolder folder(g.services->file_helper().get_real_path(DeckManager::SAVE_PATH));
        ASSERT_TRUE(folder.refuses());
        hands->press(g, *editor->save_button());
        g.frames(5);
        EXPECT_EQ(menu->deck_editor(), editor) << "still open";
        EXPECT_FALSE(editor->failure_label()->text().empty());
    }
    EXPECT_TRUE(deck_files(g).count("Deck 1 x"));
    hands->press(g, *editor->cancel_button());
    EXPECT_TRUE(g.until([&] { return menu->deck_editor() == nullptr; }, 30));
    g.frames(5);
    stored = deck_files(g);
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored.count("Deck 1 x"));
    EXPECT_EQ(decks.custom_decks().front()->title, "Deck 1 x");

    // Deleted through the confirmation.
    tile = tile_of(*menu, "Default copy");
    ASSERT_NE(tile, nullptr);
    hands->press(g, *tile->remove);
    engine::Node* confirmation = nullptr;
    ASSERT_TRUE(g.until([&] { return (confirmation = find_named(g.tree.root(), "delete_deck_confirmation")); }, 30));
    g.frames(30);
    engine::Button* remove = button_captioned(*confirmation, "Delete");
    ASSERT_NE(remove, nullptr);
    hands->press(g, *remove);
    g.frames(5);
    stored = deck_files(g);
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored.count("Default copy"));
    EXPECT_EQ(menu->rules().custom_entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, DeckEditor, test_support::both_ways(), test_support::way_name);

}  // namespace
}  // namespace game
