/*
 * Opens font faces on first use and keeps them by size, so that drawing can ask by weight and
 * size. open() starts SDL_ttf and makes a library that owns that start until it is destroyed or
 * moved from. get() serves the regular and bold faces with their CJK fallback, and display()
 * builds pixel fonts that lean on the bold face from get(), which is why the pixel fonts are
 * cleared first.
 */
#include "engine/media/ui/font_library.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

FontLibrary::Paths FontLibrary::system_paths() {
    Paths paths;
    paths.regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    paths.bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    for (const char* folder : {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/noto"}) {
        std::string regular = std::string(folder) + "/NotoSansCJK-Regular.ttc";
        std::string bold = std::string(folder) + "/NotoSansCJK-Bold.ttc";
        std::error_code error;
        // The first folder with the regular collection wins, and that file serves for bold too
        // when the bold one is absent. With neither folder the CJK paths stay empty and get() adds
        // no fallback.
        if (std::filesystem::exists(regular, error)) {
            paths.cjk_regular = regular;
            paths.cjk_bold = std::filesystem::exists(bold, error) ? bold : regular;
            // The collection holds Japanese, Korean, simplified and traditional
            // Chinese faces; each has every CJK glyph, shaped for its region.
            paths.cjk_index = 2;
            break;
        }
    }
    return paths;
}

std::optional<FontLibrary> FontLibrary::open(Paths paths) {
    if (TTF_Init() != 0) {
        log::error("font", "cannot start SDL_ttf: {}", TTF_GetError());
        return std::nullopt;
    }
    FontLibrary library;
    // Set before the faces are tried, so that a failed return below still quits SDL_ttf as the
    // library is destroyed.
    library._ttf_open = true;
    library._paths = std::move(paths);
    // Try both faces now, so a missing file is found at start and not mid-frame.
    for (bool bold : {false, true}) {
        auto font = TtfFont::open(bold ? library._paths.bold : library._paths.regular, 16);
        if (!font) return std::nullopt;
    }
    return library;
}

FontLibrary::FontLibrary(FontLibrary&& other) noexcept
    : _paths(std::move(other._paths)),
      _ttf_open(std::exchange(other._ttf_open, false)),
      _fonts(std::move(other._fonts)),
      _display_face(std::move(other._display_face)),
      _display_step(other._display_step),
      _display_fonts(std::move(other._display_fonts)) {}

FontLibrary& FontLibrary::operator=(FontLibrary&& other) noexcept {
    if (this != &other) {
        // Fonts are closed before TTF_Quit(), as SDL_ttf requires.
        _display_fonts.clear();
        _fonts.clear();
        if (_ttf_open) TTF_Quit();
        _paths = std::move(other._paths);
        _ttf_open = std::exchange(other._ttf_open, false);
        _fonts = std::move(other._fonts);
        _display_face = std::move(other._display_face);
        _display_step = other._display_step;
        _display_fonts = std::move(other._display_fonts);
    }
    return *this;
}

FontLibrary::~FontLibrary() {
    _display_fonts.clear();
    _fonts.clear();
    if (_ttf_open) TTF_Quit();
}

const Font& FontLibrary::get(bool bold, int size) const {
    ENGINE_ASSERT(size > 0, "font size must be positive");
    auto& slot = _fonts[{bold, size}];
    if (!slot) {
        slot = TtfFont::open(bold ? _paths.bold : _paths.regular, size);
        // Checked at open; a file removed since then is fatal here.
        ENGINE_ASSERT(slot != nullptr, "font face vanished");
        const std::string& cjk = bold ? _paths.cjk_bold : _paths.cjk_regular;
        if (!cjk.empty()) slot->add_fallback(cjk, _paths.cjk_index);
    }
    return *slot;
}

void FontLibrary::set_display_face(PixelFontFace face, int step) {
    ENGINE_ASSERT(step > 0, "a scale step must be positive");
    // These fonts were built from the old face, so they go before it is replaced, and pointers
    // display() gave out earlier end here.
    _display_fonts.clear();
    _display_step = step;
    _display_face = std::make_unique<PixelFontFace>(std::move(face));
}

const Font* FontLibrary::display(int size) const {
    if (!_display_face) return nullptr;
    ENGINE_ASSERT(size > 0, "font size must be positive");
    auto& slot = _display_fonts[size];
    // The fallback is the bold face at the size asked for, not at the scale chosen; it stays in
    // _fonts, so the pointer holds as long as the library keeps it.
    if (!slot)
        slot = std::make_unique<BitmapFont>(*_display_face, BitmapFont::scale_for(*_display_face, size, _display_step),
                                            &bold(size));
    return slot.get();
}

}  // namespace engine
