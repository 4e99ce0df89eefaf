#pragma once
// The weekly-deck tool in the deck menu's top-left corner: a toggle folding
// out a panel with the server environments to choose from, a reload button, the loading
// notice and the weeks, each a deck (its hero, title, dates, Save and Remove)
// or an upload button. WeeklyDebugContainer holds the rules.

#include <vector>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/panel_container.h"
#include "game/menu_logic/weekly_debug_container.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_context.h"

namespace game {

class WeeklyDebugContainerView : public engine::Control, private WeeklyDebugContainerPresenter {
public:
    static constexpr engine::Color FAULTY{1.0f, 0.38f, 0.18f};    // orange-red
    static constexpr engine::Color CURRENT{0.25f, 0.88f, 0.82f};  // turquoise

    WeeklyDebugContainerView(const ScreenContext& context, DeckMenu* deck_menu);

    WeeklyDebugContainer& rules() { return _rules; }
    engine::CheckBox* toggle() const { return _toggle; }
    engine::PanelContainer* content() const { return _content; }
    // The environments' buttons, in the rules' order; the chosen one is held down.
    const std::vector<engine::Button*>& environment_buttons() const { return _environments; }
    engine::Button* reload_button() const { return _reload; }
    engine::Label* loading_indicator() const { return _loading; }

    // What is drawn for one row of the rules' list, in the same order.
    struct RowControls {
        engine::Control* line = nullptr;
        engine::Label* title = nullptr;
        engine::Label* period = nullptr;
        engine::Button* save = nullptr;
        engine::Button* remove = nullptr;
        engine::Button* upload = nullptr;
    };
    const std::vector<RowControls>& rows() const { return _rows; }

protected:
    void on_ready() override;

private:
    void refresh_weekly_list() override;
    void _show_environment();
    RowControls _add_entry(const WeeklyDebugContainer::Row& row);
    RowControls _add_upload(const WeeklyDebugContainer::Row& row);

    ScreenContext _screen;

    MenuViewKit _kit;
    WeeklyDebugContainer _rules;
    engine::CheckBox* _toggle = nullptr;
    engine::PanelContainer* _content = nullptr;
    std::vector<engine::Button*> _environments;
    engine::Button* _reload = nullptr;
    engine::Label* _loading = nullptr;
    engine::BoxContainer* _list = nullptr;
    std::vector<RowControls> _rows;
    bool _refreshing = false;
    bool _opened = false;
};

}  // namespace game
