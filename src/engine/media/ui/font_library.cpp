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
      _fonts(std::move(other._fonts)) {}

FontLibrary& FontLibrary::operator=(FontLibrary&& other) noexcept {
    if (this != &other) {
        _fonts.clear();
        if (_ttf_open) TTF_Quit();
        _paths = std::move(other._paths);
        _ttf_open = std::exchange(other._ttf_open, false);
        _fonts = std::move(other._fonts);
    }
    return *this;
}

FontLibrary::~FontLibrary() {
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

}  // namespace engine
