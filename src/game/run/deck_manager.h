#pragma once
// Every deck the player can play with: the built-in decks from content, the
// player's own decks (one file each in "decks"), and the weekly deck from the
// server. Knows the active deck (remembered in the user data) and which heroes
// the player has unlocked for custom decks.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/data/deck.h"
#include "game/run/file_helper.h"
#include "game/run/user_data.h"
#include "game/run/weekly_deck_source.h"

namespace game {

class GameManager;

class DeckManager {
public:
    static constexpr std::string_view SAVE_PATH = "decks";
    static constexpr std::string_view CURRENT_DECK_KEY = "current_deck";
    static constexpr std::string_view CHARACTER_UNLOCKS_SAVE_PATH = "unlocked_characters.save";
    static constexpr std::string_view DECK_EXTENSION = ".deck";
    // Longest file name most file systems take.
    static constexpr size_t MAX_FILE_NAME_BYTES = 255;

    using DeckPtr = std::shared_ptr<Deck>;
    using Translate = std::function<std::string(std::string_view)>;

    // `weekly` may be null (no server client); `translate` defaults to none.
    DeckManager(GameManager& game, FileHelper& files, UserData& user_data, WeeklyDeckSource* weekly = nullptr,
                Translate translate = {});
    DeckManager(const DeckManager&) = delete;
    DeckManager& operator=(const DeckManager&) = delete;

    // Waits for the content, then loads decks, unlocks and the active choice.
    engine::Task<> start();
    // The same at once; the content must be loaded.
    void load();

    const std::vector<DeckPtr>& builtin_decks() const { return _builtin_decks; }
    const std::vector<DeckPtr>& custom_decks() const { return _custom_decks; }
    const DeckPtr& weekly_deck() const { return _weekly_deck; }
    // Never null once loaded.
    const DeckPtr& active_deck() const { return _active_deck; }
    bool active_deck_is_weekly() const { return _active_deck_is_weekly; }
    const DeckPtr& edit_deck() const { return _edit_deck; }
    const Deck::UnlockTable& character_unlocks() const { return _character_unlocks; }

    // Makes the deck active and remembers it; deck_type is "custom", "builtin" or "weekly".
    void set_active_deck(DeckPtr deck, std::string_view deck_type);
    void set_edit_deck(DeckPtr deck);
    // Writes the deck's file and enters it in custom_decks. False (nothing
    // changed) when its title gives no safe file name or the write failed.
    bool save_custom_deck(const DeckPtr& deck);
    // Writes the deck under its new title first; only once that worked are
    // the old files removed and the title changed. False leaves all as it was.
    bool rename_custom_deck(const DeckPtr& deck, std::string_view new_title);
    // The same for every field: writes `updated` first, then the deck becomes it (the same
    // object, so whoever holds it sees the change) and a former title's files go.
    bool update_custom_deck(const DeckPtr& deck, const Deck& updated);
    // Removes the deck's file(s) and the deck from custom_decks.
    void delete_deck(const DeckPtr& deck);
    // Suspends until the server answers; the validated weekly deck or null.
    engine::Task<DeckPtr> load_weekly();

    DeckPtr dict_to_deck(const nlohmann::json& dict) const { return dict_to_deck(_game, dict); }
    // The deck of a dictionary with heroes from the content; unknown types are skipped.
    static DeckPtr dict_to_deck(const GameManager& game, const nlohmann::json& dict);
    static nlohmann::ordered_json deck_to_dict(const Deck& deck);
    // The title's UTF-8 bytes in Base64 with "-" and "_" for "+" and "/", padding kept.
    static std::string utf8_to_base64(std::string_view text);
    // "decks/<base64>.deck", or none when that name would be too long.
    static std::optional<std::string> deck_file_path(std::string_view title);
    // "decks/<title>.deck" of older saves, only for a title that is a plain file name.
    static std::optional<std::string> bare_title_file_path(std::string_view title);

    void load_character_unlocks_from_file();
    bool save_character_unlocks_to_file();
    bool is_character_unlocked(int type) const;
    // Unlocks the hero and saves the unlocks at once.
    void unlock_character(int type);

    engine::Signal<> active_deck_changed;
    engine::Signal<const DeckPtr&> edit_deck_changed;

private:
    void _load_custom_decks();
    void _restore_active_deck();
    bool _write_deck(const Deck& deck, const std::string& path);
    void _remove_files_of(std::string_view title, const std::string& keep = {});

    GameManager& _game;
    FileHelper& _files;
    UserData& _user_data;
    WeeklyDeckSource* _weekly;
    Translate _translate;

    std::vector<DeckPtr> _builtin_decks;
    std::vector<DeckPtr> _custom_decks;
    DeckPtr _weekly_deck;
    DeckPtr _active_deck;
    bool _active_deck_is_weekly = false;
    DeckPtr _edit_deck;
    Deck::UnlockTable _character_unlocks;
};

}  // namespace game
