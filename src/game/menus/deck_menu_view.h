#pragma once
// The deck menu over the main menu: a tile per deck (built-in, weekly,
// custom), the locks of the level, and the buttons that start a run. The
// rules are DeckMenu's.

#include <vector>

#include "engine/core/handle.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/label.h"
#include "game/menu_logic/deck_menu.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

class ConnectionErrorView;
class DeckCreationView;
class LobbyListView;
class WeeklyDebugContainerView;

class DeckMenuView : public engine::Control, private DeckMenuPresenter, public BackHandler {
public:
    DeckMenuView(const ScreenContext& context);
    ~DeckMenuView() override;

    DeckMenu& rules() { return _rules; }
    engine::Button* button(DeckMenu::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    // The select buttons of the tiles, default list first; null where a tile has none.
    const std::vector<engine::Button*>& select_buttons() const { return _selects; }

    void refresh_entries() override;
    void open_delete_confirmation(const DeckMenu::Entry& entry) override;
    void open_connection_error() override;
    void open_deck_editor(DeckCreation::State state) override;
    void open_lobby_list() override;
    // The open lobby list, if any.
    LobbyListView* lobby_list() const { return _lobby_list.get(); }
    // The open deck editor, if any.
    DeckCreationView* deck_editor() const { return _editor; }
    // The tiles' edit, duplicate and delete buttons and deck-contents icons, default list first; null where a
    // tile has none.
    struct TileControls {
        engine::Button* edit = nullptr;
        engine::Button* duplicate = nullptr;
        engine::Button* remove = nullptr;
        engine::Control* contents = nullptr;
    };
    const std::vector<TileControls>& tile_controls() const { return _tiles; }
    // The open connection error pop-up, if any.
    ConnectionErrorView* connection_error() const { return _connection_error; }
    void back() override { _rules.press(DeckMenu::Button::BACK); }
    // The weekly-deck tool of debug builds; null in others.
    WeeklyDebugContainerView* weekly_tool() const { return _weekly_tool; }

protected:
    void on_ready() override;

private:
    // Between the entrances of two tiles of the first filling.
    static constexpr double TILE_STAGGER = 0.04;

    engine::Control* _add_tile(engine::Control& grid, const DeckMenu::Entry& entry);

    ScreenContext _screen;

    MenuViewKit _kit;
    DeckMenu _rules;
    engine::GridContainer* _default_grid = nullptr;
    engine::GridContainer* _custom_grid = nullptr;
    engine::Label* _custom_caption = nullptr;
    engine::Button* _buttons[6] = {};
    std::vector<engine::Button*> _selects;
    std::vector<TileControls> _tiles;
    engine::Control* _main = nullptr;
    DeckCreationView* _editor = nullptr;
    engine::Connection _editor_closed;
    engine::Handle<LobbyListView> _lobby_list;
    engine::Connection _lobby_list_closed;
    ConnectionErrorView* _connection_error = nullptr;
    WeeklyDebugContainerView* _weekly_tool = nullptr;
    bool _opened = false;
    bool _filled = false;
    AnimationComponent* _entrance = nullptr;
    engine::Connection _back;
};

}  // namespace game
