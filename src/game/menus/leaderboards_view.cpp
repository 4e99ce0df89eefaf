/*
 * Fills a fixed set of row slots from the Leaderboards rules and refills the same slots whenever a
 * table scrolls. The wheel, the scroll bar, the stick and the rules' own scroll call all end in
 * set_first_row, which clamps the row and refreshes the slots and the bar together. The view is
 * the presenter of its rules: on_ready opens them once, and they drive the loading line and the
 * tables through show_loading, show_tables and scroll_all_to.
 */
#include "game/menus/leaderboards_view.h"

#include <algorithm>

#include "engine/media/input_event.h"
#include "engine/media/ui/center_container.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/modal_layer.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
// Indexed by cell, for the header and the rows alike: place, name, elo.
constexpr std::array<float, 3> COLUMN_WIDTHS{110, 430, 120};
const engine::Color ROW{0.12f, 0.12f, 0.17f};
const engine::Color ROW_ALTERNATE{0.15f, 0.15f, 0.21f};
const engine::Color OWN_ROW{0.32f, 0.26f, 0.1f};

}  // namespace

LeaderboardTable::LeaderboardTable(const Leaderboards& rules, Leaderboards::Table table, const std::string& caption)
    : engine::BoxContainer(true), _rules(rules), _table(table) {
    set_separation(6);
    add_title(*this, caption, 32);
    auto* body = emplace_child<engine::BoxContainer>(false);
    body->set_separation(8);
    body->set_mouse_filter(MouseFilter::PASS);
    auto* column = body->emplace_child<engine::BoxContainer>(true);
    column->set_separation(2);
    column->set_mouse_filter(MouseFilter::PASS);
    auto* header = column->emplace_child<engine::BoxContainer>(false);
    header->set_mouse_filter(MouseFilter::PASS);
    const std::array<std::string, 3> headers = _rules.headers();
    for (size_t i = 0; i < headers.size(); ++i) {
        engine::Label* cell = add_label(*header, headers[i], 24, menu_colors::DIM);
        cell->set_custom_minimum_size({COLUMN_WIDTHS[i], 34});
        if (i == 2) cell->set_align(engine::TextLayout::Align::RIGHT);
    }
    // The slots are made once and kept; refresh only changes their text and style. The gui never
    // holds more than VISIBLE_ROWS rows, however long the table is.
    for (int r = 0; r < VISIBLE_ROWS; ++r) {
        Slot slot;
        slot.panel = column->emplace_child<engine::PanelContainer>();
        slot.panel->set_mouse_filter(MouseFilter::PASS);
        slot.panel->set_custom_minimum_size({0, ROW_HEIGHT});
        auto* row = slot.panel->emplace_child<engine::BoxContainer>(false);
        row->set_mouse_filter(MouseFilter::PASS);
        for (size_t i = 0; i < slot.cells.size(); ++i) {
            slot.cells[i] = add_label(*row, "", 26, menu_colors::TEXT);
            slot.cells[i]->set_custom_minimum_size({COLUMN_WIDTHS[i], ROW_HEIGHT});
            slot.cells[i]->set_vertical_center(true);
            if (i == 2) slot.cells[i]->set_align(engine::TextLayout::Align::RIGHT);
        }
        _slots.push_back(slot);
    }
    _bar = body->emplace_child<engine::ScrollBar>();
    // As tall as the rows with the column's separation of 2 after each: 14 * (42 + 2) = 616. A
    // change of that separation has to be made here too.
    _bar->set_custom_minimum_size({engine::ScrollBar::WIDTH, VISIBLE_ROWS * (ROW_HEIGHT + 2)});
    // The bar counts ROW_HEIGHT per row, and the added half rounds to the nearest row: 100 / 42 +
    // 0.5 is 2.88 and gives row 2, 110 / 42 + 0.5 is 3.12 and gives row 3. The refresh that
    // follows puts the bar back on a whole row.
    _bar->scrolled.connect([this](float value) { set_first_row(static_cast<int>(value / ROW_HEIGHT + 0.5f)); })
        .detach();
    // Comes last because it writes to the slots and the bar, which must exist by now.
    refresh();
}

// 20 rows give 6, and 14 or fewer give 0. It never goes below zero, which std::clamp needs of its
// upper bound.
int LeaderboardTable::max_first_row() const {
    return std::max(_rules.row_count(_table) - VISIBLE_ROWS, 0);
}

void LeaderboardTable::set_first_row(int first) {
    _first = std::clamp(first, 0, max_first_row());
    refresh();
}

void LeaderboardTable::refresh() {
    // The table may have shrunk since the row was chosen: a first row of 6 out of 20 becomes 1
    // when 15 rows are left.
    _first = std::clamp(_first, 0, max_first_row());
    const std::vector<Leaderboards::Row> rows = _rules.rows(_table, _first, VISIBLE_ROWS);
    for (size_t i = 0; i < _slots.size(); ++i) {
        const Slot& slot = _slots[i];
        const bool filled = i < rows.size();
        // A hidden slot would let the column shrink: an empty one keeps its place.
        slot.panel->set_modulate(engine::Color::white().with_alpha(filled ? 1.0f : 0.0f));
        // The test of filled must come first, since rows can be shorter than the slots and rows[i]
        // would then be read past its end.
        const bool own = filled && rows[i].own;
        // The stripe goes by the row's index in the table, not by its slot, so a row keeps its
        // shade while it scrolls: index 5 is odd both in slot 5 and, one row further down, in slot
        // 4.
        slot.panel->set_style(engine::StyleBox::flat(own ? OWN_ROW : ((_first + i) % 2 ? ROW_ALTERNATE : ROW),
                                                     own ? 2 : 0, menu_colors::TITLE, {10, 0, 10, 0}));
        slot.cells[0]->set_text(filled ? rows[i].place : "");
        slot.cells[1]->set_text(filled ? rows[i].name : "");
        slot.cells[2]->set_text(filled ? rows[i].elo : "");
        for (engine::Label* cell : slot.cells) cell->set_font_color(own ? menu_colors::TITLE : menu_colors::TEXT);
    }
    // Range and value share one unit: 20 rows make 840 with 588 of it in view, and the last first
    // row, 6, stands at 252, which is the difference.
    _bar->set_range(static_cast<float>(_rules.row_count(_table)) * ROW_HEIGHT, VISIBLE_ROWS * ROW_HEIGHT);
    _bar->set_value(static_cast<float>(_first) * ROW_HEIGHT);
}

// Returns true only if the table moved, so a wheel turned against either end is reported as not
// used.
bool LeaderboardTable::gui_input(const engine::InputEvent& event, engine::Vector2 local) {
    (void)local;
    const auto* wheel = std::get_if<engine::MouseWheelEvent>(&event);
    if (!wheel || wheel->scroll_y == 0) return false;
    const int before = _first;
    // A positive scroll goes towards the top, three rows for each unit: from row 6, a scroll of 1
    // leads to row 3 and one of -1 to row 9, before the clamp.
    set_first_row(_first - static_cast<int>(wheel->scroll_y) * 3);
    return before != _first;
}

LeaderboardsView::LeaderboardsView(const ScreenContext& screen)
    : engine::Control("leaderboards"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(MenuRules(screen).make<Leaderboards>(static_cast<LeaderboardsPresenter&>(*this))) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel centred = add_centred_panel(*this, {1540, 880}, 0.6f);
    _entrance = centred.entrance;
    auto* column = centred.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(14);
    auto* title = add_title(*column, _screen.services.translate("Leaderboards"), 44);
    title->set_align(engine::TextLayout::Align::CENTER);
    auto* tables = column->emplace_child<engine::BoxContainer>(false);
    tables->set_separation(60);
    tables->set_alignment(engine::BoxContainer::Alignment::CENTER);
    // Both tables read the same rules by reference and differ only in the Table they ask for.
    _all = tables->emplace_child<LeaderboardTable>(_rules, Leaderboards::Table::ALL,
                                                   _screen.services.translate("All players"));
    _friends = tables->emplace_child<LeaderboardTable>(_rules, Leaderboards::Table::FRIENDS,
                                                       _screen.services.translate("Friends"));
    _loading = add_label(*column, _screen.services.translate("Loading..."), 26, menu_colors::DIM);
    _loading->set_align(engine::TextLayout::Align::CENTER);
    auto* row = column->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    _back_button = add_button(
        *row, _kit, _screen.services.translate("Back"), [this] { _rules.back(); }, 250);
}

// Only the first call gets past the guard, so the rules are opened once. Focus and the back action
// are set up before open, which may call straight back into this view.
void LeaderboardsView::on_ready() {
    engine::Control::on_ready();
    if (_opened) return;
    _opened = true;
    push_focus_after(_kit, *_back_button, _entrance);
    _back = connect_back(*this, *this);
    _rules.open();
}

void LeaderboardsView::process(double delta) {
    engine::Control::process(delta);
    if (engine::Gui* g = gui()) {
        // The stick moves the table of all players only. Zero rows skip the call, which would
        // otherwise refresh every slot each frame.
        if (const int rows = Leaderboards::stick_rows(g->scroll_axis().y))
            _all->set_first_row(_all->first_row() + rows);
    }
}

void LeaderboardsView::show_loading(bool shown) {
    // The label keeps its room: the back button stays where the player saw it.
    _loading->set_modulate(engine::Color::white().with_alpha(shown ? 1.0f : 0.0f));
    _loading->set_visible(true);
    // Kept apart because the label is visible in both states, so its visibility cannot tell
    // whether it is shown.
    _loading_shown = shown;
}

// Puts both tables back at the top and refills them. The bar is decided per table after that, from
// the rows it has now.
void LeaderboardsView::show_tables() {
    for (LeaderboardTable* table : {_all, _friends}) {
        table->set_first_row(0);
        table->set_scroll_bar_shown(table->max_first_row() > 0);
    }
}

// Moves the table of all players and leaves the friends where they are; a row out of range is
// clamped.
void LeaderboardsView::scroll_all_to(int first) {
    _all->set_first_row(first);
}

}  // namespace game
