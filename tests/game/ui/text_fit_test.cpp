// Names too long for their room end with an ellipsis, cut between characters.
#include "game/ui/text_fit.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Ten units a code point, whatever its bytes.
float code_points_times_ten(std::string_view text) {
    float width = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
    return width;
}

TEST(TextFit, ALongNameEndsWithAnEllipsisThatFits) {
    struct Case {
        const char* text;
        float width;
        const char* shown;
    };
    const Case cases[] = {
        {"Ada", 30, "Ada"},
        {"Ada", 1000, "Ada"},
        {"Bartholomew", 60, "Barth\u2026"},
        // A cut before a blank drops the blank.
        {"Max Power", 50, "Max\u2026"},
        // Never inside a character of several bytes.
        {"Zo\u00eb\u00eb\u00eb", 40, "Zo\u00eb\u2026"},
        {"\u65e5\u672c\u8a9e\u306e\u540d\u524d", 30, "\u65e5\u672c\u2026"},
        // No room even for one character: the ellipsis alone.
        {"Bartholomew", 5, "\u2026"},
    };
    for (const Case& c : cases) {
        const std::string shown = fit_to_width(c.text, c.width, code_points_times_ten);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
    }
}

}  // namespace
}  // namespace game
