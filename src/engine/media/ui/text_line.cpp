/*
 * Puts the string into a RichText as plain text and lays it out unwrapped; _text must be
 * initialised before _layout, which is built from it.
 */
#include "engine/media/ui/text_line.h"

namespace engine {

TextLayout TextLine::lay_out(const Font& font, const RichText& text) {
    TextLayout::Options options;
    options.regular = &font;
    return TextLayout::build(text, options);
}

TextLine::TextLine(const Font& font, std::string_view text)
    : _text([&] {
          RichText rich;
          rich.add_text(text);
          return rich;
      }()),
      _layout(lay_out(font, _text)) {}

}  // namespace engine
