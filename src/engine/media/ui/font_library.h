#pragma once
// The interface's fonts: a regular and a bold face at any size, each falling
// back to a CJK face glyph by glyph. Opens SDL_ttf for as long as it lives.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/media/ui/bitmap_font.h"
#include "engine/media/ui/theme.h"
#include "engine/media/ui/ttf_font.h"

namespace engine {

class FontLibrary : public FontSource {
public:
    struct Paths {
        std::string regular;
        std::string bold;
        std::string cjk_regular;  // empty: no fallback
        std::string cjk_bold;
        long cjk_index = 0;  // face within the CJK collection
    };

    // DejaVu Sans with Noto Sans CJK (simplified Chinese face of the collection),
    // where Debian's font packages put them.
    static Paths system_paths();
    // Empty (logged) when SDL_ttf cannot start or the regular or bold face cannot be read.
    static std::optional<FontLibrary> open(Paths paths);

    FontLibrary(FontLibrary&&) noexcept;
    FontLibrary& operator=(FontLibrary&&) noexcept;
    ~FontLibrary() override;

    // Faces at a size in pixels, opened on first use and kept.
    const Font& regular(int size) const { return get(false, size); }
    const Font& bold(int size) const { return get(true, size); }
    const Font& get(bool bold, int size) const override;
    // The pixel font for numbers and titles, at scales of `step` from twice its size on
    // (BitmapFont::scale_for); its missing glyphs fall back to the bold face.
    void set_display_face(PixelFontFace face, int step = 1);
    const PixelFontFace* display_face() const { return _display_face.get(); }
    // Null until a display face is set.
    const Font* display(int size) const override;

private:
    FontLibrary() = default;

    Paths _paths;
    bool _ttf_open = false;
    mutable std::map<std::pair<bool, int>, std::unique_ptr<TtfFont>> _fonts;
    // Held apart, so the fonts drawn from it keep their face when the library moves.
    std::unique_ptr<PixelFontFace> _display_face;
    int _display_step = 1;
    mutable std::map<int, std::unique_ptr<BitmapFont>> _display_fonts;
};

}  // namespace engine
