/*
 * Keeps the credit lines in one list, built on the first call, and passes links on to the menu
 * context to open.
 */
#include "game/menu_logic/credits.h"

#include "game/build_settings.h"
#include "game/data/text_mark.h"

namespace game {

const std::vector<Credits::Line>& Credits::lines() {
    static const std::vector<Line> all{
        {mark_text("Made with [url={link}]SDL[/url] and friends"), "https://www.libsdl.org"},
        {mark_text("Music and sounds made with [url={link}]our own synthesiser[/url]"),
         std::string(build_settings::WEBSITE_URL)},
    };
    return all;
}

bool Credits::open_link(const std::string& link) const {
    for (const Line& line : lines()) {
        // The link must match a line's exactly; the result is then the context's own.
        if (line.link == link) return _context.open_link(link);
    }
    return false;
}

void Credits::press_maker() const {
    _context.open_link(build_settings::WEBSITE_URL);
}

}  // namespace game
