/*
 * Builds the row of link buttons, hands their presses to the rules, and rewrites the captions when
 * the language changes.
 */
#include "game/menus/social_buttons_view.h"

#include "game/run/event_bus.h"
#include "game/ui/views/menu_widgets.h"

namespace game {

SocialButtonsView::SocialButtonsView(const ScreenContext& context)
    : engine::BoxContainer(false, "social_buttons"),
      _kit(menu_view_kit(context)),
      _rules(MenuRules(context).make<SocialButtons>()) {
    set_separation(12);
    // Leaves the buttons null and the language signal unconnected; refresh() and enter_after()
    // check for null because of this.
    if (!_rules.visible()) {
        set_visible(false);
        return;
    }
    using Link = SocialButtons::Link;
    for (Link link : {Link::MAKER, Link::COMMUNITY, Link::FEEDBACK}) {
        // The link's value is the slot, and refresh() writes captions by slot number, so both must
        // keep one order.
        _buttons[static_cast<size_t>(link)] = add_button(
            *this, _kit, "", [this, link] { _rules.press(link); }, 180);
    }
    refresh();
    _language = context.services.event_bus().language_changed.connect([this] { refresh(); });
}

void SocialButtonsView::refresh() {
    if (!_buttons[0]) return;
    _buttons[0]->set_text(_kit.tr("Web site"));
    _buttons[1]->set_text(_rules.community_is_chat_group() ? _kit.tr("Chat group") : _kit.tr("Community"));
    _buttons[2]->set_text(_kit.tr("Feedback"));
}

}  // namespace game

namespace game {

void SocialButtonsView::enter_after(AnimationComponent* after) {
    for (engine::Button* button : _buttons) {
        if (button) add_entrance(*button, after);
    }
}

}  // namespace game
