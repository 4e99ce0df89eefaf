/*
 * Decides whether the social buttons show and what each one opens. The choice of community depends
 * only on the context passed in, which lets the quit menu share it without an object of this
 * class.
 */
#include "game/menu_logic/social_buttons.h"

#include "game/build_settings.h"
#include "game/online/online_manager.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"

namespace game {

bool SocialButtons::visible() const {
    return !_context.game.features().has("vandrel");
}

bool SocialButtons::uses_chat_group(const MenuContext& context) {
    // Needs the exact code: "zh_TW", or a context without settings, gets the general community
    // address.
    return context.settings != nullptr && context.settings->active_locale() == "zh_CN";
}

std::string SocialButtons::community_link(const MenuContext& context) {
    return std::string(uses_chat_group(context) ? build_settings::CHAT_URL : build_settings::COMMUNITY_URL);
}

bool SocialButtons::community_is_chat_group() const {
    return uses_chat_group(_context);
}

std::string SocialButtons::link_of(Link link) const {
    switch (link) {
        case Link::MAKER: return std::string(build_settings::WEBSITE_URL);
        case Link::COMMUNITY: return community_link(_context);
        case Link::FEEDBACK: return std::string(build_settings::FEEDBACK_URL);
    }
    return {};
}

// Feedback handed to the online service counts as done whatever comes of it; for the other links
// the result is what open_link returns. Without that service, feedback opens as a plain link too.
bool SocialButtons::press(Link link) const {
    if (!visible()) return false;
    // The server client knows the feedback form's address of this build.
    if (link == Link::FEEDBACK && _context.online != nullptr) {
        _context.online->feedback();
        return true;
    }
    return _context.open_link(link_of(link));
}

}  // namespace game
