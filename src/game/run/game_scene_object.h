#pragma once
// A live scene as the run sees it: the shop, battle and main menu screens are
// registered with the scene registry (GameScenes) while they live, and name
// the top drawing layer that pop-ups (numbers, flying icons, the name pop-up)
// are added to, and their heads-up display if they have one.

#include "engine/core/node.h"

namespace game {

class GameSceneObject {
public:
    virtual ~GameSceneObject() = default;
    // The scene's top drawing layer; never null while the scene lives.
    virtual engine::Node* canvas_layer() = 0;
    // The scene's heads-up display; none by default.
    virtual engine::Node* heads_up_display() { return nullptr; }
};

}  // namespace game
