#pragma once
// CPU images: RGBA pixels, 8 bits a channel, row by row from the top left.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Color8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color8&, const Color8&) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const RectI&, const RectI&) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Color8 fill = {});

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }

    Color8 get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Color8 c);
    // Raw RGBA bytes, width * height * 4.
    const std::vector<uint8_t>& data() const { return _data; }
    std::vector<uint8_t>& data() { return _data; }

    // Smallest rectangle that holds every pixel with alpha above 0; empty when none.
    RectI get_used_rect() const;
    // Copy of a rectangle; parts outside the image stay transparent.
    Image get_region(RectI rect) const;
    // Copies src onto this image at (x, y), replacing pixels (no blending).
    void blit(const Image& src, int x, int y);
    // Alpha-blends src over this image at (x, y).
    void blend(const Image& src, int x, int y);

    // A copy scaled to width x height with a Lanczos filter (three lobes),
    // colours weighted by their alpha so that transparent pixels do not bleed.
    Image resized_lanczos(int width, int height) const;

    // PNG files; failures log one line and give none / false.
    static std::optional<Image> load_png(const std::string& path);
    // A picture wider or taller than max_side is refused before its pixels are decoded.
    static constexpr int MAX_DECODED_SIDE = 16384;
    static std::optional<Image> decode_png(const std::vector<uint8_t>& bytes, int max_side = MAX_DECODED_SIDE);
    bool save_png(const std::string& path) const;
    // JPEG pictures (downloaded avatars); failures log one line and give none.
    static std::optional<Image> decode_jpeg(const std::vector<uint8_t>& bytes, int max_side = MAX_DECODED_SIDE);
    std::optional<std::vector<uint8_t>> encode_png() const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _data;
};

}  // namespace engine
