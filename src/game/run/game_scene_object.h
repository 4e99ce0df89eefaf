#pragma once
// A live scene as the run sees it: the shop, battle and main menu screens each
// register themselves with GameManager and name the top drawing layer that
// pop-ups (numbers, flying icons, the name pop-up) are added to.

#include "engine/core/node.h"

namespace game {

class GameSceneObject {
public:
    virtual ~GameSceneObject() = default;
    // The scene's top drawing layer; never null while the scene lives.
    virtual engine::Node* canvas_layer() = 0;
};

}  // namespace game
