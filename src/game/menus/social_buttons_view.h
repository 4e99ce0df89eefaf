#pragma once
// The row of three links out of the game (maker, community or chat group,
// feedback); nothing in the trade-fair edition.

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "game/menu_logic/social_buttons.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_context.h"

namespace game {

class AnimationComponent;

class SocialButtonsView : public engine::BoxContainer {
public:
    explicit SocialButtonsView(const ScreenContext& context);
    engine::Button* button(SocialButtons::Link link) const { return _buttons[static_cast<size_t>(link)]; }
    // The community caption follows the language.
    void refresh();
    // The buttons enter once `after` has entered.
    void enter_after(AnimationComponent* after);

private:
    MenuViewKit _kit;
    SocialButtons _rules;
    engine::Button* _buttons[3] = {};
    engine::Connection _language;
};

}  // namespace game
