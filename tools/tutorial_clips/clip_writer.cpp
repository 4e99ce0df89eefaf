/*
 * Turns full screens of the game into small frames in a fixed 216-colour palette, joins them into
 * one tall picture, and writes or compares that picture. The palette is never stored as a table:
 * index_of and colour_of compute it in both directions, and shrinking and writing share them, so a
 * shrunk pixel goes into the PNG without a second loss of colour. The functions keep no state
 * between calls. The expected order is shrink for each frame, stack for the list, then write_clip
 * or same_clip on the result.
 */
#include "clip_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ui/tutorial/tutorial_clip.h"

namespace tutorial_clips {

namespace {

using game::TutorialClip;

// Six levels a channel (216 colours): plenty for small frames of pixel art, and flat areas stay flat.
constexpr int LEVELS = 6;
// 216 entries, so an index fits in one byte and within the 256 colours an indexed PNG can hold.
// Raising LEVELS to 7 would give 343 and break both.
constexpr int PALETTE_SIZE = LEVELS * LEVELS * LEVELS;

// Adding 127 before dividing rounds to the nearest level: 25 gives 252 / 255 = 0, while 26 gives
// 257 / 255 = 1.
int level_of(int value) {
    return (value * (LEVELS - 1) + 127) / 255;
}

// The levels map to 0, 51, 102, 153, 204 and 255, and level_of takes each of these back to the
// same level.
uint8_t value_of(int level) {
    return static_cast<uint8_t>(level * 255 / (LEVELS - 1));
}

// Reads the three levels as a base-6 number with red as the highest digit; alpha is ignored. For
// example (255, 0, 51) has levels 5, 0, 1 and gives (5 * 6 + 0) * 6 + 1 = 181.
int index_of(engine::Color8 c) {
    return (level_of(c.r) * LEVELS + level_of(c.g)) * LEVELS + level_of(c.b);
}

// Undoes index_of by taking the digits apart: 181 / 36 = 5, 181 / 6 % 6 = 0 and 181 % 6 = 1, which
// is (255, 0, 51) again. The index must lie in 0 to 215.
engine::Color8 colour_of(int index) {
    return {value_of(index / (LEVELS * LEVELS)), value_of(index / LEVELS % LEVELS), value_of(index % LEVELS), 255};
}

}  // namespace

engine::Image shrink(const engine::Image& screen) {
    engine::Image out(TutorialClip::FRAME_WIDTH, TutorialClip::FRAME_HEIGHT, {0, 0, 0, 255});
    // Whole-number block sizes: when the screen is not an exact multiple of the frame, the pixels
    // left over at the right and bottom are not read.
    const int block_w = screen.width() / TutorialClip::FRAME_WIDTH;
    const int block_h = screen.height() / TutorialClip::FRAME_HEIGHT;
    // A screen smaller than the frame in either direction has no block to average, and the result
    // stays opaque black.
    if (block_w <= 0 || block_h <= 0) return out;
    for (int y = 0; y < TutorialClip::FRAME_HEIGHT; ++y) {
        for (int x = 0; x < TutorialClip::FRAME_WIDTH; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < block_h; ++dy) {
                for (int dx = 0; dx < block_w; ++dx) {
                    const engine::Color8 c = screen.get_pixel(x * block_w + dx, y * block_h + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            const int n = block_w * block_h;
            out.set_pixel(x, y,
                          colour_of(index_of({static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                              static_cast<uint8_t>(b / n), 255})));
        }
    }
    return out;
}

engine::Image stack(const std::vector<engine::Image>& frames) {
    // An empty list gives a picture of height zero. Frame i starts at row i * FRAME_HEIGHT, so the
    // frames are expected at the size shrink gives them.
    engine::Image out(TutorialClip::FRAME_WIDTH, TutorialClip::FRAME_HEIGHT * static_cast<int>(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i) out.blit(frames[i], 0, static_cast<int>(i) * TutorialClip::FRAME_HEIGHT);
    return out;
}

bool write_clip(const engine::Image& clip, const std::string& path) {
    // Laid out in index order, three bytes an entry, because the pixels written below are
    // index_of's numbers into this table.
    std::array<png_byte, PALETTE_SIZE * 3> palette{};
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        const engine::Color8 c = colour_of(i);
        palette[static_cast<size_t>(i) * 3] = c.r;
        palette[static_cast<size_t>(i) * 3 + 1] = c.g;
        palette[static_cast<size_t>(i) * 3 + 2] = c.b;
    }
    std::vector<png_byte> indices(static_cast<size_t>(clip.width()) * static_cast<size_t>(clip.height()));
    for (int y = 0; y < clip.height(); ++y) {
        for (int x = 0; x < clip.width(); ++x) {
            indices[static_cast<size_t>(y) * static_cast<size_t>(clip.width()) + static_cast<size_t>(x)] =
                static_cast<png_byte>(index_of(clip.get_pixel(x, y)));
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(clip.width());
    image.height = static_cast<png_uint_32>(clip.height());
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = PALETTE_SIZE;
    // The zero stride tells libpng that the rows are packed with no padding, as the indices vector
    // is filled.
    if (!png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, palette.data())) {
        std::fprintf(stderr, "tutorial_clips: cannot write %s: %s\n", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

// Sets `why` only when it returns false; on a match the caller's text is left as it was.
bool same_clip(const engine::Image& a, const engine::Image& b, std::string& why) {
    if (a.width() != b.width() || a.height() != b.height()) {
        why = "a size of " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " against " +
              std::to_string(b.width()) + "x" + std::to_string(b.height());
        return false;
    }
    // One palette step is 51 levels; a pixel a step away counts as rounding, more than 2% of them as a change.
    int off = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color8 p = a.get_pixel(x, y);
            const engine::Color8 q = b.get_pixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (d > 0) ++off;
        }
    }
    // One pixel in fifty, rounded down: a clip of 10,000 pixels may have 200 that differ, and the
    // 201st fails it.
    const int allowed = a.width() * a.height() / 50;
    if (off > allowed) {
        why = std::to_string(off) + " pixels differ (" + std::to_string(allowed) + " allowed)";
        return false;
    }
    return true;
}

}  // namespace tutorial_clips
