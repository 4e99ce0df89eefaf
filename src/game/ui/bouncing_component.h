#pragma once
// An endless pulse of its target: up to `scale_target` in half of `time`,
// easing out, and back to the scale it had in the other half, easing in.

#include <memory>

#include "engine/core/node.h"
#include "engine/core/tween.h"
#include "game/ui/animation_target.h"

namespace game {

class BouncingComponent : public engine::Node {
public:
    struct Settings {
        double time = 1.0;
        float scale_target = 1.1f;
    };

    BouncingComponent(std::unique_ptr<AnimationTarget> target, Settings settings);

    const Settings& settings() const { return _settings; }
    bool is_bouncing() const { return _tween && _tween->is_valid(); }

protected:
    void on_enter_tree() override;

private:
    std::unique_ptr<AnimationTarget> _target;
    Settings _settings;
    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace game
