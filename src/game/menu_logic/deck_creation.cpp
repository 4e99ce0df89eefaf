#include "game/menu_logic/deck_creation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/online/achievements.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"

namespace game {

namespace {

constexpr std::string_view LOG = "menus";

}  // namespace

DeckCreation::DeckCreation(const MenuContext& context, Presenter& presenter)
    : _context(context), _presenter(presenter), _random(context.random) {
    if (!_random) _random = &_own_random.emplace(engine::Random::from_entropy());
    _rebuild_per_rarity();
}

void DeckCreation::open(State state) {
    _state = state;
    _closed = false;
    _deck = state == State::CREATE || !_context.decks ? nullptr : _context.decks->edit_deck();
    _selected_chars.clear();
    _initial_deck_name.clear();
    if (_deck) {
        _title = _deck->title;
        _initial_deck_name = _deck->title;
        _char_type = _deck->type;
        for (const Hero& hero : _deck->characters) {
            // A deck file may name a hero twice; it counts once.
            if (hero && !is_selected(*hero)) _selected_chars.push_back(hero);
        }
    } else {
        const size_t custom = _context.decks ? _context.decks->custom_decks().size() : 0;
        _title = _context.translate("Deck") + " " + std::to_string(custom + 1);
        const auto& heroes = _context.game.content().all_characters();
        _char_type = heroes.empty() ? CharacterData::INVALID : _random->pick(heroes)->type;
    }
    _rebuild_per_rarity();
    _presenter.refresh();
}

DeckCreation::Hero DeckCreation::icon_hero() const {
    for (const auto& hero : _context.game.content().all_characters()) {
        if (hero->type == _char_type) return hero;
    }
    return nullptr;
}

const std::vector<DeckCreation::Hero>& DeckCreation::heroes_of(Rarity::Value rarity) const {
    static const std::vector<Hero> NONE;
    const auto& all = _context.game.content().all_characters_per_rarity();
    auto it = all.find(rarity);
    return it == all.end() ? NONE : it->second;
}

int DeckCreation::count(Rarity::Value rarity) const {
    auto it = _per_rarity.find(rarity);
    return it == _per_rarity.end() ? 0 : static_cast<int>(it->second.size());
}

bool DeckCreation::is_selected(const CharacterData& hero) const {
    return std::any_of(_selected_chars.begin(), _selected_chars.end(),
                       [&](const Hero& h) { return h->type == hero.type; });
}

bool DeckCreation::is_locked(const CharacterData& hero) const {
    return !_context.decks || !_context.decks->is_character_unlocked(hero.type);
}

bool DeckCreation::is_enabled(const CharacterData& hero) const {
    if (count(hero.rarity) >= get_characters_per_rarity()) return is_selected(hero);
    return !is_locked(hero);
}

int DeckCreation::keys() const {
    return _context.profile ? _context.profile->unlocks() : 0;
}

DeckManager::DeckPtr DeckCreation::_edited_in_list() const {
    return _state == State::EDIT ? _deck : nullptr;
}

bool DeckCreation::title_valid() const {
    if (_title.empty()) return false;
    if (!_context.decks) return true;
    const DeckManager& decks = *_context.decks;
    const DeckManager::DeckPtr edited = _edited_in_list();
    for (const auto& deck : decks.custom_decks()) {
        if (deck != edited && deck->title == _title) return false;
    }
    for (const auto& deck : decks.builtin_decks()) {
        if (deck != edited && deck->title == _title) return false;
    }
    return !(decks.weekly_deck() && decks.weekly_deck()->title == _title);
}

bool DeckCreation::incomplete() const {
    for (int r = 0; r < Rarity::COUNT; ++r) {
        if (!rarity_complete(static_cast<Rarity::Value>(r))) return true;
    }
    return false;
}

void DeckCreation::set_title(std::string title) {
    if (title == _title) return;
    _title = std::move(title);
    _presenter.refresh();
}

void DeckCreation::set_icon(CharacterData::Type type) {
    if (!_context.game.content().get_character_data(type)) return;
    _char_type = type;
    _presenter.refresh();
}

void DeckCreation::_rebuild_per_rarity() {
    _per_rarity = Deck::generate_per_rarity(_selected_chars);
}

bool DeckCreation::toggle(const Hero& hero, bool on) {
    if (!hero || _closed) return false;
    if (on == is_selected(*hero)) return false;
    if (on) {
        if (is_locked(*hero)) {
            unlock(hero);
            return false;
        }
        if (count(hero->rarity) >= get_characters_per_rarity()) return false;
        _selected_chars.push_back(hero);
    } else {
        std::erase_if(_selected_chars, [&](const Hero& h) { return h->type == hero->type; });
    }
    _rebuild_per_rarity();
    _presenter.refresh();
    return true;
}

bool DeckCreation::unlock(const Hero& hero) {
    if (!hero || _closed || !_context.profile || !_context.decks) return false;
    if (!is_locked(*hero) || keys() <= 0) return false;
    PlayerProfile& profile = *_context.profile;
    DeckManager& decks = *_context.decks;
    profile.set_unlocks(profile.unlocks() - 1);
    profile.save_to_file();
    decks.unlock_character(hero->type);
    _presenter.show_key_spent(*hero);
    const auto& table = decks.character_unlocks();
    const bool all = std::all_of(table.begin(), table.end(), [](const auto& entry) { return entry.second; });
    if (all && _context.platform) _context.platform->set_achievement(Achievements::UNLOCK_ALL_HEROES);
    _presenter.refresh();
    return true;
}

void DeckCreation::randomise() {
    if (_closed) return;
    _selected_chars.clear();
    for (int r = 0; r < Rarity::COUNT; ++r) {
        const std::vector<Hero>& heroes = heroes_of(static_cast<Rarity::Value>(r));
        const auto unlocked =
            std::count_if(heroes.begin(), heroes.end(), [&](const Hero& h) { return !is_locked(*h); });
        // Content always unlocks ten of each; fewer would never end the draw.
        const int wanted = static_cast<int>(std::min<std::ptrdiff_t>(unlocked, get_characters_per_rarity()));
        int chosen = 0;
        while (chosen < wanted) {
            const Hero& hero = _random->pick(heroes);
            if (is_locked(*hero) || is_selected(*hero)) continue;
            _selected_chars.push_back(hero);
            ++chosen;
        }
    }
    _rebuild_per_rarity();
    _presenter.refresh();
}

bool DeckCreation::save() {
    if (_closed || !can_save() || !_context.decks) return false;
    DeckManager& decks = *_context.decks;
    Deck built = _deck ? *_deck : Deck();
    built.is_custom = true;
    built.category = std::string(Deck::CATEGORY_CUSTOM);
    built.title = _title;
    built.type = _char_type;
    built.characters.clear();
    // Each chosen hero as the one definition of its type.
    for (const Hero& hero : _selected_chars) {
        if (auto definition = _context.game.content().get_character_data(hero->type))
            built.characters.push_back(definition);
    }
    built.update_per_rarity();
    built.update_is_valid(decks.character_unlocks());
    DeckManager::DeckPtr saved;
    bool ok = false;
    if (_state == State::EDIT && _deck) {
        // The new file first; the old one goes only once that write worked.
        ok = decks.update_custom_deck(_deck, built);
        saved = _deck;
    } else {
        saved = _deck ? _deck : std::make_shared<Deck>();
        Deck before = *saved;
        *saved = built;
        ok = decks.save_custom_deck(saved);
        if (!ok) *saved = before;
    }
    if (!ok) {
        engine::log::error(LOG, "The deck could not be saved");
        _presenter.show_save_failed(_context.translate("The deck could not be saved."));
        return false;
    }
    if (saved->is_valid) decks.set_active_deck(saved, "custom");
    return _finish();
}

void DeckCreation::cancel() {
    if (_closed) return;
    _finish();
}

bool DeckCreation::_finish() {
    _closed = true;
    close.emit();
    return true;
}

}  // namespace game
