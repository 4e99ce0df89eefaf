#pragma once
// The game's own mouse cursors on SDL: the pointing hand over buttons, the
// text beam over text fields, the arrow elsewhere, each in its pressed look
// while the left button is held. Drivers without cursors (the dummy one)
// keep the system's.

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/core/node.h"
#include "engine/media/input.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/gui.h"
#include "game/run/mouse_cursors.h"

namespace game {

class CursorSet : public engine::Node {
public:
    // Loads every picture from the asset folder; one that cannot be made is left to the system.
    CursorSet(const std::filesystem::path& assets_dir, engine::Gui& gui, engine::Input& input);
    ~CursorSet() override;

    // The shape for what the pointer is over.
    static MouseCursors::Shape shape_for(const engine::Control* hovered);
    // How many of the pictures became SDL cursors.
    int loaded() const;

protected:
    void process(double delta) override;

private:
    struct CursorDeleter {
        void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    };
    using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;

    engine::Gui& _gui;
    engine::Input& _input;
    std::array<CursorPtr, MouseCursors::ALL.size()> _cursors;
    const MouseCursors::Picture* _shown = nullptr;
};

}  // namespace game
