/*
 * Builds the fixed widgets once in the constructor and redraws their state from the rules on
 * refresh_weekly_list, the call the rules' presenter interface declares. Presses go the other way:
 * each button or toggle hands its action to the rules and keeps no state of its own. The week rows
 * are thrown away and built anew on each refresh, while the toggle, the environment buttons and
 * the loading notice stay and only change state. The widgets must all exist before the first
 * refresh, and the rules are opened later, when the node is ready.
 */
#include "game/menus/weekly_debug_container_view.h"

#include "engine/media/ui/scroll_container.h"
#include "game/data/text_mark.h"
#include "game/run/game_manager.h"
#include "game/ui/deck_tooltip.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
constexpr engine::Vector2 CORNER{24, 24};
constexpr float WIDTH = 780;
// With the toggle at its minimum height the panel starts at 24 + 44 + 8 = 76, which leaves 1004 of
// the 1080 pixels. A list of 800 keeps about 200 for the button row, the loading notice and the
// padding; longer lists scroll.
constexpr float LIST_HEIGHT = 800;
constexpr float HERO_SCALE = 3;
constexpr float HERO_FRAME = 32;

engine::StyleBox row_style(bool inset) {
    // The current week sits inset: darker, with a light edge.
    return inset ? engine::StyleBox::flat(engine::Color(0.08f, 0.1f, 0.12f), 3, WeeklyDebugContainerView::CURRENT,
                                          {12, 8, 12, 8})
                 : engine::StyleBox::flat(engine::Color(0.14f, 0.14f, 0.2f), 2, engine::Color(0.3f, 0.3f, 0.38f),
                                          {12, 8, 12, 8});
}

}  // namespace

// The rules receive this view as their presenter while the widget pointers are still unset, since
// those members are declared after _rules. Nothing may be drawn until the body below has made the
// widgets.
WeeklyDebugContainerView::WeeklyDebugContainerView(const ScreenContext& screen, DeckMenu* deck_menu)
    : engine::Control("weekly_debug_container"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(
          MenuRules(screen).make<WeeklyDebugContainer>(static_cast<WeeklyDebugContainerPresenter&>(*this), deck_menu)) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    // The control spans the whole screen, so it lets the pointer through; otherwise it would cover
    // the menu beneath it. The column does the same for the gaps between its children.
    set_mouse_filter(MouseFilter::IGNORE);
    auto* column = emplace_child<engine::BoxContainer>(true);
    column->set_separation(8);
    column->set_mouse_filter(MouseFilter::IGNORE);
    column->set_position(CORNER);

    _toggle = column->emplace_child<engine::CheckBox>(_kit.tr("Weekly decks"));
    _toggle->set_toggle_mode(true);
    _toggle->set_focus_mode(FocusMode::ALL);
    _toggle->set_custom_minimum_size({0, 44});
    _toggle->set_h_size_flags(SIZE_SHRINK_BEGIN);
    _toggle->toggled
        .connect([this](bool on) {
            // A change made by refresh_weekly_list is not a press and must not go back to the
            // rules.
            if (!_refreshing) _rules.set_content_shown(on);
        })
        .detach();

    _content = column->emplace_child<engine::PanelContainer>();
    _content->set_name("weekly_decks");
    _content->set_style(menu_panel_style());
    _content->set_custom_minimum_size({WIDTH, 0});
    auto* inner = _content->emplace_child<engine::BoxContainer>(true);
    inner->set_separation(10);
    auto* top = inner->emplace_child<engine::BoxContainer>(false);
    top->set_separation(12);
    const auto& environments = WeeklyDebugContainer::environments();
    for (size_t i = 0; i < environments.size(); ++i) {
        // The position in environments() is what the rules take and what _show_environment
        // compares with, so the buttons must be added in that order.
        const int index = static_cast<int>(i);
        auto* button = add_button(
            *top, _kit, _kit.tr(OnlineManager::environment_name(environments[i])),
            [this, index] {
                _rules.select_environment(index);
                // Pressing the chosen one again leaves it chosen.
                _show_environment();
            },
            230);
        button->set_toggle_mode(true);
        // The chosen one is held down and edged like the current week.
        const engine::StyleBox chosen =
            engine::StyleBox::flat(engine::Color(0.08f, 0.1f, 0.12f), 3, CURRENT, {12, 6, 12, 6});
        button->set_style(engine::BaseButton::DrawMode::PRESSED, chosen);
        // Hovering a held button is a draw mode of its own; without this the chosen one would lose
        // its edge under the pointer.
        button->set_style(engine::BaseButton::DrawMode::HOVER_PRESSED, chosen);
        _environments.push_back(button);
    }
    _reload = add_button(
        *top, _kit, _kit.tr("Reload"), [this] { _rules.reload(); }, 200);
    _loading = add_label(*inner, _kit.tr("Loading..."), 26, menu_colors::DIM);
    auto* scroll = inner->emplace_child<engine::ScrollContainer>();
    scroll->set_custom_minimum_size({0, LIST_HEIGHT});
    _list = scroll->emplace_child<engine::BoxContainer>(true);
    _list->set_separation(8);
    _list->set_h_size_flags(SIZE_EXPAND_FILL);
    // Comes last because it uses the toggle, the panel, the notice and the list made above.
    refresh_weekly_list();
}

void WeeklyDebugContainerView::on_ready() {
    engine::Control::on_ready();
    // A node can become ready more than once, so the flag keeps the rules from being opened a
    // second time.
    if (_opened) return;
    _opened = true;
    _rules.open();
}

// Copies the rules' state to the fixed widgets, then replaces the rows. It may run several times
// in one frame, and from inside a row's own button press.
void WeeklyDebugContainerView::refresh_weekly_list() {
    _refreshing = true;
    _toggle->set_pressed(_rules.content_shown());
    _content->set_visible(_rules.content_shown());
    _show_environment();
    _loading->set_visible(_rules.is_loading());
    _refreshing = false;
    for (size_t i = 0; i < _list->child_count(); ++i) {
        // Freed after the frame: the press that led here may come from one of these rows.
        auto* old = static_cast<engine::Control*>(_list->child(i));
        // A second refresh in the same frame still finds the rows queued by the first. Queued rows
        // keep their place among the children, so the index stays valid during the loop, and they
        // are hidden so that they take no room above the new rows.
        if (old->is_queued_for_deletion()) continue;
        old->set_visible(false);
        old->queue_free();
    }
    // Drops the pointers to the old controls before those are freed; pointers taken earlier from
    // rows() must not be kept across a refresh.
    _rows.clear();
    for (const WeeklyDebugContainer::Row& row : _rules.rows()) {
        _rows.push_back(row.kind == WeeklyDebugContainer::Row::Kind::ENTRY ? _add_entry(row) : _add_upload(row));
    }
}

// Sets every button from the rules, because a toggle button flips itself when pressed. With index
// 1 selected, button 1 is held down and all the others are up.
void WeeklyDebugContainerView::_show_environment() {
    for (size_t i = 0; i < _environments.size(); ++i) {
        _environments[i]->set_pressed(static_cast<int>(i) == _rules.selected_environment());
    }
}

// Fills every field but upload, which stays null. The deck is read for the picture, so an entry
// row has to carry one.
WeeklyDebugContainerView::RowControls WeeklyDebugContainerView::_add_entry(const WeeklyDebugContainer::Row& row) {
    RowControls controls;
    auto* panel = _list->emplace_child<engine::PanelContainer>();
    panel->set_style(row_style(row.current));
    controls.line = panel;
    auto* line = panel->emplace_child<engine::BoxContainer>(false);
    line->set_separation(14);
    auto* hero_box = line->emplace_child<engine::Control>();
    // The box keeps its 32 * 3 = 96 pixels a side even when no picture is added, so the titles of
    // all entries line up.
    hero_box->set_custom_minimum_size({HERO_FRAME * HERO_SCALE, HERO_FRAME * HERO_SCALE});
    hero_box->set_mouse_filter(MouseFilter::IGNORE);
    if (_kit.tooltip_assets) {
        if (auto hero = _screen.services.game_manager().content().get_character_data(row.deck->type)) {
            auto* picture = hero_box->emplace_child<PictureRect>(_kit.tooltip_assets->hero_frame(*hero, 1));
            picture->set_rect({0, 0}, {HERO_FRAME * HERO_SCALE, HERO_FRAME * HERO_SCALE});
        }
    }
    auto* text = line->emplace_child<engine::BoxContainer>(true);
    text->set_separation(4);
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    text->set_v_size_flags(SIZE_SHRINK_CENTER);
    // A faulty week wins over the current one here, but the panel's style looks only at current: a
    // faulty current week has an orange-red title inside a turquoise edge.
    const engine::Color color = row.faulty ? FAULTY : row.current ? CURRENT : menu_colors::TEXT;
    // Plain text: nothing from the server is read as mark-up.
    controls.title =
        add_label(*text, fill_text(_kit.tr("Weekly #{week}"), "{week}", std::to_string(row.week)), 30, color);
    controls.title->set_h_size_flags(SIZE_SHRINK_BEGIN);
    if (_kit.tooltips) {
        // The title takes the pointer so that its deck's tooltip opens.
        controls.title->set_mouse_filter(MouseFilter::STOP);
        TooltipManager* manager = _kit.tooltips;
        // The shared pointer keeps the deck alive for as long as the tooltip can be asked for,
        // even after the rules have replaced their rows.
        std::shared_ptr<const Deck> deck = row.deck;
        attach_tooltip(*controls.title, *manager, [manager, deck] {
            auto tip = std::make_unique<DeckTooltip>();
            tip->init_from_deck(*manager, deck);
            return tip;
        });
    }
    controls.period = add_label(*text, row.period, 22, menu_colors::DIM);
    // The press comes long after this call, so the button holds its own copy of the row rather
    // than the reference.
    WeeklyDebugContainer::Row saved = row;
    controls.save = add_button(
        *line, _kit, _kit.tr("Save"), [this, saved] { _rules.save(saved); }, 130);
    controls.save->set_v_size_flags(SIZE_SHRINK_CENTER);
    const int week = row.week;
    controls.remove = add_button(
        *line, _kit, _kit.tr("Remove"), [this, week] { _rules.remove(week); }, 150);
    controls.remove->set_v_size_flags(SIZE_SHRINK_CENTER);
    // Read once while the row is built: a change of is_busy() reaches the button only with the
    // next refresh.
    controls.remove->set_disabled(!row.removable || _rules.is_busy());
    return controls;
}

// The button is the whole row, so line and upload point to the same control and the other fields
// stay null.
WeeklyDebugContainerView::RowControls WeeklyDebugContainerView::_add_upload(const WeeklyDebugContainer::Row& row) {
    RowControls controls;
    const int week = row.week;
    controls.upload = add_button(
        *_list, _kit, fill_text(_kit.tr("Upload Weekly #{week}"), "{week}", std::to_string(week)),
        [this, week] { _rules.upload(week); }, 0);
    controls.upload->set_disabled(_rules.is_busy());
    controls.line = controls.upload;
    return controls;
}

}  // namespace game
