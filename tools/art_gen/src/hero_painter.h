#pragma once
// Draws the frames of one hero from its descriptor, the part library and the body templates:
// humanoid (normal, small, big), and the shape bodies of creatures (blob, quad, bird,
// fly, wave, sway, float) whose outline is a part and whose motion comes from the template.

#include <string>
#include <vector>

#include "canvas.h"
#include "engine/core/image.h"
#include "hero_descriptor.h"
#include "palette.h"
#include "part_library.h"

namespace art {

struct AnimationInfo {
    std::string name;
    int frames;
    int fps;
    bool loop;
};

class HeroPainter {
public:
    static constexpr int CELL = 32;
    static const std::vector<AnimationInfo>& animations();

    HeroPainter(const PartLibrary& parts, const Palette& palette) : _parts(parts), _palette(palette) {}

    // One frame of an animation at a level; problems (unknown part or colour) go to errors.
    engine::Image paint(const HeroDescriptor& hero, int level, const std::string& animation, int frame,
                        std::vector<std::string>& errors) const;

private:
    struct Pose;
    SlotColors colors_for(const HeroDescriptor& hero, int level, std::vector<std::string>& errors) const;
    const PixelMap* part(const std::string& name, const HeroDescriptor& hero, std::vector<std::string>& errors) const;
    void paint_humanoid(Canvas& c, const HeroDescriptor& hero, int level, const Pose& pose, const SlotColors& colors,
                        std::vector<std::string>& errors) const;
    void paint_shape(Canvas& c, const HeroDescriptor& hero, int level, const std::string& animation, int frame,
                     const SlotColors& colors, std::vector<std::string>& errors) const;
    void draw_attached(Canvas& c, const HeroDescriptor& hero, int level, const std::string& key, int origin_x,
                       int origin_y, const SlotColors& colors, std::vector<std::string>& errors, bool behind) const;
    void add_glow(Canvas& c, const SlotColors& colors, int frame, uint64_t seed) const;

    const PartLibrary& _parts;
    const Palette& _palette;
};

}  // namespace art
