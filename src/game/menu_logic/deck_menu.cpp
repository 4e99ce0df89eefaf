/*
 * Holds the state behind the deck menu: a list of built-in decks ending with the weekly one, a
 * list of custom decks, and flags that say what the menu is waiting for. fill() rebuilds both
 * lists from the deck manager, shows them, then starts a task that fetches the weekly deck and
 * replaces its entry. Presses go through enabled(), which refuses them while a run starts, the
 * server is awaited, or the editor or lobby list is open. The view has to report the end of those
 * two through editor_closed() and lobby_list_closed(), which release the buttons and fill the
 * lists again.
 */
#include "game/menu_logic/deck_menu.h"

#include "game/menu_logic/menu_scenes.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

DeckMenu::DeckMenu(const MenuContext& context, DeckMenuPresenter& presenter)
    : _context(context), _presenter(presenter) {
    if (_context.decks) {
        // select() only tells the manager about the choice; the marks on the entries are brought
        // up to date here, whoever changed the active deck.
        _connections += _context.decks->active_deck_changed.connect([this] {
            _refresh_active();
            _presenter.refresh_entries();
        });
    }
}

DeckMenu::~DeckMenu() = default;

void DeckMenu::open() {
    fill();
    // The first visit once custom decks are unlocked explains the choice of deck.
    if (_context.tutorials) _context.tutorials->show_deck_menu_tutorial_if_first_time();
}

// Without a profile nothing counts as unlocked; the same holds for the two methods below.
bool DeckMenu::weekly_unlocked() const {
    return _context.profile && _context.profile->has_weekly_decks_unlocked();
}

bool DeckMenu::custom_unlocked() const {
    return _context.profile && _context.profile->has_custom_decks_unlocked();
}

bool DeckMenu::ranked_unlocked() const {
    return _context.profile && _context.profile->has_ranked_unlocked();
}

std::string DeckMenu::_locked_text(int level) const {
    std::string text = _context.translate("Unlocked at player level {level}");
    const size_t at = text.find("{level}");
    // 7 is the length of "{level}". For level 5 the English text ends in "player level 5"; a
    // translation without the placeholder is shown as it stands.
    if (at != std::string::npos) text.replace(at, 7, std::to_string(level));
    return text;
}

DeckMenu::Entry DeckMenu::_entry_of(const DeckManager::DeckPtr& deck, bool editable, bool weekly) const {
    Entry entry;
    entry.deck = deck;
    entry.editable = editable;
    entry.weekly = weekly;
    // Only the weekly entry may lack a deck; it then shows as loading and has no title.
    entry.is_loading = weekly && !deck;
    entry.locked = weekly && !weekly_unlocked();
    if (deck) {
        // A custom title is the player's own words and is shown as typed, while the titles of the
        // other decks are translated.
        entry.title = editable ? deck->title : _context.translate(deck->title);
        entry.valid = deck->is_valid;
    }
    return entry;
}

void DeckMenu::_refresh_active() {
    const DeckManager::DeckPtr active = _context.decks ? _context.decks->active_deck() : nullptr;
    for (auto* list : {&_default, &_custom}) {
        // Decks are compared by pointer. The null check matters for a weekly entry still loading:
        // with no active deck either, two null pointers would compare equal and mark it active.
        for (Entry& entry : *list) entry.active = entry.deck && entry.deck == active;
    }
}

void DeckMenu::fill() {
    _default.clear();
    _custom.clear();
    if (_context.decks) {
        DeckManager& decks = *_context.decks;
        for (const auto& deck : decks.builtin_decks()) _default.push_back(_entry_of(deck, false, false));
        for (const auto& deck : decks.custom_decks()) {
            // Unlocks may have changed since the deck was read.
            deck->update_is_valid(decks.character_unlocks());
            _custom.push_back(_entry_of(deck, true, false));
        }
        // Added last, and added even when the manager has no weekly deck yet, so that
        // _load_weekly() finds an entry to replace.
        _default.push_back(_entry_of(decks.weekly_deck(), false, true));
    }
    _refresh_active();
    _presenter.refresh_entries();
    // Each filling fetches the weekly deck anew.
    if (_context.decks) _tasks.start(_load_weekly());
}

// Needs a deck manager, which fill() has checked. The weekly entry is searched for after the wait
// instead of being remembered, because another fill() may have rebuilt _default in the meantime.
engine::Task<> DeckMenu::_load_weekly() {
    DeckManager& decks = *_context.decks;
    DeckManager::DeckPtr deck = co_await decks.load_weekly();
    // If the weekly deck was the active one, the choice moves to the deck just fetched; otherwise
    // the pointer comparison in _refresh_active() could miss it.
    if (deck && decks.active_deck_is_weekly() && weekly_unlocked()) decks.set_active_deck(deck, "weekly");
    for (Entry& entry : _default) {
        if (!entry.weekly) continue;
        // None this week, or no server: the entry keeps loading and offers nothing.
        entry = _entry_of(deck, false, true);
    }
    _refresh_active();
    _presenter.refresh_entries();
}

bool DeckMenu::visible(Button) const {
    return true;
}

// press() relies on these checks: NEW_DECK and HELP use the deck manager and the tutorials there
// without testing them again.
bool DeckMenu::enabled(Button button) const {
    if (_starting || _closed || _waiting_for_server || _editing || _lobby_list_open) return false;
    switch (button) {
        case Button::CASUAL: return true;
        case Button::RANKED: return ranked_unlocked();
        case Button::NEW_DECK: return custom_unlocked() && _context.decks;
        case Button::HELP: return _context.tutorials != nullptr;
        case Button::WITH_FRIENDS: return true;
        case Button::BACK: return true;
    }
    return false;
}

// Explains level locks only. An empty text does not mean the button is enabled, as it may be off
// because a run is starting or the editor is open.
std::string DeckMenu::lock_text(Button button) const {
    if (button == Button::RANKED && !ranked_unlocked()) return _locked_text(PlayerProfile::RANKED_MODE_UNLOCK_LEVEL);
    if (button == Button::NEW_DECK && !custom_unlocked()) return _locked_text(PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL);
    return {};
}

std::string DeckMenu::weekly_lock_text() const {
    return weekly_unlocked() ? std::string() : _locked_text(PlayerProfile::WEEKLY_DECKS_UNLOCK_LEVEL);
}

void DeckMenu::select(const Entry& entry) {
    if (_starting || _editing || !entry.selectable() || !_context.decks) return;
    // Custom is tested first, then weekly; what remains is built-in.
    const char* kind = entry.editable ? "custom" : entry.weekly ? "weekly" : "builtin";
    _context.decks->set_active_deck(entry.deck, kind);
}

void DeckMenu::press(Button button) {
    if (!enabled(button)) return;
    switch (button) {
        case Button::CASUAL: _start(GameState::GameMode::Casual); return;
        case Button::RANKED:
            // Without an online service there is no connection to test, so the ranked run starts
            // at once.
            if (!_context.online) {
                _start(GameState::GameMode::Ranked);
                return;
            }
            // The buttons stay off while the connection test is still running.
            _waiting_for_server = true;
            _presenter.refresh_entries();
            _tasks.start(_start_ranked_when_connected());
            return;
        case Button::NEW_DECK: _open_editor(nullptr, DeckCreation::State::CREATE); return;
        case Button::HELP: _context.tutorials->show_deck_menu_tutorial(); return;
        case Button::WITH_FRIENDS:
            _lobby_list_open = true;
            _presenter.refresh_entries();
            _presenter.open_lobby_list();
            return;
        case Button::BACK:
            _closed = true;
            closed.emit();
            return;
        default: return;
    }
}

// The run is set up before the advert, and the shop opens only in the callback afterwards. The
// callback holds the scenes pointer and not the menu, so it does not depend on the menu still
// being there.
void DeckMenu::_start(GameState::GameMode mode) {
    // One press, one run: the first press disables every button.
    _starting = true;
    _presenter.refresh_entries();
    GameManager& game = _context.game;
    game.run().start_new_game(game.run().start_round(), mode);
    MenuScenes* scenes = _context.scenes;
    _context.after_midgame_ad([scenes] {
        if (scenes) scenes->go_to_shop();
    });
}

engine::Task<> DeckMenu::_start_ranked_when_connected() {
    OnlineManager& online = *_context.online;
    // A service that never started (no display) has no server to wait for.
    bool connected = false;
    if (online.is_ready) connected = co_await online.wait_until_connected();
    // Cleared on both paths. When connected, _start() sets _starting straight away, so no press
    // fits in between; otherwise the refresh below shows the buttons usable again next to the
    // error.
    _waiting_for_server = false;
    if (connected) {
        _start(GameState::GameMode::Ranked);
        co_return;
    }
    _presenter.refresh_entries();
    _presenter.open_connection_error();
}

// Only asks for confirmation; the deck goes in confirm_delete(), which checks the entry again.
void DeckMenu::request_delete(const Entry& entry) {
    if (_starting || _editing || !entry.editable || !entry.deck) return;
    _presenter.open_delete_confirmation(entry);
}

void DeckMenu::confirm_delete(const Entry& entry) {
    if (_starting || !entry.editable || !entry.deck || !_context.decks) return;
    DeckManager& decks = *_context.decks;
    // Read before the deletion, so the answer does not depend on what delete_deck() does to the
    // active deck.
    const bool was_active = decks.active_deck() == entry.deck;
    decks.delete_deck(entry.deck);
    std::erase_if(_custom, [&](const Entry& e) { return e.deck == entry.deck; });
    // The first built-in deck takes over, so the player is not left with a deleted deck as the
    // active one.
    if (was_active && !decks.builtin_decks().empty()) decks.set_active_deck(decks.builtin_decks().front(), "builtin");
    _refresh_active();
    _presenter.refresh_entries();
}

}  // namespace game

namespace game {

// The order matters: the flag is set before the refresh so the buttons are drawn disabled, and the
// deck is handed to the manager before the editor opens, because DeckCreation::open() takes it
// from there. For CREATE it is null.
void DeckMenu::_open_editor(DeckManager::DeckPtr deck, DeckCreation::State state) {
    _editing = true;
    _context.decks->set_edit_deck(std::move(deck));
    _presenter.refresh_entries();
    _presenter.open_deck_editor(state);
}

void DeckMenu::edit(const Entry& entry) {
    if (!can_edit(entry) || !_context.decks) return;
    _open_editor(entry.deck, DeckCreation::State::EDIT);
}

void DeckMenu::duplicate(const Entry& entry) {
    if (!can_duplicate(entry) || !_context.decks) return;
    // A deep copy: the heroes are shared definitions, the rest the copy's own.
    _open_editor(std::make_shared<Deck>(*entry.deck), DeckCreation::State::DUPLICATE);
}

void DeckMenu::lobby_list_closed() {
    if (!_lobby_list_open) return;
    _lobby_list_open = false;
    // Refilling also updates the validity of the custom decks and fetches the weekly deck again.
    fill();
}

void DeckMenu::editor_closed() {
    // A second report of the same closing does nothing.
    if (!_editing) return;
    _editing = false;
    // The manager lets go of the edit deck, so a cancelled duplicate is not picked up by a later
    // opening; fill() then shows a deck that was saved or renamed.
    if (_context.decks) _context.decks->set_edit_deck(nullptr);
    fill();
}

}  // namespace game
