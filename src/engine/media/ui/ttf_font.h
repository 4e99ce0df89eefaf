#pragma once
// A font read by SDL_ttf: a main face and fallback faces (a CJK face) that
// each glyph falls back to, in order, when the main face has no such glyph.
// Kerning applies between glyphs of the same face.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/ui/font.h"

namespace engine {

class TtfFont : public Font {
public:
    // A face from a file (a collection's face by index); empty (logged) when unreadable.
    // TTF must be initialised (FontLibrary does it).
    static std::unique_ptr<TtfFont> open(const std::string& path, int size, long index = 0);

    ~TtfFont() override;

    // Adds a face for glyphs this font lacks. It is opened when a glyph first needs it, since
    // a large collection (the CJK one) costs a megabyte and a few milliseconds for each size;
    // one that cannot be read then is logged once and passed over.
    void add_fallback(const std::string& path, long index = 0);

    int size() const override { return _size; }
    float ascent() const override;
    float descent() const override;
    float line_height() const override;
    float advance(char32_t codepoint) const override;
    float kerning(char32_t left, char32_t right) const override;
    bool has_glyph(char32_t codepoint) const override;
    std::optional<GlyphBitmap> render_glyph(char32_t codepoint, int outline) const override;

    // Index of the face that draws the glyph: 0 the main face, then the fallbacks in order.
    size_t face_index(char32_t codepoint) const;
    // How many faces are open, the main one included.
    size_t open_faces() const;

private:
    struct Closer {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using Handle = std::unique_ptr<TTF_Font, Closer>;
    struct Face {
        std::string path;
        long index = 0;
        // Null until a glyph needs the face (a fallback's), or when it cannot be read.
        mutable Handle font;
        mutable bool unreadable = false;
        // Outlined copies of the face (SDL_ttf keeps the outline as font state).
        mutable std::map<int, Handle> outlined;
    };

    TtfFont() = default;
    static Handle open_handle(const std::string& path, int size, long index);
    const Face& face_for(char32_t codepoint) const { return _faces[face_index(codepoint)]; }
    std::optional<GlyphBitmap> rasterise(TTF_Font* font, char32_t codepoint, float ascent) const;

    int _size = 0;
    std::vector<Face> _faces;
};

}  // namespace engine
