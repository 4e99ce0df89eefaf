#pragma once
// The shop's developer panel in the bottom left corner: the debug part (the
// upload box, the squad id field and its load button) and the cheat part (a
// row of buttons that change the run). It shows what the shop says and hands
// every press to the shop.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/panel_container.h"
#include "game/shop/shop_presenter.h"

namespace game {

class DeveloperPanelView : public engine::PanelContainer {
public:
    enum Cheat { ADD_COINS, LEVEL_UP_REWARD, ADD_LIFE, ADD_WIN, KILL, RELICS, CHEAT_COUNT };
    // Squad ids are whole numbers: no longer text is taken.
    static constexpr size_t MAX_SQUAD_ID_LENGTH = 19;

    struct Actions {
        std::function<void(bool)> upload_toggled;
        // The field's text, as typed.
        std::function<void(const std::string&)> load_squad;
        std::array<std::function<void()>, CHEAT_COUNT> cheats;
        // The panel's captions in the player's language; none: as written.
        std::function<std::string(std::string_view)> translate;
    };

    explicit DeveloperPanelView(Actions actions);

    // Shows the parts the panel names; the upload box takes its state without announcing it.
    void show(const ShopPresenter::DeveloperPanel& panel);

    engine::Control* debug_part() const { return _debug; }
    engine::Control* cheat_part() const { return _cheats; }
    engine::CheckBox* upload_box() const { return _upload; }
    engine::LineEdit* squad_id_field() const { return _squad_id; }
    engine::Button* load_button() const { return _load; }
    engine::Button* cheat_button(Cheat cheat) const { return _cheat_buttons[static_cast<size_t>(cheat)]; }

private:
    Actions _actions;
    engine::BoxContainer* _debug = nullptr;
    engine::BoxContainer* _cheats = nullptr;
    engine::CheckBox* _upload = nullptr;
    engine::LineEdit* _squad_id = nullptr;
    engine::Button* _load = nullptr;
    std::array<engine::Button*, CHEAT_COUNT> _cheat_buttons{};
    // The box is being set from the shop: its toggle is no player's.
    bool _showing = false;
};

}  // namespace game
