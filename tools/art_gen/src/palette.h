#pragma once
// Named colours and the tone rules (shadow, highlight, outline) every picture shares.

#include <map>
#include <optional>
#include <string>

#include "engine/core/image.h"

namespace art {

class Palette {
public:
    // Reads "name #rrggbb" lines; false (with a message) on a malformed line.
    bool load(const std::string& path);
    // A palette name or a literal "#rrggbb" / "#rrggbbaa"; none when unknown.
    std::optional<engine::Color8> resolve(const std::string& name) const;
    void set(const std::string& name, engine::Color8 c) { _colors[name] = c; }

    static std::optional<engine::Color8> parse_hex(const std::string& text);
    static engine::Color8 mix(engine::Color8 a, engine::Color8 b, double t);
    static engine::Color8 shadow(engine::Color8 c);
    static engine::Color8 highlight(engine::Color8 c);
    static engine::Color8 outline(engine::Color8 c);
    static engine::Color8 with_alpha(engine::Color8 c, uint8_t a) {
        c.a = a;
        return c;
    }

private:
    std::map<std::string, engine::Color8> _colors;
};

}  // namespace art
