#pragma once
// The game's mouse cursors: an arrow, a pointing hand (over things that can be
// pressed) and a text beam, the first two with a pressed look shown while the
// left button is held. The pictures are small text pixel maps of our own
// under assets/cursors/; the hot spots are fixed here.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/image.h"

namespace game {

class MouseCursors {
public:
    enum class Shape { ARROW, POINTING_HAND, IBEAM };
    static constexpr int SIZE = 32;

    struct Picture {
        std::string_view file;  // below the asset folder
        int hot_x = 0;
        int hot_y = 0;
        friend bool operator==(const Picture&, const Picture&) = default;
    };

    static constexpr Picture ARROW = {"cursors/arrow.txt", 6, 3};
    static constexpr Picture ARROW_PRESSED = {"cursors/arrow_pressed.txt", 6, 3};
    static constexpr Picture POINTING_HAND = {"cursors/pointing_hand.txt", 10, 0};
    static constexpr Picture POINTING_HAND_PRESSED = {"cursors/pointing_hand_pressed.txt", 10, 0};
    static constexpr Picture IBEAM = {"cursors/ibeam.txt", 16, 18};
    static constexpr std::array<Picture, 5> ALL = {ARROW, ARROW_PRESSED, POINTING_HAND, POINTING_HAND_PRESSED, IBEAM};

    // The picture of a shape while the left button is held or not; the text beam has one look.
    static const Picture& picture(Shape shape, bool left_pressed);

    // A SIZE by SIZE picture from its pixel map: lines of "." (clear), "k" (outline),
    // "w" (white) and "g" (pressed grey); lines starting with "#" are comments.
    // Empty, with the reason in `error`, for anything else.
    static std::optional<engine::Image> parse_pixel_map(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
