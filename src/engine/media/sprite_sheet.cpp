/*
 * Reads a sprite sheet's JSON description and checks it against the image, giving animations whose
 * frames are pixel rectangles. load() reads both files and hands them to parse(), which checks the
 * cell size first, then each animation, then the names for duplicates. Parser checks one animation
 * and its frames, using the cell size that parse() stored in it. The first mistake found is logged
 * with its place in the JSON and ends the parse, so a half-read sheet is not returned.
 */
#include "engine/media/sprite_sheet.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Holds references to parse()'s source name and image, so it must not outlive them. A cell size of
// 0 means the description gave none, and frames given as cell indexes are then refused.
struct Parser {
    const std::string& source;
    const Image& image;
    int cell_w = 0;
    int cell_h = 0;

    // Always returns false, so a check can log and report its failure in one return statement.
    bool fail(const std::string& path, const std::string& message) const {
        log::error("content", "{}: {}: {}", source, path, message);
        return false;
    }

    bool int_field(const Json& object, const char* key, const std::string& path, int& out) const {
        const auto value = json_fields::small_integer_at(object, key);
        if (!value) return fail(path + "." + key, "expected an integer");
        out = *value;
        return true;
    }

    bool frame(const Json& value, const std::string& path, RectI& out) const {
        if (value.is_number_integer()) {
            if (cell_w <= 0 || cell_h <= 0) return fail(path, "a frame index needs frame_width and frame_height");
            // Only whole cells count: a 100 by 64 image with 32 by 32 cells has 3 columns and 2
            // rows, so indexes run from 0 to 5 and the last 4 pixel columns belong to no cell.
            int columns = image.width() / cell_w;
            int rows = image.height() / cell_h;
            const auto index_read = json_fields::integer(value, 0, columns * rows - 1);
            if (!index_read) {
                return fail(path, "frame " + value.dump() + " is outside the sheet's " +
                                      std::to_string(columns * rows) + " cells");
            }
            const int index = static_cast<int>(*index_read);
            // Cells are counted left to right, then down: with 3 columns of 32 by 32 cells, index
            // 4 is column 1, row 1, and its rectangle starts at (32, 32).
            out = {index % columns * cell_w, index / columns * cell_h, cell_w, cell_h};
            return true;
        }
        if (!value.is_object()) return fail(path, "expected a cell index or a rectangle");
        if (!int_field(value, "x", path, out.x) || !int_field(value, "y", path, out.y) ||
            !int_field(value, "w", path, out.w) || !int_field(value, "h", path, out.h)) {
            return false;
        }
        // A rectangle may reach the image's edge but not cross it: in an image 128 wide, x 96 with
        // w 32 fits and x 97 does not.
        if (out.w <= 0 || out.h <= 0 || out.x < 0 || out.y < 0 || out.x + out.w > image.width() ||
            out.y + out.h > image.height()) {
            return fail(path, "rectangle is empty or outside the image");
        }
        return true;
    }

    bool animation(const Json& value, const std::string& path, SpriteSheet::Animation& out) const {
        if (!value.is_object()) return fail(path, "expected an object");
        auto frames = value.find("frames");
        if (frames == value.end() || !frames->is_array() || frames->empty()) {
            return fail(path + ".frames", "expected a non-empty array");
        }
        for (size_t i = 0; i < frames->size(); ++i) {
            RectI rect;
            if (!frame((*frames)[i], path + ".frames[" + std::to_string(i) + "]", rect)) return false;
            out.frames.push_back(rect);
        }
        // Without fps or loop in the description, out keeps the value it came with; a value of the
        // wrong type fails the whole animation. An fps of 0 is accepted.
        if (auto fps = value.find("fps"); fps != value.end()) {
            if (!fps->is_number() || fps->get<double>() < 0) return fail(path + ".fps", "expected a number >= 0");
            out.fps = fps->get<double>();
        }
        if (auto loop = value.find("loop"); loop != value.end()) {
            if (!loop->is_boolean()) return fail(path + ".loop", "expected true or false");
            out.loop = loop->get<bool>();
        }
        return true;
    }
};

std::optional<std::string> read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::parse(const std::string& json_text, Image image, const std::string& source) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of throwing.
    Json root = Json::parse(json_text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::error("content", "{}: not a JSON object", source);
        return std::nullopt;
    }
    Parser parser{source, image};
    // If either field is present, both are read and must be positive. With neither, the frames
    // have to be rectangles.
    if (root.contains("frame_width") || root.contains("frame_height")) {
        if (!parser.int_field(root, "frame_width", "", parser.cell_w) ||
            !parser.int_field(root, "frame_height", "", parser.cell_h)) {
            return std::nullopt;
        }
        if (parser.cell_w <= 0 || parser.cell_h <= 0) {
            parser.fail("frame_width", "cell size must be positive");
            return std::nullopt;
        }
    }
    auto animations = root.find("animations");
    if (animations == root.end() || !(animations->is_object() || animations->is_array())) {
        parser.fail("animations", "expected an object or an array");
        return std::nullopt;
    }
    SpriteSheet sheet;
    // The object form takes each name from its key, the array form from the entry's name field.
    // Animations stay in the order of the description, because Json is the ordered variant.
    if (animations->is_object()) {
        for (const auto& [name, value] : animations->items()) {
            Animation animation;
            animation.name = name;
            if (!parser.animation(value, "animations." + name, animation)) return std::nullopt;
            sheet._animations.push_back(std::move(animation));
        }
    } else {
        for (size_t i = 0; i < animations->size(); ++i) {
            const Json& value = (*animations)[i];
            std::string path = "animations[" + std::to_string(i) + "]";
            Animation animation;
            if (!value.is_object() || !value.contains("name") || !value["name"].is_string()) {
                parser.fail(path + ".name", "expected a text");
                return std::nullopt;
            }
            animation.name = value["name"].get<std::string>();
            if (!parser.animation(value, path, animation)) return std::nullopt;
            sheet._animations.push_back(std::move(animation));
        }
    }
    for (size_t i = 0; i < sheet._animations.size(); ++i) {
        // Compares each name with those before it; find() stops at the first match, so a second
        // animation of the same name could not be reached.
        for (size_t j = 0; j < i; ++j) {
            if (sheet._animations[i].name == sheet._animations[j].name) {
                parser.fail("animations", "animation \"" + sheet._animations[i].name + "\" appears twice");
                return std::nullopt;
            }
        }
    }
    // The image is moved only now because parser refers to it and measures frames against it;
    // moving it earlier would break those checks.
    sheet._image = std::move(image);
    return sheet;
}

std::optional<SpriteSheet> SpriteSheet::load(const std::string& png_path, const std::string& json_path) {
    std::string description = json_path;
    // Without a description path, hero.png is paired with hero.json in the same folder.
    if (description.empty()) description = std::filesystem::path(png_path).replace_extension(".json").string();
    auto text = read_text(description);
    if (!text) {
        log::error("content", "{}: cannot read the sprite sheet description", description);
        return std::nullopt;
    }
    auto image = Image::load_png(png_path);
    if (!image) return std::nullopt;
    // The description's path goes along as the source name, so logged mistakes point at the JSON
    // and not at the PNG.
    return parse(*text, std::move(*image), description);
}

const SpriteSheet::Animation* SpriteSheet::find(const std::string& name) const {
    for (const auto& animation : _animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

}  // namespace engine
