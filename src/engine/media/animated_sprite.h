#pragma once
// A sprite that plays the named animations of a SpriteFrames: at the
// animation's frames per second times the speed scale, forwards or backwards,
// looping or stopping at its last frame.

#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/core/signal.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frames.h"

namespace engine {

class AnimatedSprite : public Sprite {
public:
    explicit AnimatedSprite(std::string name = {}) : Sprite(std::move(name)) {}

    // Switches the frame set; an animation of the same name continues at the same frame.
    void set_sprite_frames(std::shared_ptr<const SpriteFrames> frames);
    const std::shared_ptr<const SpriteFrames>& sprite_frames() const { return _frames; }

    // Plays `name` (empty: the current animation) at `custom_speed` (negative
    // plays backwards), from its start, or from its end when `from_end`. An
    // animation that is already playing keeps its frame.
    void play(const std::string& name = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(const std::string& name = "") { play(name, -1.0, true); }
    // Holds the current frame.
    void pause() { _playing = false; }
    // Stops and goes back to the first frame.
    void stop();
    bool is_playing() const { return _playing; }
    bool has_animation(const std::string& name) const { return _frames && _frames->has_animation(name); }

    const std::string& animation() const { return _animation; }
    // Selects an animation without playing it, at its first frame.
    void set_animation(const std::string& name);
    int frame() const { return _frame; }
    // Jumps to a frame (clamped to the animation), at the start of it.
    void set_frame(int frame);
    // How far through the current frame, 0 to 1.
    double frame_progress() const { return _progress; }
    double speed_scale() const { return _speed_scale; }
    // Multiplies the animation's speed; negative plays backwards.
    void set_speed_scale(double scale) { _speed_scale = scale; }
    int frame_count() const;
    // The pixels of the frame shown; empty without one.
    Image current_frame_image() const;

    // A non-looping animation reached its end.
    Signal<> animation_finished;
    // A looping animation went round.
    Signal<> animation_looped;
    Signal<> frame_changed;

protected:
    void process(double delta) override;

private:
    const SpriteFrames::Animation* current() const;
    void show_frame();

    std::shared_ptr<const SpriteFrames> _frames;
    std::string _animation = "default";
    int _frame = 0;
    double _progress = 0;
    double _speed_scale = 1;
    double _custom_speed = 1;
    bool _playing = false;
};

}  // namespace engine
