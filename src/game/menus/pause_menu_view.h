#pragma once
// The pause menu over a running shop or battle, and the legend it opens. The
// game stays paused while the menu is up; it works on while paused.

#include <memory>

#include "engine/media/ui/button.h"
#include "engine/media/ui/tab_container.h"
#include "game/menu_logic/legend.h"
#include "game/menu_logic/pause_menu.h"
#include "game/menus/options_menu_view.h"
#include "game/ui/views/popup_views.h"

namespace game {

class LegendView : public PopupView {
public:
    // The side of the box each line's icon is drawn in.
    static constexpr float LEGEND_ICON = 36;

    explicit LegendView(const ScreenContext& context);
    Legend& rules() { return _rules; }
    engine::TabContainer* tabs() const { return _tabs; }
    engine::Button* back_button() const { return _back; }

protected:
    engine::Control* safe_button() const override { return _back; }

private:
    Legend _rules;
    engine::TabContainer* _tabs = nullptr;
    engine::Button* _back = nullptr;
};

class PauseMenuView : public PopupView {
public:
    explicit PauseMenuView(const ScreenContext& context);
    PauseMenu& rules() { return *_rules; }
    engine::Button* button(PauseMenu::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    LegendView* legend() const { return _legend; }
    OptionsMenuView* options() const { return _options; }

protected:
    engine::Control* safe_button() const override { return button(PauseMenu::Button::RESUME); }

private:
    void _refresh();

    std::unique_ptr<PauseMenu> _rules;
    engine::Button* _buttons[5] = {};
    LegendView* _legend = nullptr;
    OptionsMenuView* _options = nullptr;
    engine::Connection _language;
};

}  // namespace game
