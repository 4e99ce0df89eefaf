#pragma once
// The tilted "Coming soon" tag over a part of a screen that is not there yet;
// it bounces for as long as it is shown.

#include <string>

#include "engine/media/ui/label.h"

namespace game {

class ComingSoonLabel : public engine::Label {
public:
    static constexpr float TILT_DEGREES = -8.0f;

    // The text comes translated.
    explicit ComingSoonLabel(std::string text, int font_size = 22);
};

}  // namespace game
