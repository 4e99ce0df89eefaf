#pragma once
// The main menu's developer panels in its bottom-left corner: the debug panel
// (a toggle folding away the round field with Start at round, and Reset
// statistics and achievements) and, above it, the cheat panel with its unlock
// key; and the short notice that the reset action shows. DeveloperPanels
// decides what is shown; this draws it and passes the presses on.

#include <functional>
#include <string>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/panel_container.h"
#include "game/menu_logic/developer_panels.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_context.h"

namespace game {

class DeveloperPanelsView : public engine::Control {
public:
    DeveloperPanelsView(const ScreenContext& context, DeveloperPanels& panels);

    void refresh();
    void show_timed_label(const std::string& text, double seconds);

    engine::PanelContainer* cheat_panel() const { return _cheat_panel; }
    engine::Button* unlock_key_button() const { return _unlock_key; }
    engine::PanelContainer* debug_panel() const { return _debug_panel; }
    engine::CheckBox* controls_toggle() const { return _toggle; }
    engine::Control* controls() const { return _controls; }
    engine::LineEdit* round_field() const { return _round; }
    engine::Button* start_at_round_button() const { return _start; }
    engine::Button* reset_button() const { return _reset; }
    engine::Label* notice() const { return _notice; }

protected:
    void process(double delta) override;

private:
    class ActionTap;
    void _start_at_round();

    DeveloperPanels& _panels;
    engine::PanelContainer* _cheat_panel = nullptr;
    engine::Button* _unlock_key = nullptr;
    engine::PanelContainer* _debug_panel = nullptr;
    engine::CheckBox* _toggle = nullptr;
    engine::BoxContainer* _controls = nullptr;
    engine::LineEdit* _round = nullptr;
    engine::Button* _start = nullptr;
    engine::Button* _reset = nullptr;
    engine::Label* _notice = nullptr;
    double _notice_left = 0.0;
    bool _refreshing = false;
};

}  // namespace game
