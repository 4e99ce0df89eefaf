/*
 * Plays frame animations by moving `_frame` and `_progress` on with time and handing the matching
 * texture and region to the sprite. `_progress` is the position within the current frame, rising
 * from 0 to 1 when playing forwards and falling from 1 to 0 backwards. show_frame() indexes
 * without a range check, so the methods that change the frame, the set or the animation bring
 * `_frame` into range first.
 */
#include "engine/media/animated_sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

const SpriteFrames::Animation* AnimatedSprite::current() const {
    return _frames ? _frames->find(_animation) : nullptr;
}

int AnimatedSprite::frame_count() const {
    const auto* animation = current();
    return animation ? static_cast<int>(animation->frames.size()) : 0;
}

void AnimatedSprite::show_frame() {
    const auto* animation = current();
    if (!animation || animation->frames.empty()) {
        set_texture(nullptr);
        return;
    }
    const auto& frame = animation->frames[static_cast<size_t>(_frame)];
    set_texture(frame.texture);
    set_region(frame.region);
}

void AnimatedSprite::set_sprite_frames(std::shared_ptr<const SpriteFrames> frames) {
    _frames = std::move(frames);
    int count = frame_count();
    if (count == 0) {
        _frame = 0;
        _progress = 0;
    } else if (_frame >= count) {
        // Keeps the position where the new set allows it: frame 5 in an animation of 3 frames
        // becomes 2.
        _frame = count - 1;
    }
    show_frame();
}

void AnimatedSprite::set_animation(const std::string& name) {
    if (name == _animation) return;
    _animation = name;
    _frame = 0;
    _progress = 0;
    show_frame();
}

void AnimatedSprite::play(const std::string& name, double custom_speed, bool from_end) {
    std::string target = name.empty() ? _animation : name;
    // Playing the animation that already runs only updates its speed and keeps its position, so
    // play() may be called every frame. After stop() or a finished run it starts over.
    bool same = target == _animation && _playing;
    _animation = target;
    _custom_speed = custom_speed;
    _playing = true;
    if (!same) {
        int count = frame_count();
        bool backwards = custom_speed * _speed_scale < 0;
        if (from_end && count > 0) {
            _frame = count - 1;
            // Progress 1 on the last frame is the starting edge for backward play; played
            // forwards, this frame is over at once.
            _progress = 1;
        } else {
            _frame = 0;
            _progress = backwards ? 1 : 0;
        }
    }
    show_frame();
}

void AnimatedSprite::stop() {
    _playing = false;
    _frame = 0;
    _progress = 0;
    show_frame();
}

void AnimatedSprite::set_frame(int frame) {
    int count = frame_count();
    int clamped = count == 0 ? 0 : std::clamp(frame, 0, count - 1);
    // The signal depends on the clamped index, so asking for a frame past the end while on the
    // last one emits nothing, though progress still restarts.
    bool changed = clamped != _frame;
    _frame = clamped;
    _progress = 0;
    show_frame();
    if (changed) frame_changed.emit();
}

void AnimatedSprite::process(double delta) {
    // Held so that a slot replacing the frame set cannot pull it away mid-loop.
    std::shared_ptr<const SpriteFrames> frames = _frames;
    const auto* animation = current();
    if (!_playing || !animation || animation->frames.empty()) return;
    // 10 fps at a speed scale of 1 and a custom speed of -2 gives -20: twenty frames per second,
    // backwards.
    double speed = animation->fps * _speed_scale * _custom_speed;  // frames per second, signed
    if (speed == 0 || delta <= 0) return;
    const int last = static_cast<int>(animation->frames.size()) - 1;
    const bool forwards = speed > 0;
    double remaining = delta;
    // Each pass finishes the current frame or spends the rest of the time in it.
    while (remaining > 0) {
        // Seconds until this frame ends. At speed 10 and progress 0.25 that is 0.75 / 10 = 0.075
        // forwards, and at speed -10 it is 0.25 / 10 = 0.025.
        double left = forwards ? (1.0 - _progress) / speed : _progress / -speed;
        if (remaining < left) {
            _progress += remaining * speed;
            return;
        }
        remaining -= left;
        bool looped = false;
        if (forwards ? _frame < last : _frame > 0) {
            _frame += forwards ? 1 : -1;
        } else if (animation->loop) {
            _frame = forwards ? 0 : last;
            looped = true;
        } else {
            // The last frame stays on show. The state is settled before the signal, so a slot can
            // call play() and its changes are not overwritten.
            _progress = forwards ? 1 : 0;
            _playing = false;
            animation_finished.emit();
            return;
        }
        // The new frame is entered at its near edge: the start when going forwards, the end when
        // going backwards.
        _progress = forwards ? 0 : 1;
        show_frame();
        frame_changed.emit();
        if (looped) animation_looped.emit();
        // A slot may have stopped this or switched animations: the rest of the time is not ours.
        if (!_playing || current() != animation) return;
    }
}

Image AnimatedSprite::current_frame_image() const {
    return _frames ? _frames->frame_image(_animation, _frame) : Image{};
}

}  // namespace engine
