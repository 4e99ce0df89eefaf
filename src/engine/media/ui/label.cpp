/*
 * Keeps a plain copy of the text, which text() returns, and rebuilds the rich content from it on
 * each set_text.
 */
#include "engine/media/ui/label.h"

namespace engine {

Label::Label(std::string text, std::string name) : RichTextLabel(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_text(std::move(text));
}

void Label::set_text(std::string text) {
    _plain = std::move(text);
    modify([this](RichText& rich) {
        rich.clear();
        rich.add_text(_plain);
    });
}

}  // namespace engine
