/*
 * Reads named colours from a text file and derives the tones used for shading from any colour.
 * Loading turns each value into a colour through parse_hex, or through resolve when it names an
 * earlier entry. The tone functions are static, need no loaded palette, and all go through mix,
 * which rounds and clamps each channel.
 */
#include "palette.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace art {

namespace {
// Gives 0 to 15 for either letter case and -1 for anything else.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamps before the cast, since a value outside 0 to 255 would not fit the byte: 254.6 becomes 255
// and -3 becomes 0.
uint8_t clamp_channel(double v) {
    return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
}
}  // namespace

bool Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log::error("art", "cannot open palette {}", path);
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Comments start with "//" here because '#' begins a colour.
        if (auto hash = line.find("//"); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string name, value;
        if (!(words >> name)) continue;
        words >> value;
        auto color = parse_hex(value);
        // A value may be the name of a colour defined further up, which makes an alias. Names
        // further down are not known yet and fail.
        if (!color) color = resolve(value);
        if (!color) {
            engine::log::error("art", "{}:{}: bad colour \"{}\"", path, number, value);
            return false;
        }
        _colors[name] = *color;
    }
    return true;
}

std::optional<engine::Color8> Palette::resolve(const std::string& name) const {
    if (!name.empty() && name[0] == '#') return parse_hex(name);
    auto it = _colors.find(name);
    if (it == _colors.end()) return std::nullopt;
    return it->second;
}

std::optional<engine::Color8> Palette::parse_hex(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    // Each step reads the two digits after i: "#ff8000" fills channels 0 to 2 and leaves alpha at
    // 255, while nine characters allow a fourth step for alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hex_digit(text[i + 1]);
        int lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return engine::Color8{channels[0], channels[1], channels[2], channels[3]};
}

engine::Color8 Palette::mix(engine::Color8 a, engine::Color8 b, double t) {
    return {clamp_channel(a.r + (b.r - a.r) * t), clamp_channel(a.g + (b.g - a.g) * t),
            clamp_channel(a.b + (b.b - a.b) * t), clamp_channel(a.a + (b.a - a.a) * t)};
}

// Shadows lean cool and highlights warm, so a lit form reads without black lines inside it.
engine::Color8 Palette::shadow(engine::Color8 c) {
    // Blue is darkened less than red and green, then the tint adds more of it: a grey of 200
    // becomes 132, 132, 140 and ends as 114, 112, 127. Passing c.a in the tint keeps the alpha
    // unchanged.
    engine::Color8 darker{clamp_channel(c.r * 0.66), clamp_channel(c.g * 0.66), clamp_channel(c.b * 0.7), c.a};
    return mix(darker, {44, 30, 76, c.a}, 0.2);
}

engine::Color8 Palette::highlight(engine::Color8 c) {
    return mix(c, {255, 246, 222, c.a}, 0.38);
}

// Always opaque, whatever the alpha of c.
engine::Color8 Palette::outline(engine::Color8 c) {
    engine::Color8 darker{clamp_channel(c.r * 0.25), clamp_channel(c.g * 0.25), clamp_channel(c.b * 0.3), 255};
    return mix(darker, {20, 12, 28, 255}, 0.55);
}

}  // namespace art
