/*
 * Answers metric questions and renders glyphs through a list of SDL_ttf faces, where face 0 is the
 * main one. Advances, kerning and rendering first choose a face with face_index, which opens
 * fallbacks on demand, while the line metrics come from face 0 alone. Rendering yields a white
 * bitmap trimmed to its ink, with an offset from the pen on the baseline. Outlined glyphs come
 * from separate handles cached per face and outline width.
 */
#include "engine/media/ui/ttf_font.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/media/sdl_deleter.h"

namespace engine {

TtfFont::~TtfFont() = default;

TtfFont::Handle TtfFont::open_handle(const std::string& path, int size, long index) {
    Handle font(TTF_OpenFontIndex(path.c_str(), size, index));
    if (!font) {
        log::error("font", "cannot open {} (face {}) at {} px: {}", path, index, size, TTF_GetError());
        return font;
    }
    TTF_SetFontKerning(font.get(), 1);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return font;
}

std::unique_ptr<TtfFont> TtfFont::open(const std::string& path, int size, long index) {
    Handle font = open_handle(path, size, index);
    // No font is returned without an open main face, so the line metrics can use _faces[0]
    // unchecked.
    if (!font) return nullptr;
    std::unique_ptr<TtfFont> result(new TtfFont());
    result->_size = size;
    result->_faces.push_back(Face{path, index, std::move(font), false, {}});
    return result;
}

void TtfFont::add_fallback(const std::string& path, long index) {
    // The order of calls is the order of preference; the null handle marks the face as not opened
    // yet.
    _faces.push_back(Face{path, index, nullptr, false, {}});
}

size_t TtfFont::open_faces() const {
    return static_cast<size_t>(
        std::count_if(_faces.begin(), _faces.end(), [](const Face& f) { return f.font != nullptr; }));
}

float TtfFont::ascent() const {
    return static_cast<float>(TTF_FontAscent(_faces[0].font.get()));
}
float TtfFont::descent() const {
    // SDL_ttf gives the descent as a negative number below the baseline; here it is a positive
    // distance.
    return static_cast<float>(-TTF_FontDescent(_faces[0].font.get()));
}
float TtfFont::line_height() const {
    return static_cast<float>(TTF_FontLineSkip(_faces[0].font.get()));
}

size_t TtfFont::face_index(char32_t codepoint) const {
    for (size_t i = 0; i < _faces.size(); ++i) {
        const Face& face = _faces[i];
        // The fields are mutable, so this const lookup may open a file. The unreadable flag keeps
        // a failed face from being opened and logged again for every later glyph.
        if (!face.font && !face.unreadable) {
            face.font = open_handle(face.path, _size, face.index);
            face.unreadable = !face.font;
        }
        if (face.font && TTF_GlyphIsProvided32(face.font.get(), static_cast<Uint32>(codepoint))) return i;
    }
    return 0;  // the main face's replacement box
}

bool TtfFont::has_glyph(char32_t codepoint) const {
    for (const Face& face : _faces)
        if (TTF_GlyphIsProvided32(face.font.get(), static_cast<Uint32>(codepoint))) return true;
    return false;
}

float TtfFont::advance(char32_t codepoint) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face_for(codepoint).font.get(), static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                           &advance) != 0) {
        return 0;
    }
    return static_cast<float>(advance);
}

float TtfFont::kerning(char32_t left, char32_t right) const {
    size_t face = face_index(left);
    // A kerning pair means something only within one font, so a main-face letter beside a fallback
    // glyph gets 0.
    if (face != face_index(right)) return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(_faces[face].font.get(), static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

std::optional<GlyphBitmap> TtfFont::rasterise(TTF_Font* font, char32_t codepoint, float ascent) const {
    SdlSurfacePtr rendered(
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255}));
    if (!rendered) return std::nullopt;
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Only the coverage in the alpha byte is kept; the colour is white throughout, even
            // where the pixel is transparent.
            image.set_pixel(x, y, {255, 255, 255, row[x * 4 + 3]});
        }
    }
    RectI used = image.get_used_rect();
    // A glyph without ink, such as a space, has no bitmap; its width still comes from advance.
    if (used.empty()) return std::nullopt;
    // SDL_ttf starts the pen at the left edge, or further right by the part of
    // the glyph that reaches left of it; the baseline lies at the ascent.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance);
    // With minx = -2 the pen sits at x = 2 in the surface, so ink starting at column 0 gets the
    // offset -2. Vertically, ink from row 6 under an ascent of 20 gets -14, above the baseline.
    float pen_x = static_cast<float>(std::max(0, -minx));
    return GlyphBitmap{image.get_region(used),
                       Vector2{static_cast<float>(used.x) - pen_x, static_cast<float>(used.y) - ascent}};
}

std::optional<GlyphBitmap> TtfFont::render_glyph(char32_t codepoint, int outline) const {
    const Face& face = face_for(codepoint);
    auto fill = rasterise(face.font.get(), codepoint, static_cast<float>(TTF_FontAscent(face.font.get())));
    if (outline <= 0 || !fill) return fill;
    // Each width has its own handle because the outline is set on the font itself; setting it on
    // face.font would change the plain glyphs and their metrics.
    auto& handle = face.outlined[outline];
    if (!handle) {
        handle = open_handle(face.path, _size, face.index);
        if (!handle) return std::nullopt;
        TTF_SetFontOutline(handle.get(), outline);
    }
    auto ring = rasterise(handle.get(), codepoint, static_cast<float>(TTF_FontAscent(handle.get())));
    if (!ring) return std::nullopt;
    // The outline grows the glyph evenly on every side: centre it on the fill.
    Vector2 fill_centre = fill->offset + Vector2{float(fill->image.width()), float(fill->image.height())} * 0.5;
    Vector2 ring_half = Vector2{float(ring->image.width()), float(ring->image.height())} * 0.5;
    // Replaces the ring's own offset. A 10x14 fill at (1, -14) has its centre at (6, -7), so a
    // 14x18 ring goes to (-1, -16), two pixels out on each side.
    ring->offset = Vector2{std::round(fill_centre.x - ring_half.x), std::round(fill_centre.y - ring_half.y)};
    return ring;
}

}  // namespace engine
