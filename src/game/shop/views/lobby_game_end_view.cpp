#include "game/shop/views/lobby_game_end_view.h"

#include <utility>

#include "game/ui/views/menu_widgets.h"

namespace game {

LobbyGameEndView::LobbyGameEndView(const ScreenContext& context, std::function<void()> main_menu)
    : PopupView(context, "lobby_game_end") {
    const MenuViewKit& kit = this->kit();
    build(kit.tr("The lobby game is over"));
    add_label(*dialog().body, kit.tr("Thanks for playing!"), 0, menu_colors::DIM);
    // The shop leaves the scene on the press; the dialog stays until then.
    _main_menu = add_button(
        *dialog().buttons, kit, kit.tr("Main menu"),
        [main_menu = std::move(main_menu)] {
            if (main_menu) main_menu();
        },
        260);
}

}  // namespace game
