/*
 * Builds a panel with two pages, rows of statistics for one category and a timeline of combat log
 * steps, and sends hovers and clicks on them back to the replay. The constructor makes the fixed
 * controls; attach then takes the replay, copies what its log already holds and follows its
 * signals for the rest. The timeline is appended to in log order, so positions in _segments and in
 * their entries are the log's own indexes. The rows are instead discarded and built anew when the
 * chosen category changes, and _rows_stale puts that off while they are hidden. The panel keeps a
 * plain pointer to the replay and uses it in its callbacks, so the replay has to live as long as
 * they can fire.
 */
#include "game/battle/views/battle_side_panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/tween.h"
#include "engine/media/draw_context.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/separator.h"
#include "engine/media/ui/style_box.h"
#include "game/battle/views/fitted_picture.h"
#include "game/data/text_mark.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr float ICON_SIZE = 36.0f;
// Heads at four times their pixels, so that heroes of one look can be told apart.
constexpr float PORTRAIT_SIZE = 48.0f;
constexpr float SEPARATION = 9.0f;
constexpr float SPACER = 30.0f;

std::string statistics_icon(std::string_view name) {
    return "sprites/icons/statistics/" + std::string(name) + ".png";
}

}  // namespace

// One step of the log: its label, its entries, a pale background while hovered; a click rewinds.
class BattleSidePanel::Segment : public engine::BoxContainer {
public:
    Segment() : engine::BoxContainer(true, "segment") {
        // The segment takes the mouse itself, while its header, list and entries are set to PASS,
        // so that a click on them can still reach gui_input here.
        set_mouse_filter(MouseFilter::STOP);
        set_separation(4);
    }
    // Set by _add_segment; a segment without it still consumes the click.
    std::function<void()> on_pressed;
    engine::Label* loading = nullptr;
    // In the log's order: entry_control finds entry e of the log at position e here.
    std::vector<engine::Control*> entries;
    engine::BoxContainer* list = nullptr;

protected:
    // Reacts to the press of button 1 alone; releases, other buttons and other events return false
    // and stay unhandled.
    bool gui_input(const engine::InputEvent& event, engine::Vector2) override {
        const auto* button = std::get_if<engine::MouseButtonEvent>(&event);
        if (!button || button->button != 1 || !button->pressed) return false;
        if (on_pressed) on_pressed();
        return true;
    }
    void draw(engine::DrawContext& context) override {
        bool hovered = is_hovered();
        // An entry under the pointer counts as the segment being hovered, so the background covers
        // the whole step and not just the gaps between entries.
        for (const engine::Control* entry : entries) hovered = hovered || entry->is_hovered();
        if (hovered) context.draw_rect({0, 0}, size(), engine::Color(1, 1, 1, 0.5f));
    }
};

// Both assets and tooltips may be null: the buttons then have no picture or no hover text, but
// work the same. No replay is known yet, so the rows stay empty until attach.
BattleSidePanel::BattleSidePanel(engine::SceneTree& tree, TooltipAssets* assets, TooltipManager* tooltips,
                                 CombatLog::Translate translate)
    : engine::Control("BattleSidePanel"),
      _tree(tree),
      _assets(assets),
      _tooltips(tooltips),
      _translate(std::move(translate)) {
    set_mouse_filter(MouseFilter::STOP);
    auto* frame = emplace_child<engine::PanelContainer>("frame");
    frame->set_full_rect();
    auto* column = frame->emplace_child<engine::BoxContainer>(true, "column");
    column->set_separation(8);

    auto* tabs = column->emplace_child<engine::BoxContainer>(false, "tabs");
    // The order of these two buttons is the tab number: set_tab compares a button's position with
    // STATISTICS_TAB and COMBAT_LOG_TAB's range of 0 to 1.
    _tab_buttons.push_back(_icon_button(*tabs, statistics_icon("statistics"), _tr("Statistics")));
    _tab_buttons.push_back(_icon_button(*tabs, statistics_icon("history"), _tr("Combat Log")));
    for (int tab = 0; tab < 2; ++tab)
        _connections += _tab_buttons[static_cast<size_t>(tab)]->pressed.connect([this, tab] {
            // The signal is sent from the click and not from set_tab, so a tab set by code is not
            // reported as the player's choice. It goes out after the switch, when the new page is
            // already showing.
            set_tab(tab);
            tab_selected.emit(tab);
        });

    _statistics_page = column->emplace_child<engine::BoxContainer>(true, "statistics");
    _statistics_page->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* categories = _statistics_page->emplace_child<engine::BoxContainer>(false, "categories");
    // One text per category, in the order of the category numbers and of BattleStatistics::KEYS; a
    // new category needs its text here, or the loop below reads past the end. The texts are
    // translated only when passed to _tr.
    static constexpr const char* HOVERS[] = {mark_text("Damage dealt"), mark_text("Damage taken"),
                                             mark_text("Health given"), mark_text("Attack given")};
    for (int c = 0; c < BattleStatistics::CATEGORY_COUNT; ++c) {
        _category_buttons.push_back(
            _icon_button(*categories, statistics_icon(BattleStatistics::KEYS[static_cast<size_t>(c)]), _tr(HOVERS[c])));
        _connections += _category_buttons.back()->pressed.connect(
            [this, c] { set_category(static_cast<BattleStatistics::Category>(c)); });
    }
    _rows_scroll = _statistics_page->emplace_child<engine::ScrollContainer>("rows_scroll");
    _rows_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _rows_scroll->set_horizontal_enabled(false);
    _rows_scroll->set_custom_minimum_size({0, 500});
    _rows = _rows_scroll->emplace_child<engine::BoxContainer>(true, "rows");
    _rows->set_h_size_flags(SIZE_EXPAND_FILL);

    _log_page = column->emplace_child<engine::BoxContainer>(true, "combat_log");
    _log_page->set_v_size_flags(SIZE_EXPAND_FILL);
    _log_scroll = _log_page->emplace_child<engine::ScrollContainer>("log_scroll");
    _log_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _log_scroll->set_custom_minimum_size({0, 500});
    _timeline = _log_scroll->emplace_child<engine::BoxContainer>(true, "timeline");
    _timeline->set_h_size_flags(SIZE_EXPAND_FILL);
    _timeline->set_separation(0);
    // Has to come last, because set_tab touches both pages, the tab buttons and, for the log, its
    // scroll container.
    set_tab(STATISTICS_TAB);
}

engine::Button* BattleSidePanel::_icon_button(engine::Control& parent, const std::string& icon,
                                              const std::string& hover) {
    auto* button = parent.emplace_child<engine::Button>();
    button->set_custom_minimum_size({64, 52});
    if (_assets) {
        auto* picture = button->emplace_child<FittedPicture>(_assets->whole(icon), ICON_SIZE, false, false,
                                                             engine::Color::white(), 3.0f);
        picture->set_mouse_filter(MouseFilter::IGNORE);
        // Centres the 36 pixel picture in the 64 by 52 button: (64 - 36) / 2 = 14 and (52 - 36) /
        // 2 = 8. A change to ICON_SIZE or to the button's minimum size needs new numbers here.
        picture->set_rect({14, 8}, {36, 36});
    }
    button->set_focus_mode(FocusMode::ALL);
    if (_tooltips) attach_tooltip_text(*button, *_tooltips, hover);
    return button;
}

// Out-of-range tabs are clamped, so 5 opens the log and -1 the statistics. Opening the log jumps
// to its newest entry, and opening the statistics makes up for a rebuild that was put off.
void BattleSidePanel::set_tab(int tab) {
    _tab = std::clamp(tab, 0, 1);
    _statistics_page->set_visible(_tab == STATISTICS_TAB);
    _log_page->set_visible(_tab == COMBAT_LOG_TAB);
    for (size_t i = 0; i < _tab_buttons.size(); ++i) _tab_buttons[i]->set_pressed(static_cast<int>(i) == _tab);
    if (_tab == COMBAT_LOG_TAB) _scroll_to_end();
    if (_rows_stale && _showing_rows()) _rebuild_rows();
}

// Both conditions matter: the statistics tab may be chosen while the panel itself is hidden.
// set_tab and show_panel each change one of them, which is why both check _rows_stale afterwards.
bool BattleSidePanel::_showing_rows() const {
    return visible() && _tab == STATISTICS_TAB;
}

void BattleSidePanel::show_panel(bool shown) {
    set_visible(shown);
    if (_rows_stale && _showing_rows()) _rebuild_rows();
}

// Rebuilds at once, even while hidden, which also clears _rows_stale. Before attach it only marks
// the button and leaves the list empty.
void BattleSidePanel::set_category(BattleStatistics::Category category) {
    _category = category;
    for (size_t i = 0; i < _category_buttons.size(); ++i)
        _category_buttons[i]->set_pressed(static_cast<int>(i) == category);
    _rebuild_rows();
}

// Meant to be called once, since it appends to _segments and a second pass would break the match
// with the log's indexes. What the log already holds is added first, then the signals bring the
// later additions.
void BattleSidePanel::attach(BattleReplay& replay) {
    _replay = &replay;
    CombatLog& log = replay.combat_log();
    for (size_t s = 0; s < log.segments().size(); ++s) {
        _add_segment(s);
        for (size_t e = 0; e < log.segments()[s].entries.size(); ++e) _add_entry(s, e);
    }
    _connections += log.segment_added.connect([this](size_t s) { _add_segment(s); });
    _connections += log.entry_added.connect([this](size_t s, size_t e) { _add_entry(s, e); });
    // A replayed entry is already in the timeline, so it pulses again instead of being added
    // twice.
    _connections += log.entry_replayed.connect([this](size_t s, size_t e) {
        if (engine::Control* entry = entry_control(s, e)) _pulse(*entry);
    });
    // The number is the index of the one segment to mark as loading; a value that matches none,
    // such as -1, hides the mark everywhere.
    _connections += log.loading_changed.connect([this](int loading) {
        for (size_t i = 0; i < _segments.size(); ++i)
            if (_segments[i]->loading) _segments[i]->loading->set_visible(static_cast<int>(i) == loading);
    });
    // Changes in other categories can be ignored, because set_category reads the rows afresh when
    // one of them is chosen.
    _connections += replay.statistics().changed.connect([this](BattleStatistics::Category c) {
        // A hidden list is rebuilt when it shows.
        if (c != _category) return;
        if (_showing_rows())
            _rebuild_rows();
        else
            _rows_stale = true;
    });
    // Makes the first rows, now that _replay is set.
    set_category(_category);
}

engine::Control* BattleSidePanel::segment_control(size_t segment) const {
    return segment < _segments.size() ? _segments[segment] : nullptr;
}

// Null when either index is past the end; the segment is checked first because the second test
// reads from it.
engine::Control* BattleSidePanel::entry_control(size_t segment, size_t entry) const {
    if (segment >= _segments.size() || entry >= _segments[segment]->entries.size()) return nullptr;
    return _segments[segment]->entries[entry];
}

size_t BattleSidePanel::row_count() const {
    return _row_controls.size();
}

engine::Control* BattleSidePanel::row_control(size_t row) const {
    return row < _row_controls.size() ? _row_controls[row] : nullptr;
}

void BattleSidePanel::_add_segment(size_t index) {
    const CombatLog::Segment& shown = _replay->combat_log().segments()[index];
    // Spacers go between segments, so three segments get two. They are children of the timeline
    // only and never enter _segments, which keeps its indexes equal to the log's.
    if (!_segments.empty()) {
        auto* spacer = _timeline->emplace_child<engine::Control>("spacer");
        spacer->set_custom_minimum_size({0, SPACER});
        spacer->set_mouse_filter(MouseFilter::PASS);
    }
    auto* segment = _timeline->emplace_child<Segment>();
    auto* header = segment->emplace_child<engine::BoxContainer>(false, "header");
    header->set_mouse_filter(MouseFilter::PASS);
    auto* label = header->emplace_child<engine::Label>(shown.label, "label");
    label->set_font_size(24);
    label->set_display(true);
    label->set_font_color(engine::Color(1.0f, 0.85f, 0.4f));
    segment->loading = header->emplace_child<engine::Label>(_tr("Loading..."), "LoadingIndicator");
    segment->loading->set_font_size(20);
    segment->loading->set_visible(false);
    segment->list = segment->emplace_child<engine::BoxContainer>(true, "entries");
    segment->list->set_mouse_filter(MouseFilter::PASS);
    segment->list->set_separation(2);
    // Captures the index and not the log's segment, so nothing here points into the log's storage
    // after this call.
    segment->on_pressed = [this, index] { _replay->combat_log().select_segment(index); };
    _segments.push_back(segment);
    _scroll_to_end();
}

// Picks the picture from one of three sources: a hero of the battle with its present experience, a
// bare definition with the experience stored in the element, or the element's icon if neither
// gives data. Without assets the control is still added with an empty picture, so it keeps its
// place in the row.
engine::Control* BattleSidePanel::_portrait(engine::Control& parent, const CombatLog::Element& element) {
    using Kind = CombatLog::Element::Kind;
    TooltipAssets::Picture picture;
    bool flip = false;
    if (_assets) {
        std::shared_ptr<const CharacterData> data;
        int experience = 0;
        bool left = true;
        if (element.kind == Kind::PORTRAIT && element.hero) {
            data = element.hero->character_data();
            experience = element.hero->get_visual_state().experience;
            left = element.hero->is_left_side();
        } else if (element.kind == Kind::DEFINITION_PORTRAIT && element.data) {
            data = element.data;
            experience = element.experience;
            left = element.left_side;
        }
        if (data) {
            picture = _assets->head_icon(*data, CharacterData::get_level(experience));
            // Heads of the right side are mirrored; a plain icon is not, as it belongs to no side.
            flip = !left;
        } else {
            picture = _assets->whole(element.icon);
        }
    }
    return parent.emplace_child<FittedPicture>(picture, PORTRAIT_SIZE, true, flip);
}

// The segment must have been added before, since it is looked up by index. Elements become
// controls from left to right, in the order the log lists them.
void BattleSidePanel::_add_entry(size_t segment_index, size_t entry_index) {
    using Kind = CombatLog::Element::Kind;
    Segment* segment = _segments[segment_index];
    const CombatLog::Entry& shown = _replay->combat_log().segments()[segment_index].entries[entry_index];
    auto* entry = segment->list->emplace_child<engine::BoxContainer>(false, "entry");
    entry->set_separation(SEPARATION);
    entry->set_mouse_filter(MouseFilter::PASS);
    entry->set_custom_minimum_size({0, ENTRY_HEIGHT});
    for (const CombatLog::Element& element : shown.elements) {
        switch (element.kind) {
            case Kind::PORTRAIT:
            case Kind::DEFINITION_PORTRAIT: _portrait(*entry, element); break;
            case Kind::ICON: {
                TooltipAssets::Picture picture = _assets ? _assets->whole(element.icon) : TooltipAssets::Picture{};
                const engine::Color tint = element.dark ? engine::Color(0.3f, 0.3f, 0.35f) : engine::Color::white();
                entry->emplace_child<FittedPicture>(picture, ICON_SIZE, false, false, tint);
                break;
            }
            case Kind::DAMAGE_NUMBER:
            case Kind::AMOUNT: {
                auto* label = entry->emplace_child<engine::Label>(element.text, "amount");
                label->set_font_size(24);
                label->set_display(true);
                // An AMOUNT keeps the label's usual colour; only damage numbers bring their own.
                if (element.kind == Kind::DAMAGE_NUMBER) label->set_font_color(element.color);
                label->set_align(element.align_left ? engine::TextLayout::Align::LEFT
                                                    : engine::TextLayout::Align::RIGHT);
                label->set_custom_minimum_size({36, ENTRY_HEIGHT});
                label->set_vertical_center(true);
                break;
            }
        }
    }
    // Hovering is passed to the log by index, and the log decides what it means; enter and exit
    // send the same pair so that the second can undo the first.
    _connections += entry->mouse_entered.connect(
        [this, segment_index, entry_index] { _replay->combat_log().hover_entry(segment_index, entry_index, true); });
    _connections += entry->mouse_exited.connect(
        [this, segment_index, entry_index] { _replay->combat_log().hover_entry(segment_index, entry_index, false); });
    if (_tooltips) attach_tooltip_text(*entry, *_tooltips, shown.hover_text);
    segment->entries.push_back(entry);
    _pulse(*entry);
    _scroll_to_end();
}

// Grows the control to 1.2 times its size and back in two steps of 0.1 seconds. The pivot at half
// the size makes it swell around its centre: for 200 by 48 that is (100, 24).
void BattleSidePanel::_pulse(engine::Control& control) {
    control.set_pivot(control.size() * 0.5f);
    auto tween = _tree.create_tween();
    // The setter below holds a bare reference to the control, so the tween is tied to the
    // control's life.
    tween->bind_node(&control);
    auto set = [&control](const engine::Vector2& v) { control.set_scale(v); };
    tween->method<engine::Vector2>(set, {1, 1}, {1.2f, 1.2f}, 0.1);
    tween->method<engine::Vector2>(set, {1.2f, 1.2f}, {1, 1}, 0.1);
}

void BattleSidePanel::_scroll_to_end() {
    // Once the timeline has taken its new size.
    engine::Handle<engine::ScrollContainer> scroll(_log_scroll);
    // The tree and the handle are parameters, not captures: the lambda object is gone once this
    // statement ends, while the coroutine's copies of its parameters last until it finishes. The
    // handle is asked again after the wait, as the container may have been removed meanwhile.
    _tree.start([](engine::SceneTree& tree, engine::Handle<engine::ScrollContainer> scroll) -> engine::Task<> {
        co_await tree.wait_seconds(0.01);
        if (auto* s = scroll.get()) s->set_scroll({100000, 100000});
    }(_tree, scroll));
}

void BattleSidePanel::_rebuild_rows() {
    _rows_stale = false;
    // Rows go away under the pointer: their highlights go with them.
    for (engine::Control* row : _row_controls) {
        // The row's address is the key under which its highlight was set, so it is released while
        // the row still exists.
        if (_replay) _replay->unhighlight(row);
        _rows->remove_child(row);
    }
    // The list holds rows only, so the separators are still children of _rows and the loop below
    // removes them.
    _row_controls.clear();
    _row_connections.clear();
    while (_rows->child_count() > 0) _rows->remove_child(_rows->child(0));
    if (!_replay) return;
    for (const BattleStatistics::Row& stat : _replay->statistics().rows(_category)) {
        auto* row = _rows->emplace_child<engine::BoxContainer>(false, "row");
        row->set_separation(SEPARATION);
        row->set_mouse_filter(MouseFilter::STOP);
        row->set_custom_minimum_size({0, 40});
        // A portrait element is made up here so that _portrait draws the head just as in the log,
        // with the hero's level and facing.
        CombatLog::Element portrait;
        portrait.kind = CombatLog::Element::Kind::PORTRAIT;
        portrait.hero = stat.character;
        _portrait(*row, portrait);
        auto* value = row->emplace_child<engine::Label>(std::to_string(stat.value), "value");
        value->set_font_size(24);
        value->set_display(true);
        value->set_custom_minimum_size({60, 36});
        value->set_vertical_center(true);
        auto* bar = row->emplace_child<engine::ProgressBar>("bar");
        bar->set_h_size_flags(SIZE_EXPAND_FILL);
        bar->set_custom_minimum_size({0, 18});
        bar->set_v_size_flags(SIZE_SHRINK_CENTER);
        bar->set_range(0, 1);
        // The fraction fills a range of 0 to 1, so 0.25 fills a quarter of the bar.
        bar->set_value(stat.fraction);
        // A row without a character counts as not left and gets the enemy colour.
        const bool left = stat.character && stat.character->is_left_side();
        bar->set_fill_style(engine::StyleBox::flat(left ? CombatLog::TEAM_COLOR : CombatLog::ENEMY_COLOR));
        // Copied out of the row because stat ends with this loop pass, while the hover callback
        // runs later.
        CharacterDisplay* hero = stat.character;
        _row_connections += row->mouse_entered.connect([this, row, hero] { _replay->highlight(row, {hero}); });
        _row_connections += row->mouse_exited.connect([this, row] { _replay->unhighlight(row); });
        _row_controls.push_back(row);
        auto* separator = _rows->emplace_child<engine::Separator>();
        separator->set_mouse_filter(MouseFilter::IGNORE);
    }
}

}  // namespace game
