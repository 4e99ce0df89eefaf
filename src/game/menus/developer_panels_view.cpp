/*
 * Draws the cheat panel, the debug panel and a timed notice, and forwards their buttons and two
 * input actions to a DeveloperPanels object that holds the state. The view keeps no copy of that
 * state: refresh reads it again and sets visibility and the check box to match. The notice is
 * separate, started by show_timed_label and counted down in process.
 */
#include "game/menus/developer_panels_view.h"

#include <charconv>

#include "engine/media/routed_event.h"
#include "game/run/views/game_input_actions.h"
#include "game/ui/views/menu_widgets.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
constexpr float BUTTON_HEIGHT = 44;
constexpr size_t MAX_ROUND_DIGITS = 3;

// The connection is detached, so nobody can cut it later: whatever the action captures must live
// as long as the button can be pressed.
engine::Button* small_button(engine::Control& parent, const std::string& caption, std::function<void()> action) {
    auto* button = parent.emplace_child<engine::Button>(caption);
    button->set_focus_mode(engine::Control::FocusMode::ALL);
    button->set_custom_minimum_size({0, BUTTON_HEIGHT});
    button->pressed.connect(std::move(action)).detach();
    return button;
}

}  // namespace

// The menu's own input actions reach it whatever control is under the pointer.
class DeveloperPanelsView::ActionTap : public engine::CanvasItem {
public:
    explicit ActionTap(DeveloperPanels& panels) : engine::CanvasItem("developer_action_tap"), _panels(panels) {}

protected:
    // Reacts to the release, so holding a key down does not repeat the action, and one event sets
    // off at most one of the two.
    void on_input(engine::RoutedEvent& event) override {
        if (event.is_action_released(TOGGLE_CHEATS_ACTION)) {
            _panels.toggle_cheats();
        } else if (event.is_action_released(RESET_STATE_ACTION)) {
            _panels.reset_state();
        }
    }

private:
    DeveloperPanels& _panels;
};

// The panels object is kept by reference here and in the action tap, so it must outlive this view.
DeveloperPanelsView::DeveloperPanelsView(const ScreenContext& context, DeveloperPanels& panels)
    : engine::Control("developer_panels"), _panels(panels) {
    const MenuViewKit kit = menu_view_kit(context);
    // The view covers the whole screen, so it has to let the pointer through to the controls
    // beneath it; the column does the same for its gaps.
    set_mouse_filter(MouseFilter::IGNORE);
    emplace_child<ActionTap>(panels);
    set_size(SCREEN);
    auto* column = emplace_child<engine::BoxContainer>(true);
    column->set_separation(8);
    column->set_mouse_filter(MouseFilter::IGNORE);
    column->set_position({40, 330});

    _cheat_panel = column->emplace_child<engine::PanelContainer>();
    _cheat_panel->set_name("cheat_panel");
    _cheat_panel->set_style(menu_panel_style());
    _unlock_key = small_button(*_cheat_panel, kit.tr("+1 unlock key"), [this] { _panels.grant_unlock_key(); });

    _debug_panel = column->emplace_child<engine::PanelContainer>();
    _debug_panel->set_name("debug_panel");
    _debug_panel->set_style(menu_panel_style());
    auto* debug = _debug_panel->emplace_child<engine::BoxContainer>(true);
    debug->set_separation(8);
    _toggle = debug->emplace_child<engine::CheckBox>(kit.tr("Developer"));
    _toggle->set_toggle_mode(true);
    _toggle->set_focus_mode(FocusMode::ALL);
    _toggle->set_custom_minimum_size({0, BUTTON_HEIGHT});
    _toggle->toggled
        .connect([this](bool on) {
            // Only a toggle by the user goes on to the panels; one caused by set_pressed within
            // refresh is ignored and cannot feed back.
            if (!_refreshing) _panels.set_controls_shown(on);
        })
        .detach();
    _controls = debug->emplace_child<engine::BoxContainer>(true, "developer_controls");
    _controls->set_separation(8);
    auto* round_row = _controls->emplace_child<engine::BoxContainer>(false);
    round_row->set_separation(8);
    _round = round_row->emplace_child<engine::LineEdit>();
    _round->set_focus_mode(FocusMode::ALL);
    _round->set_custom_minimum_size({90, BUTTON_HEIGHT});
    // With three characters at most, the number typed is no greater than 999 and cannot overflow
    // the int it is parsed into.
    _round->set_max_length(MAX_ROUND_DIGITS);
    _round->set_text("1");
    _round->text_submitted.connect([this](const std::string&) { _start_at_round(); }).detach();
    _start = small_button(*round_row, kit.tr("Start at round"), [this] { _start_at_round(); });
    _reset = small_button(*_controls, kit.tr("Reset statistics and achievements"),
                          [this] { _panels.reset_stats_and_achievements(); });

    _notice = add_title(*this, "", 36);
    _notice->set_name("reset_notice");
    _notice->set_outline(4, engine::Color(0.05f, 0.04f, 0.03f));
    _notice->set_align(engine::TextLayout::Align::CENTER);
    _notice->set_rect({0, 288}, {SCREEN.x, 44});
    _notice->set_visible(false);
    // Comes last because it uses the panels, the check box and the controls made above.
    refresh();
}

// Shared by the Enter key in the field and the start button. The whole text must be a number: "12"
// gives 12, while "12a" stops before the end and an empty field reports an error, so both give 1.
void DeveloperPanelsView::_start_at_round() {
    int round = 1;
    const std::string& text = _round->text();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), round);
    // A field that holds no number starts at the first round.
    if (error != std::errc() || end != text.data() + text.size()) round = 1;
    _panels.start_at_round(round);
}

void DeveloperPanelsView::refresh() {
    // Raised around the changes below so that the check box's handler can tell them from a press.
    _refreshing = true;
    _cheat_panel->set_visible(_panels.has_cheat_panel() && _panels.cheat_panel_visible());
    _debug_panel->set_visible(_panels.has_debug_panel());
    _toggle->set_pressed(_panels.controls_shown());
    _controls->set_visible(_panels.controls_shown());
    _refreshing = false;
}

// A new text replaces the one showing and restarts the time; the two are not queued.
void DeveloperPanelsView::show_timed_label(const std::string& text, double seconds) {
    _notice->set_text(text);
    _notice->set_visible(true);
    _notice_left = seconds;
}

void DeveloperPanelsView::process(double delta) {
    // Nothing to do once the time has run out, so the notice is hidden a single time, in the frame
    // that reaches zero. With 2 seconds and steps of 0.5 that is the fourth call.
    if (_notice_left <= 0.0) return;
    _notice_left -= delta;
    if (_notice_left <= 0.0) _notice->set_visible(false);
}

}  // namespace game
