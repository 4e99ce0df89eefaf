#pragma once
// The screen between the main menu and a run: the built-in, custom and weekly
// decks to choose from, the level locks, the deck editor's ways in (new,
// edit, duplicate), and the buttons that start a casual or ranked run (only
// with the game server there), and the lobby list for playing with friends.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/deck_creation.h"
#include "game/menu_logic/menu_context.h"
#include "game/run/deck_manager.h"
#include "game/run/game_state.h"

namespace game {

class DeckMenuPresenter;

class DeckMenu {
public:
    enum class Button { CASUAL, RANKED, WITH_FRIENDS, NEW_DECK, HELP, BACK };

    // One tile of the lists.
    struct Entry {
        DeckManager::DeckPtr deck;  // null while the weekly deck is loading
        bool editable = false;      // a custom deck
        bool weekly = false;
        bool is_loading = false;
        // The weekly entry below its level: its select button is locked and disabled.
        bool locked = false;
        // Built-in titles translated; custom titles as the player typed them (outside text).
        std::string title;
        bool active = false;
        bool valid = true;
        // The deck can be chosen now.
        bool selectable() const { return deck && valid && !active && !locked && !is_loading; }
    };

    DeckMenu(const MenuContext& context, DeckMenuPresenter& presenter);
    ~DeckMenu();
    DeckMenu(const DeckMenu&) = delete;
    DeckMenu& operator=(const DeckMenu&) = delete;

    // Fills the lists, applies the level locks and fetches the weekly deck.
    void open();
    void fill();

    // The built-in decks, then the weekly entry.
    const std::vector<Entry>& default_entries() const { return _default; }
    const std::vector<Entry>& custom_entries() const { return _custom; }
    // The custom caption, separator and grid show only with a custom deck.
    bool show_custom_grid() const { return !_custom.empty(); }

    bool visible(Button button) const;
    bool enabled(Button button) const;
    // "Unlocked at player level {level}" filled for a locked button or the weekly entry; empty when open.
    std::string lock_text(Button button) const;
    std::string weekly_lock_text() const;
    bool weekly_unlocked() const;
    bool custom_unlocked() const;
    bool ranked_unlocked() const;

    // Chooses a deck (nothing for one that cannot be chosen).
    void select(const Entry& entry);
    void press(Button button);
    // Asks before a custom deck is deleted.
    void request_delete(const Entry& entry);
    // Deletes the custom deck; the active one falls back to the first built-in deck.
    void confirm_delete(const Entry& entry);
    // A custom deck into the editor.
    void edit(const Entry& entry);
    // A copy of any deck into the editor, once custom decks are unlocked.
    void duplicate(const Entry& entry);
    bool can_edit(const Entry& entry) const { return entry.editable && entry.deck && !_starting && !_editing; }
    bool can_duplicate(const Entry& entry) const { return entry.deck && custom_unlocked() && !_starting && !_editing; }
    // The editor closed (saved or not): the lists again, without entrances.
    void editor_closed();
    bool is_editing() const { return _editing; }
    // The lobby list closed: the lists again.
    void lobby_list_closed();
    bool is_lobby_list_open() const { return _lobby_list_open; }

    // A run is starting: every further press does nothing.
    bool is_starting() const { return _starting; }
    // Ranked was pressed and the connection test has not answered yet.
    bool is_waiting_for_server() const { return _waiting_for_server; }

    engine::Signal<> closed;

private:
    engine::Task<> _load_weekly();
    Entry _entry_of(const DeckManager::DeckPtr& deck, bool editable, bool weekly) const;
    void _refresh_active();
    std::string _locked_text(int level) const;
    void _start(GameState::GameMode mode);
    engine::Task<> _start_ranked_when_connected();
    void _open_editor(DeckManager::DeckPtr deck, DeckCreation::State state);

    MenuContext _context;
    DeckMenuPresenter& _presenter;
    std::vector<Entry> _default;
    std::vector<Entry> _custom;
    bool _starting = false;
    bool _waiting_for_server = false;
    bool _closed = false;
    bool _editing = false;
    bool _lobby_list_open = false;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
};

class DeckMenuPresenter {
public:
    virtual ~DeckMenuPresenter() = default;
    // The lists changed (filled again, a deck chosen, the weekly deck arrived or one was deleted).
    virtual void refresh_entries() = 0;
    // The delete confirmation of a custom entry; its delete calls confirm_delete.
    virtual void open_delete_confirmation(const DeckMenu::Entry& entry) = 0;
    // A ranked run needs the game server, and it cannot be reached.
    virtual void open_connection_error() = 0;
    // The deck editor over the menu, on the deck manager's edit deck; its close calls editor_closed.
    virtual void open_deck_editor(DeckCreation::State state) = 0;
    // The lobby list over the menu, whose main container hides meanwhile; its close calls lobby_list_closed.
    virtual void open_lobby_list() = 0;
};

}  // namespace game
