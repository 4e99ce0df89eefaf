#pragma once
// The row of links out of the game: the maker's site, the community (a chat
// group in the Simplified Chinese locale) and the feedback form. The
// trade-fair edition shows none.

#include <string>

#include "game/menu_logic/menu_context.h"

namespace game {

class SocialButtons {
public:
    enum class Link { MAKER, COMMUNITY, FEEDBACK };

    explicit SocialButtons(const MenuContext& context) : _context(context) {}

    bool visible() const;
    // The community button shows the chat group's icon (untinted) in place of the community logo.
    bool community_is_chat_group() const;
    // The address a button opens.
    std::string link_of(Link link) const;
    // Opens it; false when nothing opened.
    bool press(Link link) const;

    // The community address for the current locale (also the quit confirmation's).
    static std::string community_link(const MenuContext& context);
    static bool uses_chat_group(const MenuContext& context);

private:
    MenuContext _context;
};

}  // namespace game
