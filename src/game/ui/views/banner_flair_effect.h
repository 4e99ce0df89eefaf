#pragma once
// A banner flair drawn over a panel: its picture repeated as small particles
// that move the way the picture's name says (embers rise and flicker, snow
// drifts down, sparkles twinkle in place, bubbles wobble upwards). The motion
// is a function of time alone, so two panels with one flair look alike and a
// frame at a given time is always the same.

#include <memory>
#include <string>

#include "engine/media/texture.h"
#include "engine/media/ui/control.h"

namespace game {

class BannerFlairEffect : public engine::Control {
public:
    enum class Motion { NONE, RISE, FALL, TWINKLE, WOBBLE };
    static constexpr int PARTICLES = 14;

    BannerFlairEffect();

    // The flair's picture (asset path) and the picture itself; an empty path or no texture: nothing drawn.
    void set_material(const std::string& material, std::shared_ptr<const engine::Texture> texture);
    Motion motion() const { return _motion; }
    // The motion a picture stands for, by its file name; NONE for a name it does not know.
    static Motion motion_of(const std::string& material);
    // Seconds since the flair was set (moved on by process).
    void set_time(double seconds) { _time = seconds; }

protected:
    void process(double delta) override;
    void draw(engine::DrawContext& context) override;

private:
    Motion _motion = Motion::NONE;
    std::shared_ptr<const engine::Texture> _texture;
    double _time = 0;
};

}  // namespace game
