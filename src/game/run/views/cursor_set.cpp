/*
 * Builds system cursors from the pixel map files and each frame shows the one that suits the
 * control under the mouse and the state of mouse button 1. The constructor fills the slots of
 * _cursors in the order of MouseCursors::ALL, and process() relies on that shared index. _shown
 * remembers the picture set last, so that SDL is called only on a change.
 */
#include "game/run/views/cursor_set.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/media/sdl_deleter.h"
#include "engine/media/ui/base_button.h"
#include "engine/media/ui/line_edit.h"

namespace game {

CursorSet::CursorSet(const std::filesystem::path& assets_dir, engine::Gui& gui, engine::Input& input)
    : engine::Node("cursors"), _gui(gui), _input(input) {
    set_pause_mode(PauseMode::ALWAYS);
    for (size_t i = 0; i < MouseCursors::ALL.size(); ++i) {
        const auto& picture = MouseCursors::ALL[i];
        std::ifstream in(assets_dir / picture.file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto image = MouseCursors::parse_pixel_map(text, &error);
        if (!image) {
            engine::log::warning("media", "cursor {}: {}", picture.file, error.empty() ? "cannot be read" : error);
            // A picture that fails leaves its slot null, and the others still load.
            continue;
        }
        // The surface borrows the image's pixels without copying them, so the image must outlive
        // it; being declared later, the surface goes first.
        engine::SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
            image->data().data(), image->width(), image->height(), 32, image->width() * 4, SDL_PIXELFORMAT_RGBA32));
        if (!surface) continue;
        _cursors[i].reset(SDL_CreateColorCursor(surface.get(), picture.hot_x, picture.hot_y));
    }
}

// This body runs before the members are destroyed, so SDL is not left showing a freed cursor.
CursorSet::~CursorSet() {
    // Give the system's cursor back before ours go.
    if (_shown) SDL_SetCursor(SDL_GetDefaultCursor());
}

int CursorSet::loaded() const {
    int n = 0;
    for (const auto& cursor : _cursors) n += cursor != nullptr;
    return n;
}

// Nothing hovered is fine: a cast of null gives null and ends at the arrow, as does a disabled
// button.
MouseCursors::Shape CursorSet::shape_for(const engine::Control* hovered) {
    if (dynamic_cast<const engine::LineEdit*>(hovered)) return MouseCursors::Shape::IBEAM;
    if (const auto* button = dynamic_cast<const engine::BaseButton*>(hovered); button && !button->disabled()) {
        return MouseCursors::Shape::POINTING_HAND;
    }
    return MouseCursors::Shape::ARROW;
}

void CursorSet::process(double /*delta*/) {
    const auto& picture = MouseCursors::picture(shape_for(_gui.hovered()), _input.is_mouse_button_pressed(1));
    if (&picture == _shown) return;
    for (size_t i = 0; i < MouseCursors::ALL.size(); ++i) {
        // Without a loaded cursor for the picture, the one on screen stays and _shown keeps its
        // value.
        if (MouseCursors::ALL[i] == picture && _cursors[i]) {
            SDL_SetCursor(_cursors[i].get());
            _shown = &picture;
        }
    }
}

}  // namespace game
