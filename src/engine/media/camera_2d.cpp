/*
 * Advances a decaying shake in process() and combines its latest offset with position and zoom in
 * view_transform().
 */
#include "engine/media/camera_2d.h"

#include <cmath>

namespace engine {

void Camera2D::shake(double duration, Vector2 intensity, Vector2 frequency) {
    _shake_duration = duration;
    _shake_left = duration;
    _shake_intensity = intensity;
    _shake_frequency = frequency;
}

void Camera2D::stop_shake() {
    _shake_left = 0;
    _shake_offset = {};
}

void Camera2D::process(double delta) {
    if (_shake_left <= 0) {
        _shake_offset = {};
        return;
    }
    double t = _shake_left;
    // Time left is above 0 here, so the duration it started from is too. With 0.5 of 2 seconds
    // left the strength is a quarter.
    double fade = t / _shake_duration;
    _shake_offset = {static_cast<float>(fade * _shake_intensity.x * std::sin(t * _shake_frequency.x)),
                     static_cast<float>(fade * _shake_intensity.y * std::sin(t * _shake_frequency.y))};
    _shake_left -= delta;
}

Transform2D Camera2D::view_transform() const {
    // The right factor applies first: the world shifts, then zoom scales it about the screen's top
    // left.
    return Transform2D::scaling(_zoom) * Transform2D::translation(-(_position + _shake_offset));
}

}  // namespace engine
