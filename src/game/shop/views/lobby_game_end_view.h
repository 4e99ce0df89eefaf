#pragma once
// The end of a lobby game over the shop: one way out, to the main menu.

#include <functional>

#include "game/ui/views/popup_views.h"

namespace game {

class LobbyGameEndView : public PopupView {
public:
    LobbyGameEndView(const ScreenContext& context, std::function<void()> main_menu);
    engine::Button* main_menu_button() const { return _main_menu; }

protected:
    engine::Control* safe_button() const override { return _main_menu; }

private:
    engine::Button* _main_menu = nullptr;
};

}  // namespace game
