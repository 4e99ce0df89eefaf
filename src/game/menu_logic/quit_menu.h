#pragma once
// The confirmation before the game ends, with the way to the community.

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class QuitMenu {
public:
    enum class Button { BACK, QUIT, COMMUNITY, WISHLIST };

    explicit QuitMenu(const MenuContext& context) : _context(context) {}

    // The community button shows the chat group's icon in the Simplified Chinese locale.
    bool community_is_chat_group() const;
    bool visible(Button button) const;
    void press(Button button);

    engine::Signal<> closed;

private:
    MenuContext _context;
    bool _quitting = false;
};

}  // namespace game
