/*
 * Holds pixels in one tightly packed RGBA byte buffer and does the copying, blending, scaling and
 * PNG or JPEG conversion on it. Pixel access is bounds-checked, and the region, blit and blend
 * loops lean on that instead of clipping their rectangles. Scaling runs one filter twice, along
 * rows and then along columns, on colours multiplied by alpha. The decoders check the picture's
 * size before they allocate its pixels, then fill the buffer of a new image; problems are logged
 * and returned as an empty optional.
 */
#include "engine/core/image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/assert.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {

Image::Image(int width, int height, Color8 fill) : _width(width), _height(height) {
    ENGINE_ASSERT(width >= 0 && height >= 0, "negative image size");
    // Multiplied as size_t, because the product of two large sides may not fit an int.
    _data.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < _data.size(); i += 4) {
        _data[i] = fill.r;
        _data[i + 1] = fill.g;
        _data[i + 2] = fill.b;
        _data[i + 3] = fill.a;
    }
}

Color8 Image::get_pixel(int x, int y) const {
    // Outside the image the result is transparent black, which get_region and blend depend on.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // Four bytes a pixel: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set_pixel(int x, int y, Color8 c) {
    // Writes outside are dropped, so blit and blend may hang over any edge or start at a negative
    // position.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

RectI Image::get_used_rect() const {
    // Starts inside out, so the first visible pixel sets all four edges and max_x stays -1 when
    // there is none.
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
    // Both edges are inclusive, hence the + 1: a single visible pixel at (3, 2) gives {3, 2, 1,
    // 1}.
    return {min_x, min_y, max_x - min_x + 1, max_y - min_y + 1};
}

Image Image::get_region(RectI rect) const {
    // A negative width or height counts as 0 and gives an empty image.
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
            // The destination keeps the share of its alpha that the source leaves uncovered.
            // Source alpha 128 over an opaque pixel gives da = 127 and oa = 255; the sum cannot
            // pass 255.
            const int sa = s.a, da = d.a * (255 - sa) / 255;
            const int oa = sa + da;
            if (oa == 0) continue;
            // Colours are stored without alpha applied, so each is weighted by its alpha and
            // divided by the total. With the values above, red 255 over red 0 gives 255 * 128 /
            // 255 = 128.
            auto mix = [&](uint8_t sc, uint8_t dc) { return static_cast<uint8_t>((sc * sa + dc * da) / oa); };
            set_pixel(x + sx, y + sy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(oa)});
        }
    }
}

namespace {

double lanczos3(double x) {
    constexpr double PI = 3.14159265358979323846;
    constexpr double A = 3.0;
    // The formula would divide 0 by 0 here; its limit is 1.
    if (x == 0.0) return 1.0;
    if (x <= -A || x >= A) return 0.0;
    const double px = PI * x;
    // Negative between 1 and 2 (about -0.135 at 1.5), so filtered values can leave 0..255 and the
    // caller has to clamp them.
    return A * std::sin(px) * std::sin(px / A) / (px * px);
}

// One pass along one axis: premultiplied RGBA as reals, `count` lines of `from` samples to `to` samples.
std::vector<double> resample(const std::vector<double>& src, int from, int to, int count, int stride_in, int step_in,
                             int stride_out, int step_out) {
    std::vector<double> out(static_cast<size_t>(to) * static_cast<size_t>(count) * 4, 0.0);
    const double scale = double(from) / double(to);
    // Shrinking widens the filter so that every source sample counts; enlarging keeps it at three
    // samples a side. From 8 samples to 4, scale is 2 and the filter reaches 6 samples each way.
    const double support = 3.0 * std::max(1.0, scale);
    const double filter_scale = std::max(1.0, scale);
    for (int i = 0; i < to; ++i) {
        // Pixel centres lie at half positions: with scale 2, output 0 is centred on 1.0, midway
        // between the centres of samples 0 and 1.
        const double centre = (i + 0.5) * scale;
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(from - 1, int(std::ceil(centre + support)));
        std::vector<double> weights;
        double total = 0.0;
        for (int j = first; j <= last; ++j) {
            const double w = lanczos3((j + 0.5 - centre) / filter_scale);
            weights.push_back(w);
            total += w;
        }
        // Keeps the division below defined if the weights cancel out.
        if (total == 0.0) total = 1.0;
        for (int line = 0; line < count; ++line) {
            double acc[4] = {0, 0, 0, 0};
            for (int j = first; j <= last; ++j) {
                // Dividing by the total makes the weights sum to 1, even where the edge cuts the
                // window short, so a flat colour keeps its brightness.
                const double w = weights[size_t(j - first)] / total;
                // Strides and steps count array elements, not pixels: a stride leads to the next
                // line, a step to the next sample in it. Swapping their roles makes the same code
                // run down columns.
                const size_t at = size_t(line) * size_t(stride_in) + size_t(j) * size_t(step_in);
                for (int c = 0; c < 4; ++c) acc[c] += src[at + size_t(c)] * w;
            }
            const size_t at = size_t(line) * size_t(stride_out) + size_t(i) * size_t(step_out);
            for (int c = 0; c < 4; ++c) out[at + size_t(c)] = acc[c];
        }
    }
    return out;
}

}  // namespace

Image Image::resized_lanczos(int width, int height) const {
    ENGINE_ASSERT(width > 0 && height > 0, "a resized image has a size");
    if (empty() || width <= 0 || height <= 0) return Image();
    // The same size is copied as it is, with no rounding through the filter.
    if (width == _width && height == _height) return *this;
    std::vector<double> premultiplied(_data.size());
    for (size_t p = 0; p < _data.size(); p += 4) {
        // Alpha itself stays on the 0..255 scale; just the colours are multiplied. Red 200 with
        // alpha 51 becomes 200 * 0.2 = 40.
        const double a = _data[p + 3] / 255.0;
        for (int c = 0; c < 3; ++c) premultiplied[p + size_t(c)] = _data[p + size_t(c)] * a;
        premultiplied[p + 3] = _data[p + 3];
    }
    // Rows first (width), then columns (height).
    const auto rows = resample(premultiplied, _width, width, _height, _width * 4, 4, width * 4, 4);
    // The rows already have the new width, so there are width columns to filter and both strides
    // use it.
    const auto both = resample(rows, _height, height, width, 4, width * 4, 4, width * 4);
    Image out(width, height);
    for (size_t p = 0; p < out._data.size(); p += 4) {
        const double a = std::clamp(both[p + 3], 0.0, 255.0);
        out._data[p + 3] = static_cast<uint8_t>(std::lround(a));
        for (int c = 0; c < 3; ++c) {
            // Undoes the multiplication: 40 with alpha 51 gives 40 / 0.2 = 200 again. Where alpha
            // is 0 there is no colour to recover, so it becomes black.
            const double v = a > 0.0 ? both[p + size_t(c)] / (a / 255.0) : 0.0;
            out._data[p + size_t(c)] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
        }
    }
    return out;
}

std::optional<Image> Image::decode_png(const std::vector<uint8_t>& bytes, int max_side) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    // libpng's simplified interface refuses a struct whose version is not set.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        log::warning("image", "not a readable PNG: {}", img.message);
        return std::nullopt;
    }
    // libpng converts grey, palette and 16-bit pictures to this layout, so the buffer is always
    // four bytes a pixel.
    img.format = PNG_FORMAT_RGBA;
    if (img.width > static_cast<png_uint_32>(max_side) || img.height > static_cast<png_uint_32>(max_side)) {
        log::warning("image", "PNG too large: {}x{}", img.width, img.height);
        // Reading has begun but will not be finished, so libpng's state must be released here.
        png_image_free(&img);
        return std::nullopt;
    }
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    // A row stride of 0 means rows without padding, which matches the image buffer.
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
    // The extra parentheses stop this from being read as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = decode_png(bytes);
    // decode_png logs the reason but does not know the path, so it is added here.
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
    // With no buffer given, this call just works out the size needed; the second one writes the
    // bytes.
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
    // Encoding comes first, so a picture that cannot be encoded leaves the target file untouched.
    if (!bytes) return false;
    return AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace engine

namespace engine {

namespace {

// The manager must stay the first member: libjpeg hands back a pointer to it, which jpeg_fail
// casts to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. libjpeg does not expect this to
// return, so it jumps back into decode_jpeg.
[[noreturn]] void jpeg_fail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

}  // namespace

std::optional<Image> Image::decode_jpeg(const std::vector<uint8_t>& bytes, int max_side) {
    if (bytes.empty()) {
        log::warning("image", "Not a JPEG picture: no bytes");
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    JpegError error{};
    // Fills in the default handlers, so the replacement below has to come after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_fail;
    // Nothing with a destructor lives between setjmp and the calls that may jump.
    std::vector<uint8_t>* pixels = new std::vector<uint8_t>();
    int width = 0;
    int height = 0;
    // Returns 0 when first called; a libjpeg error later comes back here with 1. The pixels
    // pointer is set before this and not changed after it, so it can still be deleted here.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        delete pixels;
        log::warning("image", "Not a readable JPEG picture");
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Refused before any pixel buffer is made for it.
    if (info.image_width > static_cast<JDIMENSION>(max_side) || info.image_height > static_cast<JDIMENSION>(max_side)) {
        jpeg_destroy_decompress(&info);
        delete pixels;
        log::warning("image", "A JPEG picture of an unusable size");
        return std::nullopt;
    }
    // Must come after the header is read, which picks a default, and before decompression starts.
    // Grey pictures come out as three channels too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    // The output size is checked as well, and the copy below needs exactly three bytes a pixel.
    if (width <= 0 || height <= 0 || width > max_side || height > max_side || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        delete pixels;
        log::warning("image", "A JPEG picture of an unusable size");
        return std::nullopt;
    }
    pixels->resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // libjpeg moves output_scanline on as it delivers rows, which ends the loop and places each
    // row in the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels->data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    // Made after the last libjpeg call, because a jump would skip its destructor.
    Image image(width, height);
    // Three bytes in, four out: pixel 2 is read from byte 6 and written at byte 8. JPEG has no
    // alpha, so each pixel is made opaque.
    for (size_t p = 0, q = 0; p < pixels->size(); p += 3, q += 4) {
        image._data[q] = (*pixels)[p];
        image._data[q + 1] = (*pixels)[p + 1];
        image._data[q + 2] = (*pixels)[p + 2];
        image._data[q + 3] = 255;
    }
    delete pixels;
    return image;
}

}  // namespace engine
