/*
 * Builds the options screen as a scrolling column of rows, a caption and a control for each
 * setting, and passes every edit on to the OptionsMenu rules. Control signals call the rules'
 * setters; the rules answer through their changed signal, which runs _refresh to translate the
 * texts again, show or hide rows and relink the focus. The builders, the refresh and the focus
 * links share _rows, indexed by Row, so a row has to be built before the others reach for its
 * control. Closing goes through the rules too, and destroying the view tells them that the player
 * has left.
 */
#include "game/menus/options_menu_view.h"

#include <utility>

#include "engine/media/input.h"
#include "game/data/text_mark.h"
#include "game/run/event_bus.h"
#include "game/run/gamepad_controls.h"
#include "game/run/settings.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/gamepad_focus.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

using Side = engine::Control::Side;
// The dialog and the list are sized from these two widths: 600 + 560 + 120 makes a dialog 1280
// wide, and 600 + 560 + 40 a list of 1200. A wider control needs no other change there.
constexpr float CAPTION_WIDTH = 600;
constexpr float CONTROL_WIDTH = 560;
constexpr float ROW_HEIGHT = 56;
constexpr float LIST_HEIGHT = 640;
constexpr int CAPTION_SIZE = 30;

}  // namespace

// The order matters: the dialog is built first, then the rows, then the lists are filled, and
// _refresh comes last because it uses the language label, the Back button and both lists without
// checking for null.
OptionsMenuView::OptionsMenuView(const ScreenContext& context)
    : PopupView(context, "options_menu"), _rules(MenuRules(context).make_owned<OptionsMenu>()) {
    const MenuViewKit& kit = this->kit();
    set_pause_mode(PauseMode::ALWAYS);
    if (kit.gamepad) _controls = &kit.gamepad->controls();
    build(kit.tr("Options"), CAPTION_WIDTH + CONTROL_WIDTH + 120);
    _scroll = dialog().body->emplace_child<engine::ScrollContainer>("options_list");
    _scroll->set_custom_minimum_size({CAPTION_WIDTH + CONTROL_WIDTH + 40, LIST_HEIGHT});
    // The stick scrolls by the screen's own rule, in whole pixels.
    _scroll->set_stick_enabled(false);
    _column = _scroll->emplace_child<engine::BoxContainer>(true);
    _column->set_separation(10);
    _column->set_h_size_flags(SIZE_EXPAND_FILL);

    OptionsMenu& rules = *_rules;
    // Both volumes start with the mouse's step; the handlers below replace it whenever one of them
    // gains the focus.
    _volumes[0] = _add_slider(Row::SOUND_VOLUME, mark_text("Sound volume"), 0, 1, OptionsMenu::MOUSE_VOLUME_STEP,
                              rules.sfx_volume(), [this](double v) { _rules->set_sfx_volume(v); });
    _volumes[1] = _add_slider(Row::MUSIC_VOLUME, mark_text("Music volume"), 0, 1, OptionsMenu::MOUSE_VOLUME_STEP,
                              rules.music_volume(), [this](double v) { _rules->set_music_volume(v); });
    for (engine::Slider* volume : _volumes) {
        // Fine steps by mouse, coarse ones by controller, on both sliders.
        _connections += volume->focus_entered.connect([this] {
            // Read at the moment of focus, so a change of device shows in the step the next time a
            // volume slider is focused. Without gamepad controls the mouse's step is used.
            const double step = OptionsMenu::volume_step(!_controls || _controls->mouse_is_active());
            for (engine::Slider* v : _volumes) v->set_range(0, 1, step);
        });
    }
    {
        engine::Control& box = _add_row(Row::LANGUAGE, mark_text("Language"));
        auto* language = box.emplace_child<engine::BoxContainer>(false);
        language->set_separation(12);
        language->set_custom_minimum_size({CONTROL_WIDTH, ROW_HEIGHT});
        _previous_language = add_button(
            *language, kit, "<", [this] { _rules->previous_language(); }, 72);
        _previous_language->set_name("previous_language");
        _language = add_label(*language, rules.language_name(), CAPTION_SIZE);
        // The label takes what the two buttons and the two gaps leave: 560 - 2 * 72 - 24 = 392, so
        // that 72 + 12 + 392 + 12 + 72 fills the 560 exactly.
        _language->set_custom_minimum_size({CONTROL_WIDTH - 2 * 72 - 24, 0});
        _language->set_v_size_flags(SIZE_SHRINK_CENTER);
        _language->set_align(engine::TextLayout::Align::CENTER);
        _next_language = add_button(
            *language, kit, ">", [this] { _rules->next_language(); }, 72);
        _next_language->set_name("next_language");
        // _add_row leaves the control to its caller. Here it is the box around the two buttons,
        // which is why _link_rows treats this row apart and links the buttons themselves.
        _rows[index(Row::LANGUAGE)].control = language;
    }
    _add_field(Row::PLAYER_NAME, mark_text("Player name"), rules.player_name(),
               [this](std::string name) { _rules->set_player_name(std::move(name)); });
    _add_field(Row::NAME_OVERRIDE, mark_text("Name override"), rules.name_override(),
               [this](std::string name) { _rules->set_name_override(std::move(name)); });
    _add_check(Row::BACKGROUND_BLUR, mark_text("Background blur"), rules.background_blur(),
               [this](bool on) { _rules->set_background_blur(on); });
    _add_check(Row::UNSPENT_RESOURCES_WARNING, mark_text("Warn about unspent coins and rerolls"),
               rules.unspent_resources_warning(), [this](bool on) { _rules->set_unspent_resources_warning(on); });
    _add_check(Row::DISCORD_POST, mark_text("Post wins to the community server"), rules.discord_post(),
               [this](bool on) { _rules->set_discord_post(on); });
    _add_check(Row::FULLSCREEN, mark_text("Fullscreen"), rules.fullscreen(),
               [this](bool on) { _rules->set_fullscreen(on); });
    // Both lists are made empty; _fill_lists gives them their items once all the rows stand.
    _add_list(Row::WINDOW_SIZE, mark_text("Window size"), [this](size_t i) { _rules->choose_window_size(i); });
    _add_list(Row::FPS_LIMIT, mark_text("Frame-rate limit"), [this](size_t i) { _rules->choose_fps_item(i); });
    // Adding 0.5 before the cast rounds to the nearest whole number, since the cast alone cuts off
    // the fraction: 349.9999 becomes 350, where a bare cast would give 349.
    _add_slider(Row::CONTROLLER_SENSITIVITY, mark_text("Controller sensitivity"), Settings::MIN_CONTROLLER_SENSITIVITY,
                Settings::MAX_CONTROLLER_SENSITIVITY, 50, rules.controller_sensitivity(),
                [this](double v) { _rules->set_controller_sensitivity(static_cast<int>(v + 0.5)); });
    _add_check(Row::ANONYMOUS_OPPONENTS, mark_text("Anonymous opponents"), rules.anonymous_opponents(),
               [this](bool on) { _rules->set_anonymous_opponents(on); });
    _add_slider(Row::TOOLTIP_SNAP_DURATION, mark_text("Tooltip snap duration"), Settings::MIN_TOOLTIP_SNAP_DURATION,
                Settings::MAX_TOOLTIP_SNAP_DURATION, 0.05, rules.tooltip_snap_duration(),
                [this](double v) { _rules->set_tooltip_snap_duration(v); });
    _add_check(Row::SCREEN_SHAKE, mark_text("Screen shake"), rules.screen_shake(),
               [this](bool on) { _rules->set_screen_shake(on); });

    // The button only tells the rules; the closing itself waits for their back_pressed signal,
    // connected below.
    _back = add_button(
        *dialog().buttons, kit, kit.tr("Back"), [this] { _rules->back(); }, 240);
    _connections += _rules->back_pressed.connect([this] { close(); });
    _connections += _rules->changed.connect([this] { _refresh(); });
    // Filled before the first refresh, which reads the last entry of the frame-rate list when the
    // counts agree.
    _fill_lists();
    _refresh();
}

// Done on destruction rather than in the Back handler, so it happens whichever way the screen goes
// away.
OptionsMenuView::~OptionsMenuView() {
    // Leaving the display tells the game server of a changed name, once.
    _rules->leave();
}

void OptionsMenuView::back() {
    // Presses the button instead of closing directly, so this way out and a click share one path,
    // and a disabled Back holds both up.
    if (_back && !_back->disabled()) _back->press();
}

// Makes the part that all rows have in common and records it under the row's index. The caller
// adds the control to the returned box and must store it in _rows, since _link_rows and
// _fill_lists take it from there.
engine::Control& OptionsMenuView::_add_row(Row which, const char* text) {
    auto* box = _column->emplace_child<engine::BoxContainer>(false);
    box->set_separation(20);
    box->set_name(std::string("row_") + std::to_string(index(which)));
    auto* caption = add_label(*box, kit().tr(text), CAPTION_SIZE);
    // A long caption (German, say) wraps rather than pushing its control aside.
    caption->set_wrap(true);
    caption->set_fit_content(true);
    caption->set_custom_minimum_size({CAPTION_WIDTH, 0});
    caption->set_v_size_flags(SIZE_SHRINK_CENTER);
    RowParts& parts = _rows[index(which)];
    parts.box = box;
    parts.caption = caption;
    // Kept untranslated, so that _refresh can translate it again after a change of language.
    parts.text = text;
    // Decided once, while building: a row without an explanation now never gets the hover handler.
    if (_rules->explanation(which)) {
        // The caption takes the pointer so that it can explain the row too.
        caption->set_mouse_filter(MouseFilter::STOP);
        _connections += caption->mouse_entered.connect([this, which] { _explain(which); });
    }
    return *box;
}

// Shared by the caption's hover and by the control's hover and focus, so mouse and controller
// players get the same explanation.
void OptionsMenuView::_explain(Row which) {
    TooltipManager* tooltips = kit().tooltips;
    const RowParts& parts = _rows[index(which)];
    if (!tooltips || !parts.box) return;
    // The row is the source of both halves: moving from the caption to the control keeps it.
    if (tooltips->has_tooltip_from_source(parts.box)) return;
    // Asked for again at each showing, so the text is the rules' present one and not the one from
    // when the row was built.
    const std::optional<std::string> text = _rules->explanation(which);
    if (!text) return;
    // Comes after the check for a text, so a row with nothing to say leaves the shown tooltips
    // alone. Clearing before adding keeps the explanations of two rows from standing together.
    tooltips->remove_all_tooltips();
    tooltips->add_tooltip_text(tooltip_source_of(*parts.box), *text);
}

engine::Slider* OptionsMenuView::_add_slider(Row which, const char* text, double min, double max, double step,
                                             double value, std::function<void(double)> set) {
    engine::Control& box = _add_row(which, text);
    auto* slider = box.emplace_child<engine::Slider>();
    slider->set_focus_mode(FocusMode::ALL);
    slider->set_custom_minimum_size({CONTROL_WIDTH, ROW_HEIGHT});
    // The range goes first so that the value is placed within the slider's real limits and step.
    slider->set_range(min, max, step);
    // Shown without acting: the value is the one in use already.
    slider->set_value(value);
    // Left and right move the slider, never the focus.
    slider->set_focus_neighbor(Side::LEFT, slider);
    slider->set_focus_neighbor(Side::RIGHT, slider);
    // Connected only after the starting value is set, so building the screen doesn't write the
    // setting back through the rules.
    _connections += slider->value_changed.connect([set = std::move(set)](double v) { set(v); });
    if (_rules->explanation(which)) {
        _connections += slider->mouse_entered.connect([this, which] { _explain(which); });
        // Focus explains the row as well as hovering does, for a player who moves by controller
        // and has no pointer on it.
        _connections += slider->focus_entered.connect([this, which] { _explain(which); });
    }
    slider->set_name(std::string("option_") + std::to_string(index(which)));
    _rows[index(which)].control = slider;
    return slider;
}

// The same pattern as the slider: the starting state is set before the handler is connected, so
// showing the box doesn't count as a choice by the player.
engine::CheckBox* OptionsMenuView::_add_check(Row which, const char* text, bool on, std::function<void(bool)> set) {
    engine::Control& box = _add_row(which, text);
    auto* check = box.emplace_child<engine::CheckBox>();
    check->set_focus_mode(FocusMode::ALL);
    check->set_toggle_mode(true);
    check->set_custom_minimum_size({CONTROL_WIDTH, ROW_HEIGHT});
    check->set_pressed(on);
    _connections += check->toggled.connect([set = std::move(set)](bool value) { set(value); });
    if (_rules->explanation(which)) {
        _connections += check->mouse_entered.connect([this, which] { _explain(which); });
        _connections += check->focus_entered.connect([this, which] { _explain(which); });
    }
    check->set_name(std::string("option_") + std::to_string(index(which)));
    _rows[index(which)].control = check;
    return check;
}

engine::LineEdit* OptionsMenuView::_add_field(Row which, const char* text, const std::string& value,
                                              std::function<void(std::string)> set) {
    engine::Control& box = _add_row(which, text);
    auto* field = box.emplace_child<engine::LineEdit>();
    field->set_focus_mode(FocusMode::ALL);
    field->set_custom_minimum_size({CONTROL_WIDTH, ROW_HEIGHT});
    field->set_max_length(32);
    field->set_text(value);
    // Every change of the text reaches the rules, not just a finished entry, so nothing typed is
    // lost if the player leaves with the field still focused.
    _connections += field->text_changed.connect([set = std::move(set)](const std::string& v) { set(v); });
    if (_rules->explanation(which)) {
        _connections += field->mouse_entered.connect([this, which] { _explain(which); });
        _connections += field->focus_entered.connect([this, which] { _explain(which); });
    }
    field->set_name(std::string("option_") + std::to_string(index(which)));
    _rows[index(which)].control = field;
    return field;
}

// Unlike the other builders it takes no starting value, because the items and the selection come
// later from _fill_lists.
engine::OptionButton* OptionsMenuView::_add_list(Row which, const char* text, std::function<void(size_t)> choose) {
    engine::Control& box = _add_row(which, text);
    auto* list = box.emplace_child<engine::OptionButton>();
    list->set_focus_mode(FocusMode::ALL);
    list->set_custom_minimum_size({CONTROL_WIDTH, ROW_HEIGHT});
    _connections += list->item_selected.connect([choose = std::move(choose)](int i) {
        // A negative index means no item. Cast to size_t, -1 would become a huge index, so it is
        // dropped here.
        if (i >= 0) choose(static_cast<size_t>(i));
    });
    list->set_name(std::string("option_") + std::to_string(index(which)));
    _rows[index(which)].control = list;
    return list;
}

// Items go in by the rules' own order, as the position in the list is what choose_window_size and
// choose_fps_item are called with.
void OptionsMenuView::_fill_lists() {
    auto fill = [](engine::Control* control, const std::vector<OptionsMenu::Item>& items, size_t selected) {
        // The cast is unchecked: the two rows passed in below have to be ones made by _add_list.
        auto* list = static_cast<engine::OptionButton*>(control);
        // The lists are filled more than once in the view's life, so the old items go first or
        // each refill would add them again.
        list->clear_items();
        for (const OptionsMenu::Item& item : items) list->add_item(item.text);
        list->select(static_cast<int>(selected));
    };
    fill(control(Row::WINDOW_SIZE), _rules->window_sizes(), _rules->selected_window_size());
    fill(control(Row::FPS_LIMIT), _rules->fps_items(), _rules->selected_fps_item());
}

// Runs after every change the rules report, whichever setting it was. It therefore sets all the
// texts and the visibility anew instead of working out what changed.
void OptionsMenuView::_refresh() {
    const MenuViewKit& kit = this->kit();
    dialog().title->set_text(kit.tr("Options"));
    for (size_t i = 0; i < _rows.size(); ++i) {
        const RowParts& parts = _rows[i];
        // A Row value for which no row was built has no box, caption or control to touch.
        if (!parts.box) continue;
        const auto which = static_cast<Row>(i);
        parts.caption->set_text(kit.tr(parts.text));
        parts.box->set_visible(_rules->visible(which));
    }
    _language->set_text(_rules->language_name());
    _back->set_text(kit.tr("Back"));
    static_cast<engine::OptionButton*>(control(Row::WINDOW_SIZE))->set_disabled(!_rules->enabled(Row::WINDOW_SIZE));
    // Rows may just have come or gone, and the focus must not be led to a hidden one.
    _link_rows();
    // "Max" in the language now chosen.
    auto* fps = static_cast<engine::OptionButton*>(control(Row::FPS_LIMIT));
    const std::vector<OptionsMenu::Item>& items = _rules->fps_items();
    // The count and the last item's text stand for the whole frame-rate list. After a change of
    // language the word for "Max" differs, and both lists are filled again; when count and text
    // agree, they are left as they are.
    if (fps->item_count() != items.size() || fps->item_text(items.size() - 1) != items.back().text) _fill_lists();
}

void OptionsMenuView::_link_rows() {
    // Up and down go row by row: the geometry alone would pass by the language's small buttons.
    _previous_language->set_focus_neighbor(Side::RIGHT, _next_language);
    _next_language->set_focus_neighbor(Side::LEFT, _previous_language);
    // One entry for each visible row, from top to bottom, with the controls that can take the
    // focus in it: two for the language, one for the others.
    std::vector<std::vector<engine::Control*>> rows;
    for (size_t i = 0; i < _rows.size(); ++i) {
        if (!_rows[i].box || !_rules->visible(static_cast<Row>(i))) continue;
        if (static_cast<Row>(i) == Row::LANGUAGE) {
            rows.push_back({_previous_language, _next_language});
        } else {
            rows.push_back({_rows[i].control});
        }
    }
    // Back joins as the last row, so moving down from the last visible setting reaches it, and
    // moving up from it returns there.
    rows.push_back({_back});
    // Each neighbouring pair is linked both ways, to the front control of the other row. From the
    // row above the language, down leads to "<"; from "<" and ">" alike, down leads to the row
    // below; from there, up leads to "<" again. The top row gets no upper neighbour here, and Back
    // no lower one.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (engine::Control* upper : rows[i]) upper->set_focus_neighbor(Side::BOTTOM, rows[i + 1].front());
        for (engine::Control* lower : rows[i + 1]) lower->set_focus_neighbor(Side::TOP, rows[i].front());
    }
}

void OptionsMenuView::process(double delta) {
    PopupView::process(delta);
    const engine::Input* input = kit().input;
    if (!input || !_scroll) return;
    // The rules turn the stick's position and the time passed into whole pixels, in place of the
    // container's own stick scrolling, which the constructor switched off.
    const int pixels = _rules->scroll_pixels(input->controller_axis(GamepadControls::RIGHT_STICK_Y), delta);
    // The step is added to the present position, so stick and wheel can be mixed. A step of zero
    // leaves the scroll untouched.
    if (pixels != 0) _scroll->set_scroll(_scroll->scroll() + engine::Vector2{0, static_cast<float>(pixels)});
}

}  // namespace game
