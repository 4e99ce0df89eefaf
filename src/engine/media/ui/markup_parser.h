#pragma once
// Reads bracket mark-up into a RichText. Tags:
//   [b]…[/b]                          bold
//   [color=red]…[/color], [color=#bd4035] (also #rgb, #rrggbbaa, and bd4035 without the #)
//   [outline_size=4]…[/outline_size]  [outline_color=black]…[/outline_color]
//   [img]path[/img], [img=36]path[/img], [img width=36 height=20]path[/img]
//   [url]meta[/url], [url=meta]text[/url]      a link region carrying the meta text
//   [wave amp=20 freq=5], [rainbow freq=1 sat=0.8 val=0.8],
//   [pulse color=#ffffff40 freq=1 ease=-2]     per-glyph effects, closed by [/wave] …
//   [lb] and [rb]                     a literal "[" and "]"
// An unknown or malformed tag, or a closing tag that does not close the
// innermost open one, shows as literal text. Tags still open at the end are
// closed there. Text from outside goes through escape() or RichText::add_text.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace engine {

class RichText;
class Texture;

class MarkupParser {
public:
    // Finds the texture of an [img] path; null when there is none.
    using ImageLoader = std::function<std::shared_ptr<const Texture>(std::string_view path)>;

    // Appends the mark-up to `text`.
    static void append(RichText& text, std::string_view markup, const ImageLoader& images = {});
    // The text with every "[" written as "[lb]", so that it reads back as itself.
    static std::string escape(std::string_view text);
    // A colour name (white, black, red, green, blue, yellow, orange, purple,
    // gray, …) or #rgb, #rgba, #rrggbb, #rrggbbaa (the last two also without "#"); none when neither.
    static std::optional<Color> parse_color(std::string_view text);
};

}  // namespace engine
