#pragma once
// The leaderboards over the main menu: the table of all players and the
// table of friends side by side, each showing a window of its rows, and the
// back button. The rules are Leaderboards'.

#include <array>
#include <vector>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/scroll_bar.h"
#include "game/menu_logic/leaderboards.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

// One table: its headers, a fixed number of rows filled from the row provider, and a scroll bar
// while there are more rows than fit. The mouse wheel moves it by rows.
class LeaderboardTable : public engine::BoxContainer {
public:
    static constexpr int VISIBLE_ROWS = 14;
    static constexpr float ROW_HEIGHT = 42;

    LeaderboardTable(const Leaderboards& rules, Leaderboards::Table table, const std::string& caption);

    // Rebuilds the shown rows from the provider.
    void refresh();
    int first_row() const { return _first; }
    // Clamped to the rows there are.
    void set_first_row(int first);
    int max_first_row() const;
    bool scroll_bar_shown() const { return _bar->visible(); }
    void set_scroll_bar_shown(bool shown) { _bar->set_visible(shown); }
    // The shown row slots, top first; a slot past the last row is hidden.
    struct Slot {
        engine::PanelContainer* panel = nullptr;
        std::array<engine::Label*, 3> cells{};
    };
    const std::vector<Slot>& slots() const { return _slots; }

protected:
    bool gui_input(const engine::InputEvent& event, engine::Vector2 local) override;

private:
    const Leaderboards& _rules;
    Leaderboards::Table _table;
    std::vector<Slot> _slots;
    engine::ScrollBar* _bar = nullptr;
    int _first = 0;
};

class LeaderboardsView : public engine::Control, private LeaderboardsPresenter, public BackHandler {
public:
    LeaderboardsView(const ScreenContext& context);

    Leaderboards& rules() { return _rules; }
    LeaderboardTable& table(Leaderboards::Table which) const {
        return which == Leaderboards::Table::ALL ? *_all : *_friends;
    }
    engine::Button* back_button() const { return _back_button; }
    bool loading_shown() const { return _loading_shown; }
    void back() override { _rules.back(); }

protected:
    void on_ready() override;
    void process(double delta) override;

private:
    void show_loading(bool shown) override;
    void show_tables() override;
    void scroll_all_to(int first) override;

    ScreenContext _screen;

    MenuViewKit _kit;
    Leaderboards _rules;
    LeaderboardTable* _all = nullptr;
    LeaderboardTable* _friends = nullptr;
    engine::Label* _loading = nullptr;
    engine::Button* _back_button = nullptr;
    AnimationComponent* _entrance = nullptr;
    bool _loading_shown = false;
    bool _opened = false;
    engine::Connection _back;
};

}  // namespace game
