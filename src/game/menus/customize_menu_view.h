#pragma once
// The customise menu over the main menu: a panel with a tab per kind of
// cosmetic, a grid of selection buttons on each, and Back. It leaves the
// player's panel in the main menu's corner free, so every choice shows there
// at once. The rules are CustomizeMenu's.

#include <array>
#include <functional>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/tab_container.h"
#include "game/menu_logic/customize_menu.h"
#include "game/menus/selection_button.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

class CustomizeMenuView : public engine::Control, private CustomizeMenuPresenter, public BackHandler {
public:
    // What the menu reaches of the main menu under it.
    struct Host {
        std::function<void(int order)> set_top_layer_order;
        std::function<void(const FrameData* frame)> update_frame;
    };

    CustomizeMenuView(const ScreenContext& context, Host host);
    ~CustomizeMenuView() override;

    CustomizeMenu& rules() { return _rules; }
    engine::TabContainer& tabs() const { return *_tabs; }
    engine::Button* back_button() const { return _back; }
    // The tab's buttons, in the order of its entries.
    const std::vector<SelectionButton*>& buttons(CustomizeMenu::Tab tab) const {
        return _buttons[static_cast<size_t>(tab)];
    }
    void back() override { _rules.back(); }

protected:
    void on_ready() override;

private:
    void build_tabs() override;
    void show_entry(CustomizeMenu::Tab tab, size_t index) override;
    void set_top_layer_order(int order) override;
    void update_frame(const FrameData* frame) override;
    void focus_on_open() override;
    void focus_first(CustomizeMenu::Tab tab) override;
    void close() override;

    SelectionButton* _make_button(CustomizeMenu::Tab tab, const CustomizeMenu::Entry& entry);

    ScreenContext _screen;

    MenuViewKit _kit;
    Host _host;
    CustomizeMenu _rules;
    engine::TabContainer* _tabs = nullptr;
    std::array<engine::GridContainer*, CustomizeMenu::TAB_COUNT> _grids{};
    std::array<std::vector<SelectionButton*>, CustomizeMenu::TAB_COUNT> _buttons;
    engine::Button* _back = nullptr;
    AnimationComponent* _entrance = nullptr;
    AnimationComponent* _back_entrance = nullptr;
    bool _opened = false;
    engine::Connection _back_connection;
    engine::ConnectionList _connections;
};

}  // namespace game
