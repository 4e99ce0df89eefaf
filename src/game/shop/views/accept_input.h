#pragma once
// The accept of the controller or the keyboard, as a focused place or item of
// the shop sees it: used (the press and its release), and announced on the press.

#include "engine/core/signal.h"
#include "engine/media/input_event.h"

namespace game {

// True when the event is an accept (its press announces `accepted`).
bool take_accept(const engine::InputEvent& event, engine::Signal<>& accepted);

}  // namespace game
