#pragma once
// The credits: two lines with links (the engine's libraries and the music)
// and the maker's button. Links open in the system's browser.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class Credits {
public:
    struct Line {
        std::string text;  // to translate, then its link goes into "[url={link}]...[/url]"
        std::string link;
    };

    explicit Credits(const MenuContext& context) : _context(context) {}

    static const std::vector<Line>& lines();
    // Opens a link of the credits (only those the credits hold); false otherwise.
    bool open_link(const std::string& link) const;
    void press_maker() const;
    void back() { back_pressed.emit(); }

    engine::Signal<> back_pressed;

private:
    MenuContext _context;
};

}  // namespace game
