#pragma once
// The store's own text input for the game's text fields while it runs on the
// store's handheld device, and the game's on-screen keyboard standing in for
// the store's when the store is our stand-in.

#include <functional>

#include "engine/media/ui/control.h"
#include "engine/media/ui/line_edit.h"

namespace game {

class FakeDesktopStore;
class PlatformManager;

// On the handheld, the field asks for the store's text input when it takes the focus and when
// the controller's A is released on it; the text entered becomes the field's, announced as if
// typed there. Ends with the field.
void attach_store_text_input(engine::LineEdit& field, PlatformManager& platform);

// The stand-in store opens the game's keyboard over the control `overlay` gives (none: nothing
// is shown) and answers with what the player typed there.
void show_stand_in_text_input_on_screen(FakeDesktopStore& store, std::function<engine::Control*()> overlay);

}  // namespace game
