#include "engine/core/image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/assert.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {

Image::Image(int width, int height, Color8 fill) : _width(width), _height(height) {
    ENGINE_ASSERT(width >= 0 && height >= 0, "negative image size");
    _data.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < _data.size(); i += 4) {
        _data[i] = fill.r;
        _data[i + 1] = fill.g;
        _data[i + 2] = fill.b;
        _data[i + 3] = fill.a;
    }
}

Color8 Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const uint8_t* p = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set_pixel(int x, int y, Color8 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

RectI Image::get_used_rect() const {
    int min_x = _width, min_y = _height, max_x = -1, max_y = -1;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (_data[(static_cast<size_t>(y) * _width + x) * 4 + 3] == 0) continue;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    }
    if (max_x < 0) return {};
    return {min_x, min_y, max_x - min_x + 1, max_y - min_y + 1};
}

Image Image::get_region(RectI rect) const {
    Image out(std::max(rect.w, 0), std::max(rect.h, 0));
    for (int y = 0; y < out._height; ++y) {
        for (int x = 0; x < out._width; ++x) out.set_pixel(x, y, get_pixel(rect.x + x, rect.y + y));
    }
    return out;
}

void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src._height; ++sy) {
        for (int sx = 0; sx < src._width; ++sx) set_pixel(x + sx, y + sy, src.get_pixel(sx, sy));
    }
}

void Image::blend(const Image& src, int x, int y) {
    for (int sy = 0; sy < src._height; ++sy) {
        for (int sx = 0; sx < src._width; ++sx) {
            Color8 s = src.get_pixel(sx, sy);
            if (s.a == 0) continue;
            if (s.a == 255) {
                set_pixel(x + sx, y + sy, s);
                continue;
            }
            Color8 d = get_pixel(x + sx, y + sy);
            const int sa = s.a, da = d.a * (255 - sa) / 255;
            const int oa = sa + da;
            if (oa == 0) continue;
            auto mix = [&](uint8_t sc, uint8_t dc) { return static_cast<uint8_t>((sc * sa + dc * da) / oa); };
            set_pixel(x + sx, y + sy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(oa)});
        }
    }
}

std::optional<Image> Image::decode_png(const std::vector<uint8_t>& bytes) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        log::warning("image", "not a readable PNG: {}", img.message);
        return std::nullopt;
    }
    img.format = PNG_FORMAT_RGBA;
    if (img.width > 16384 || img.height > 16384) {
        log::warning("image", "PNG too large: {}x{}", img.width, img.height);
        png_image_free(&img);
        return std::nullopt;
    }
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out._data.data(), 0, nullptr)) {
        log::warning("image", "PNG decode failed: {}", img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> Image::load_png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::warning("image", "cannot open {}", path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = decode_png(bytes);
    if (!image) log::warning("image", "cannot read {}", path);
    return image;
}

std::optional<std::vector<uint8_t>> Image::encode_png() const {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(_width);
    img.height = static_cast<png_uint_32>(_height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, _data.data(), 0, nullptr)) {
        log::warning("image", "PNG encode failed: {}", img.message);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, _data.data(), 0, nullptr)) {
        log::warning("image", "PNG encode failed: {}", img.message);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool Image::save_png(const std::string& path) const {
    auto bytes = encode_png();
    if (!bytes) return false;
    return AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace engine
