/*
 * Sums each decoded code point's advance and the kerning with its left neighbour, giving 0 for an
 * empty text.
 */
#include "engine/media/ui/font.h"

#include "engine/media/ui/utf8.h"

namespace engine {

float Font::measure(std::string_view text) const {
    std::u32string codepoints = utf8::decode(text);
    float width = 0;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        if (i > 0) width += kerning(codepoints[i - 1], codepoints[i]);
        width += advance(codepoints[i]);
    }
    return width;
}

}  // namespace engine
