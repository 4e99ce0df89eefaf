/*
 * Keeps the built-in, custom and weekly decks, the active deck and the heroes the player has
 * unlocked; custom decks and unlocks live in files, the choice of the active deck in the user
 * data. load() fills them in an order that matters: built-in decks, unlocks, custom decks, active
 * deck, each step reading what earlier ones left. Decks pass to and from JSON through deck_to_dict
 * and dict_to_deck, and a custom deck is saved under its encoded title. Saving, renaming and
 * updating write the file first and change the decks in memory only when that succeeded.
 */
#include "game/run/deck_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "game/run/game_manager.h"

namespace game {

namespace {

constexpr std::string_view LOG = "save";

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

DeckManager::DeckManager(GameManager& game, FileHelper& files, UserData& user_data, WeeklyDeckSource* weekly,
                         Translate translate)
    : _game(game), _files(files), _user_data(user_data), _weekly(weekly), _translate(std::move(translate)) {}

engine::Task<> DeckManager::start() {
    co_await _game.wait_for_data();
    load();
}

void DeckManager::load() {
    ENGINE_ASSERT(_game.is_data_loaded(), "decks are loaded after the content");
    _builtin_decks.clear();
    for (const auto& deck : _game.content().group_decks()) {
        // A copy of its own, so that building the rarity groups does not touch the shared content
        // tables.
        auto copy = std::make_shared<Deck>(*deck);
        copy->update_per_rarity();
        _builtin_decks.push_back(std::move(copy));
    }
    // The unlocks need the built-in Default deck, and the custom decks need the unlocks for their
    // validity, so this call stands between the two.
    load_character_unlocks_from_file();
    _load_custom_decks();
    _restore_active_deck();
}

void DeckManager::_load_custom_decks() {
    _custom_decks.clear();
    if (!_files.dir_exists(SAVE_PATH)) return;
    for (const auto& name : _files.get_files_in_dir(SAVE_PATH)) {
        if (!ends_with(name, DECK_EXTENSION)) continue;
        auto loaded = _files.load(std::string(SAVE_PATH) + "/" + name);
        // A file that fails to read, or holds no deck, is no deck at all.
        auto title = loaded.data.find("title");
        if (!loaded.ok() || title == loaded.data.end() || !title->is_string()) {
            engine::log::warning(LOG, "Deck file {} holds no deck; it is left out", name);
            continue;
        }
        auto deck = dict_to_deck(loaded.data);
        // The folder decides that the deck is custom, whatever is_custom and category say in the
        // file.
        deck->is_custom = true;
        deck->category = std::string(Deck::CATEGORY_CUSTOM);
        deck->update_is_valid(_character_unlocks);
        _custom_decks.push_back(std::move(deck));
    }
}

void DeckManager::_restore_active_deck() {
    _active_deck = nullptr;
    bool weekly_choice = false;
    auto stored = _user_data.data().find(CURRENT_DECK_KEY);
    if (stored != _user_data.data().end() && stored->is_string()) {
        _active_deck_is_weekly = false;
        const std::string text = stored->get<std::string>();
        std::vector<std::string> pieces;
        const size_t colon = text.find(':');
        // Only the first colon splits, so a title may hold colons of its own: "custom:A:B" gives
        // "custom" and "A:B". A text without a colon is a title alone and is looked up among the
        // custom decks first, then the built-in ones.
        if (colon == std::string::npos) {
            pieces.push_back(text);
        } else {
            pieces.push_back(text.substr(0, colon));
            pieces.push_back(text.substr(colon + 1));
        }
        std::erase_if(pieces, [](const std::string& p) { return p.empty(); });
        auto valid_custom = [&](const std::string& title) -> DeckPtr {
            for (const auto& d : _custom_decks) {
                // A custom deck that is not valid counts as not found.
                if (d->title == title && d->is_valid) return d;
            }
            return nullptr;
        };
        auto builtin = [&](const std::string& title) -> DeckPtr {
            for (const auto& d : _builtin_decks) {
                if (d->title == title) return d;
            }
            return nullptr;
        };
        if (pieces.size() == 2) {
            if (pieces[0] == "custom") {
                if (auto d = valid_custom(pieces[1])) set_active_deck(d, "custom");
            } else {
                if (auto d = builtin(pieces[1])) set_active_deck(d, "builtin");
                weekly_choice = pieces[0] == "weekly";
            }
        } else if (pieces.size() == 1) {
            if (auto d = valid_custom(pieces[0])) {
                set_active_deck(d, "custom");
            } else if (auto b = builtin(pieces[0])) {
                set_active_deck(b, "builtin");
            }
        }
    }
    // Without the full game the first built-in deck replaces whatever was restored.
    // set_active_deck also writes this choice to the user data.
    if ((!_active_deck || !_game.is_full_game()) && !_builtin_decks.empty()) {
        set_active_deck(_builtin_decks.front(), "builtin");
    }
    // Set last, because set_active_deck derives this flag from its type text and would clear it.
    if (weekly_choice) _active_deck_is_weekly = true;
}

void DeckManager::set_active_deck(DeckPtr deck, std::string_view deck_type) {
    ENGINE_ASSERT(deck != nullptr, "an active deck is a deck");
    if (!deck) return;
    _active_deck = std::move(deck);
    _active_deck_is_weekly = deck_type == "weekly";
    // Written as type, colon and title, the form _restore_active_deck splits again.
    _user_data.set_value(CURRENT_DECK_KEY, std::string(deck_type) + ":" + _active_deck->title);
    if (_active_deck->is_custom) {
        _game.game_mode = GameManager::GameMode::CUSTOM;
    } else {
        // The mode of a built-in deck follows from its title, compared without regard to case; any
        // other title leaves the mode as it was.
        const std::string title = lower(_active_deck->title);
        if (title == "weekly") _game.game_mode = GameManager::GameMode::WEEKLY;
        if (title == "default") _game.game_mode = GameManager::GameMode::DEFAULT;
    }
    active_deck_changed.emit();
}

void DeckManager::set_edit_deck(DeckPtr deck) {
    _edit_deck = std::move(deck);
    edit_deck_changed.emit(_edit_deck);
}

// Encodes three bytes into four characters, with - and _ where plain base64 has + and /, because a
// slash would break the file name. "Hi" is 0x48 0x69, its bits fall into 18, 6 and 36, and the
// result is "SGk=".
std::string DeckManager::utf8_to_base64(std::string_view text) {
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t n = std::min<size_t>(3, text.size() - i);
        uint32_t bits = 0;
        for (size_t k = 0; k < 3; ++k) {
            bits <<= 8;
            if (k < n) bits |= static_cast<unsigned char>(text[i + k]);
        }
        for (size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 characters and the rest is padding; missing bytes were shifted in
            // as zeros above.
            out += k <= n ? ALPHABET[(bits >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

std::optional<std::string> DeckManager::deck_file_path(std::string_view title) {
    std::string name = utf8_to_base64(title) + std::string(DECK_EXTENSION);
    // The limit is on bytes with the extension included, and encoding adds a third: a title of 30
    // bytes takes 40 characters before the extension.
    if (name.size() > MAX_FILE_NAME_BYTES) return std::nullopt;
    return std::string(SAVE_PATH) + "/" + name;
}

std::optional<std::string> DeckManager::bare_title_file_path(std::string_view title) {
    // The title goes into the path as it is, so a title with a separator, ".." or a NUL byte has
    // no such file. The length 3 is given because a plain C string would end at the NUL and leave
    // it out of the set.
    if (title.empty() || title == "." || title.find("..") != std::string_view::npos ||
        title.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    if (title.size() + DECK_EXTENSION.size() > MAX_FILE_NAME_BYTES) return std::nullopt;
    return std::string(SAVE_PATH) + "/" + std::string(title) + std::string(DECK_EXTENSION);
}

bool DeckManager::_write_deck(const Deck& deck, const std::string& path) {
    if (!_files.dir_exists(SAVE_PATH) && !_files.create_dir(SAVE_PATH)) {
        engine::log::error(LOG, "Couldn't create the folder {}", SAVE_PATH);
        return false;
    }
    return _files.save(path, deck_to_dict(deck));
}

bool DeckManager::save_custom_deck(const DeckPtr& deck) {
    ENGINE_ASSERT(deck && deck->is_custom, "only custom decks are saved");
    if (!deck) return false;
    auto path = deck_file_path(deck->title);
    if (!path) {
        engine::log::error(LOG, "Couldn't save a deck: its title is too long for a file name");
        return false;
    }
    if (!_write_deck(*deck, *path)) return false;
    if (std::find(_custom_decks.begin(), _custom_decks.end(), deck) == _custom_decks.end()) {
        auto same = std::find_if(_custom_decks.begin(), _custom_decks.end(),
                                 [&](const DeckPtr& d) { return d->title == deck->title; });
        // Decks of one title share one file, so the new deck takes the place of the old one in the
        // list too.
        if (same != _custom_decks.end()) {
            *same = deck;
        } else {
            _custom_decks.push_back(deck);
        }
    }
    return true;
}

void DeckManager::_remove_files_of(std::string_view title, const std::string& keep) {
    for (auto path : {deck_file_path(title), bare_title_file_path(title)}) {
        // The old title's bare name can equal the file just written: renaming "SGk=" to "Hi" gives
        // the same path twice, and without keep the new file would be deleted.
        if (path && *path != keep && _files.exists(*path)) _files.delete_file(*path);
    }
}

bool DeckManager::rename_custom_deck(const DeckPtr& deck, std::string_view new_title) {
    ENGINE_ASSERT(deck && deck->is_custom, "only custom decks are renamed");
    if (!deck) return false;
    // Works on a copy: the caller's deck gets its new title only once the file is written.
    Deck renamed = *deck;
    renamed.title = std::string(new_title);
    return update_custom_deck(deck, renamed);
}

bool DeckManager::update_custom_deck(const DeckPtr& deck, const Deck& updated) {
    ENGINE_ASSERT(deck && updated.is_custom, "only custom decks are saved");
    if (!deck) return false;
    auto path = deck_file_path(updated.title);
    if (!path) {
        engine::log::error(LOG, "Couldn't save a deck: its title is too long for a file name");
        return false;
    }
    if (!_write_deck(updated, *path)) return false;
    // Taken before the assignment, which overwrites the title. The deck object is changed in
    // place, so everyone holding the pointer sees the update, and the old files go only after the
    // new one is written.
    const std::string old_title = deck->title;
    *deck = updated;
    if (old_title != updated.title) _remove_files_of(old_title, *path);
    if (std::find(_custom_decks.begin(), _custom_decks.end(), deck) == _custom_decks.end()) {
        _custom_decks.push_back(deck);
    }
    return true;
}

void DeckManager::delete_deck(const DeckPtr& deck) {
    if (!deck) return;
    // The encoded file when there is one, else the older bare-title file.
    auto encoded = deck_file_path(deck->title);
    if (encoded && _files.exists(*encoded)) {
        _files.delete_file(*encoded);
    } else if (auto bare = bare_title_file_path(deck->title); bare && _files.exists(*bare)) {
        _files.delete_file(*bare);
    }
    std::erase(_custom_decks, deck);
}

engine::Task<DeckManager::DeckPtr> DeckManager::load_weekly() {
    if (!_weekly) co_return nullptr;
    nlohmann::json answer = co_await _weekly->get_current_weekly_deck();
    // Cleared once the answer is in, so each early return below leaves no weekly deck rather than
    // an outdated one.
    _weekly_deck = nullptr;
    if (!answer.is_object() || answer.empty()) co_return nullptr;
    const auto week = engine::json_fields::integer_at(answer, "week", 1);
    if (!week) {
        engine::log::warning(LOG, "Weekly deck without a valid week");
        co_return nullptr;
    }
    // The deck comes as a text that holds JSON itself, hence the second parse.
    auto parsed = engine::json_text::parse(engine::json_fields::text_at(answer, "deck").value_or(""));
    const nlohmann::json dict = parsed.ok() ? std::move(*parsed.value) : nlohmann::json();
    if (!dict.is_object()) {
        engine::log::warning(LOG, "Weekly deck is not a deck dictionary");
        co_return nullptr;
    }
    auto deck = dict_to_deck(dict);
    deck->is_custom = false;
    deck->update_is_valid({});
    if (!deck->is_valid) {
        engine::log::warning(LOG, "Weekly deck is not complete");
        co_return nullptr;
    }
    const std::string number = std::to_string(*week);
    std::string title = _translate ? _translate("Weekly #{week}") : std::string("Weekly #{week}");
    if (title.empty()) title = "Weekly #{week}";
    // The number goes in after translating, so the translation key is the same each week: week 7
    // gives "Weekly #7". A translation without the placeholder is used as it stands. The 6 is the
    // length of "{week}".
    if (auto at = title.find("{week}"); at != std::string::npos) title.replace(at, 6, number);
    deck->title = std::move(title);
    std::string category(Deck::CATEGORY_WEEKLY_X);
    // CATEGORY_WEEKLY_X must contain "{x}": replace throws std::out_of_range when find returns
    // npos.
    category.replace(category.find("{x}"), 3, number);
    deck->category = std::move(category);
    _weekly_deck = deck;
    co_return deck;
}

DeckManager::DeckPtr DeckManager::dict_to_deck(const GameManager& game, const nlohmann::json& dict) {
    auto deck = std::make_shared<Deck>();
    // The result is never null; input that is no object gives an empty deck.
    if (!dict.is_object()) return deck;
    namespace fields = engine::json_fields;
    const int64_t type = fields::integer_at(dict, "type").value_or(CharacterData::INVALID);
    deck->type =
        type >= 0 && type < CharacterData::TYPE_COUNT ? static_cast<CharacterData::Type>(type) : CharacterData::INVALID;
    deck->title = fields::text_at(dict, "title").value_or("");
    deck->is_custom = fields::boolean_at(dict, "is_custom").value_or(false);
    deck->category = fields::text_at(dict, "category").value_or(std::string(Deck::CATEGORY_CUSTOM));
    auto list = dict.find("characters");
    if (list != dict.end() && list->is_array()) {
        for (const auto& entry : *list) {
            const auto type_of_entry = fields::integer(entry);
            if (!type_of_entry) {
                engine::log::warning(LOG, "Couldn't find character for type {}", entry.dump());
                continue;
            }
            const int64_t wanted = *type_of_entry;
            std::shared_ptr<const CharacterData> found;
            int matches = 0;
            for (const auto& c : game.content().all_characters()) {
                if (c->type == wanted) {
                    found = c;
                    ++matches;
                }
            }
            // Exactly one definition must match; a type that none or several have is left out with
            // a warning, whereas get_character_data would give the first hero.
            if (matches == 1) {
                deck->characters.push_back(found);
            } else {
                engine::log::warning(LOG, "Couldn't find character for type {}", wanted);
            }
        }
    }
    deck->update_per_rarity();
    return deck;
}

nlohmann::ordered_json DeckManager::deck_to_dict(const Deck& deck) {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    // Heroes are written by type number, which dict_to_deck looks up again, and ordered_json keeps
    // the fields in the order set here.
    dict["type"] = static_cast<int>(deck.type);
    dict["title"] = deck.title;
    auto characters = nlohmann::ordered_json::array();
    for (const auto& c : deck.characters) {
        if (c) characters.push_back(static_cast<int>(c->type));
    }
    dict["characters"] = std::move(characters);
    dict["is_custom"] = deck.is_custom;
    dict["category"] = deck.category;
    return dict;
}

void DeckManager::load_character_unlocks_from_file() {
    auto loaded = _files.load(CHARACTER_UNLOCKS_SAVE_PATH);
    nlohmann::json stored = nlohmann::json::object();
    for (auto it = loaded.data.begin(); it != loaded.data.end(); ++it) stored[it.key()] = it.value();
    bool should_save = !loaded.ok() || stored.empty();
    for (const auto& deck : _builtin_decks) {
        // The heroes of the Default deck count as unlocked whatever the file says. This alone does
        // not cause a save.
        if (deck->title != "Default") continue;
        for (const auto& c : deck->characters) {
            if (c) stored[std::string(c->get_type_name())] = true;
        }
        break;
    }
    _character_unlocks.clear();
    // Built from the content, not the file: a hero new to the content starts locked, and stored
    // names without a hero drop out at the next save.
    for (const auto& c : _game.content().all_characters()) {
        const std::string name(c->get_type_name());
        auto it = stored.find(name);
        if (it == stored.end()) {
            _character_unlocks[name] = false;
        } else if (it->is_boolean()) {
            _character_unlocks[name] = it->get<bool>();
        } else {
            // Older files held texts; anything else is not trusted to unlock.
            _character_unlocks[name] = it->is_string() && it->get<std::string>() == "true";
            should_save = true;
        }
    }
    // With no heroes loaded there is nothing to write, and saving would fail its assertion.
    if (should_save && !_character_unlocks.empty()) save_character_unlocks_to_file();
}

bool DeckManager::save_character_unlocks_to_file() {
    ENGINE_ASSERT(!_character_unlocks.empty(), "the unlocks are never saved empty");
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    for (const auto& [name, unlocked] : _character_unlocks) dict[name] = unlocked;
    return _files.save(CHARACTER_UNLOCKS_SAVE_PATH, dict);
}

bool DeckManager::is_character_unlocked(int type) const {
    auto it = _character_unlocks.find(CharacterData::type_name(type));
    // A type without an entry counts as locked.
    return it != _character_unlocks.end() && it->second;
}

void DeckManager::unlock_character(int type) {
    const std::string_view name = CharacterData::type_name(type);
    if (name.empty()) return;
    _character_unlocks[std::string(name)] = true;
    save_character_unlocks_to_file();
}

}  // namespace game
