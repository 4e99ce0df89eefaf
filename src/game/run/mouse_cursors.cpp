/*
 * Picks the picture for a cursor shape and turns a text pixel map into an image. The parser walks
 * the text line by line and paints one image row per picture line. It hands the image back only
 * when exactly SIZE rows of SIZE pixels were read; the first fault ends the reading with a reason.
 */
#include "game/run/mouse_cursors.h"

#include <fmt/format.h>

namespace game {

const MouseCursors::Picture& MouseCursors::picture(Shape shape, bool left_pressed) {
    switch (shape) {
        case Shape::POINTING_HAND: return left_pressed ? POINTING_HAND_PRESSED : POINTING_HAND;
        case Shape::IBEAM: return IBEAM;
        case Shape::ARROW: break;
    }
    return left_pressed ? ARROW_PRESSED : ARROW;
}

std::optional<engine::Image> MouseCursors::parse_pixel_map(std::string_view text, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<engine::Image> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    engine::Image image(SIZE, SIZE);
    int row = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // After the last line this lies beyond the text, which ends the loop; a final newline
        // therefore adds no row.
        start = end + 1;
        // With its carriage return kept, a line from a file with Windows line ends would count 33
        // pixels and be refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // Checked before painting, so set_pixel gets no row past the image. Blank and comment
        // lines do not advance row, so messages count picture rows from 0.
        if (row >= SIZE) return fail(fmt::format("more than {} rows", SIZE));
        if (line.size() != SIZE) return fail(fmt::format("row {} has {} pixels, not {}", row, line.size(), SIZE));
        for (int x = 0; x < SIZE; ++x) {
            engine::Color8 color;
            switch (line[static_cast<size_t>(x)]) {
                case '.': color = engine::Color8{0, 0, 0, 0}; break;
                case 'k': color = engine::Color8{20, 16, 28, 255}; break;
                case 'w': color = engine::Color8{250, 248, 240, 255}; break;
                case 'g': color = engine::Color8{176, 172, 186, 255}; break;
                default: return fail(fmt::format("row {}: unknown pixel '{}'", row, line[static_cast<size_t>(x)]));
            }
            image.set_pixel(x, row, color);
        }
        ++row;
    }
    if (row != SIZE) return fail(fmt::format("{} rows, not {}", row, SIZE));
    return image;
}

}  // namespace game
