/*
 * Turns bracket mark-up into calls on a RichText, in one pass from left to right. Reader gathers
 * plain text in _pending and hands it over just before a style is pushed or popped or an image is
 * added, so the text keeps the style it was written under. A tag that pushes a style leaves its
 * name on _open, against which closing tags are checked. Each tag is checked in full before the
 * RichText is touched, so a rejected one can still be shown as text.
 */
#include "engine/media/ui/markup_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/media/texture.h"
#include "engine/media/ui/rich_text.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case, since parse_color lowers its input before comparing. The count must
// match the rows: a spare row would have an empty name and match empty text.
constexpr std::array<NamedColor, 22> NAMED_COLORS = {{
    {"aqua", Color::from_rgba8(0, 255, 255)},     {"black", Color::from_rgba8(0, 0, 0)},
    {"blue", Color::from_rgba8(0, 0, 255)},       {"brown", Color::from_rgba8(165, 42, 42)},
    {"cyan", Color::from_rgba8(0, 255, 255)},     {"fuchsia", Color::from_rgba8(255, 0, 255)},
    {"gold", Color::from_rgba8(255, 215, 0)},     {"gray", Color::from_rgba8(190, 190, 190)},
    {"green", Color::from_rgba8(0, 255, 0)},      {"grey", Color::from_rgba8(190, 190, 190)},
    {"lime", Color::from_rgba8(50, 205, 50)},     {"magenta", Color::from_rgba8(255, 0, 255)},
    {"maroon", Color::from_rgba8(176, 48, 96)},   {"navy", Color::from_rgba8(0, 0, 128)},
    {"orange", Color::from_rgba8(255, 165, 0)},   {"pink", Color::from_rgba8(255, 192, 203)},
    {"purple", Color::from_rgba8(160, 32, 240)},  {"red", Color::from_rgba8(255, 0, 0)},
    {"silver", Color::from_rgba8(192, 192, 192)}, {"teal", Color::from_rgba8(0, 128, 128)},
    {"white", Color::from_rgba8(255, 255, 255)},  {"yellow", Color::from_rgba8(255, 255, 0)},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

std::string_view unquote(std::string_view value) {
    // The size check keeps a single quote mark from counting as both ends. One pair is taken off,
    // and only if both marks are the same.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> to_float(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12px" and empty text give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> to_int(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int is an error too and gives none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A tag's inside: "name", "name=value" or "name key=value key=value".
struct Tag {
    std::string name;
    // None for "[color]", but an empty string for "[color=]".
    std::optional<std::string> value;
    // Keys are in lower case; when one is given twice, the later value wins.
    std::map<std::string, std::string> params;
    bool closing = false;
};

// Splits "pulse color=red freq=2" into the name "pulse" and two parameters, and "img=36" into a
// name and a value. It checks the form only; which names and parameters exist is for apply() to
// decide.
std::optional<Tag> read_tag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    std::vector<std::string_view> words;
    size_t start = 0;
    for (size_t i = 0; i <= inside.size(); ++i) {
        // The step past the end closes the last word. Several spaces in a row make no empty words.
        if (i == inside.size() || inside[i] == ' ') {
            if (i > start) words.push_back(inside.substr(start, i - start));
            start = i + 1;
        }
    }
    if (words.empty()) return std::nullopt;
    std::string_view head = words[0];
    size_t eq = head.find('=');
    // Without "=", eq is npos and substr takes the whole word.
    tag.name = lower(head.substr(0, eq));
    if (tag.name.empty()) return std::nullopt;
    if (eq != std::string_view::npos) tag.value = std::string(unquote(head.substr(eq + 1)));
    for (size_t i = 1; i < words.size(); ++i) {
        size_t at = words[i].find('=');
        // Each word after the first must be key=value with a key that is not empty.
        if (at == std::string_view::npos || at == 0) return std::nullopt;
        tag.params[lower(words[i].substr(0, at))] = std::string(unquote(words[i].substr(at + 1)));
    }
    // A closing tag is a bare name: "[/color=red]" is malformed.
    if (tag.closing && (tag.value || !tag.params.empty())) return std::nullopt;
    return tag;
}

// Reads a named float parameter; false when present and not a number.
bool param(const Tag& tag, const char* key, float& out) {
    auto found = tag.params.find(key);
    // A parameter left out is no error: out keeps the default the caller put there.
    if (found == tag.params.end()) return true;
    auto value = to_float(found->second);
    if (!value) return false;
    out = *value;
    return true;
}

// Makes a misspelt parameter reject its tag: "[wave ampl=3]" shows as text and does not run with
// the default.
bool only_params(const Tag& tag, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : tag.params) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
    }
    return true;
}

// Used for a single run(). It keeps references and a view, so the RichText, the mark-up and the
// loader must outlive it.
class Reader {
public:
    Reader(RichText& text, std::string_view markup, const MarkupParser::ImageLoader& images)
        : _text(text), _markup(markup), _images(images) {}

    void run() {
        size_t i = 0;
        while (i < _markup.size()) {
            size_t open = _markup.find('[', i);
            if (open == std::string_view::npos) {
                literal(_markup.substr(i));
                break;
            }
            // For "a[b]c" this adds "a"; open is 1, close is 3, and apply() gets "b" with after at
            // 4.
            literal(_markup.substr(i, open - i));
            size_t close = _markup.find(']', open + 1);
            // Another "[" before the "]" means the first one starts no tag: in "[[b]" the first
            // bracket is text and "[b]" is still read.
            size_t nested = _markup.find('[', open + 1);
            if (close == std::string_view::npos || (nested != std::string_view::npos && nested < close)) {
                // No tag here: the bracket is text.
                literal("[");
                i = open + 1;
                continue;
            }
            size_t after = close + 1;
            if (!apply(_markup.substr(open + 1, close - open - 1), after)) {
                literal(_markup.substr(open, close - open + 1));
            }
            // Goes on behind the tag, or behind the content and closing tag when apply() moved
            // after. A rejected tag leaves after where it was.
            i = after;
        }
        // The last text must go out while the open styles still apply to it.
        flush();
        while (!_open.empty()) close_top();
    }

private:
    void literal(std::string_view text) { _pending.append(text); }
    void flush() {
        // Neighbouring literals, such as a rejected tag and the text around it, arrive as one
        // piece; empty text is not added.
        if (!_pending.empty()) _text.add_text(_pending);
        _pending.clear();
    }
    void open(std::string name) { _open.push_back(std::move(name)); }
    void close_top() {
        // The two pops belong together: _open holds one name for each style pushed here and not
        // yet popped.
        _text.pop();
        _open.pop_back();
    }

    // The raw text up to "[/name]" from `from`; moves `after` past the closing tag.
    std::optional<std::string_view> enclosed(const std::string& name, size_t from, size_t& after) {
        std::string closing = "[/" + name + "]";
        // Takes the first match and does not look at tags in between, so the content comes back
        // raw.
        size_t end = _markup.find(closing, from);
        if (end == std::string_view::npos) return std::nullopt;
        after = end + closing.size();
        return _markup.substr(from, end - from);
    }

    // Applies one tag; false when it is unknown or malformed (shown as text).
    // `after` is where reading goes on; tags that take their content move it.
    bool apply(std::string_view inside, size_t& after) {
        auto tag = read_tag(inside);
        if (!tag) return false;
        if (tag->closing) {
            if (_open.empty() || _open.back() != tag->name) return false;
            // The pending text was written inside the style, so it goes out before the pop.
            flush();
            close_top();
            return true;
        }
        const std::string& name = tag->name;
        if (name == "lb" || name == "rb") {
            if (tag->value || !tag->params.empty()) return false;
            // Stays in the pending text and returns before open(), so "[lb]" expects no closing
            // tag.
            literal(name == "lb" ? "[" : "]");
            return true;
        }
        if (name == "b") {
            if (tag->value || !tag->params.empty()) return false;
            flush();
            _text.push_bold();
        } else if (name == "color" || name == "outline_color") {
            if (!tag->value || !tag->params.empty()) return false;
            auto color = MarkupParser::parse_color(*tag->value);
            if (!color) return false;
            flush();
            if (name == "color")
                _text.push_color(*color);
            else
                _text.push_outline_color(*color);
        } else if (name == "outline_size") {
            if (!tag->value || !tag->params.empty()) return false;
            auto size = to_int(*tag->value);
            // Outside 0 to 64 the tag is shown as text, not clamped.
            if (!size || *size < 0 || *size > 64) return false;
            flush();
            _text.push_outline(*size);
        } else if (name == "url") {
            if (!tag->params.empty()) return false;
            std::string meta;
            if (tag->value) {
                meta = *tag->value;
            } else {
                // Without a value the link's meta is its own raw content. The end position is
                // dropped on purpose: run() then reads the same content again as the visible text,
                // and "[/url]" closes the link as usual.
                size_t ignored = 0;
                auto inner = enclosed(name, after, ignored);
                if (!inner) return false;
                meta = std::string(*inner);
            }
            flush();
            _text.push_link(std::move(meta));
        } else if (name == "img") {
            // Returns directly, because an image pushes no style and its closing tag is already
            // used up.
            return image(*tag, after);
        } else if (name == "wave") {
            float amp = 20, freq = 5;
            if (tag->value || !only_params(*tag, {"amp", "freq"}) || !param(*tag, "amp", amp) ||
                !param(*tag, "freq", freq)) {
                return false;
            }
            flush();
            _text.push_wave(amp, freq);
        } else if (name == "rainbow") {
            float freq = 1, sat = 0.8f, val = 0.8f;
            if (tag->value || !only_params(*tag, {"freq", "sat", "val"}) || !param(*tag, "freq", freq) ||
                !param(*tag, "sat", sat) || !param(*tag, "val", val)) {
                return false;
            }
            flush();
            _text.push_rainbow(freq, sat, val);
        } else if (name == "pulse") {
            float freq = 1, ease = -2;
            Color color(1, 1, 1, 0.25f);
            if (tag->value || !only_params(*tag, {"color", "freq", "ease"}) || !param(*tag, "freq", freq) ||
                !param(*tag, "ease", ease)) {
                return false;
            }
            // A colour is no number, so param() cannot read it; a bad one rejects the tag before
            // anything is pushed.
            if (auto found = tag->params.find("color"); found != tag->params.end()) {
                auto parsed = MarkupParser::parse_color(found->second);
                if (!parsed) return false;
                color = *parsed;
            }
            flush();
            _text.push_pulse(color, freq, ease);
        } else {
            return false;
        }
        // Reached only after exactly one push, which is what close_top() later undoes.
        open(name);
        return true;
    }

    bool image(const Tag& tag, size_t& after) {
        float width = 0, height = 0;
        if (tag.value) {
            // "36" or "36x20"
            std::string_view value = *tag.value;
            // For "36x20" x is 2, giving 36 and 20. For "36" it is npos: the whole value is the
            // width and the height stays 0.
            size_t x = value.find('x');
            auto w = to_float(value.substr(0, x));
            if (!w || *w < 0) return false;
            width = *w;
            if (x != std::string_view::npos) {
                auto h = to_float(value.substr(x + 1));
                if (!h || *h < 0) return false;
                height = *h;
            }
        }
        // Read after the value, so the parameters win: "[img=36 width=50]" has a width of 50.
        if (!only_params(tag, {"width", "height"}) || !param(tag, "width", width) || !param(tag, "height", height)) {
            return false;
        }
        // A separate variable, so that after moves only once the closing tag has been found.
        size_t end = after;
        auto path = enclosed("img", after, end);
        if (!path) return false;
        after = end;
        // Text before the image must be added first to stay in front of it.
        flush();
        auto texture = _images ? _images(*path) : nullptr;
        if (!texture) {
            log::warning("ui", "no image \"{}\" for rich text", *path);
            // The tag was well formed, so it counts as handled: the path goes to the log and does
            // not appear in the text.
            return true;
        }
        _text.add_image(std::move(texture), width, height);
        return true;
    }

    RichText& _text;
    std::string_view _markup;
    const MarkupParser::ImageLoader& _images;
    std::string _pending;
    // Names of the open tags, innermost last.
    std::vector<std::string> _open;
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void MarkupParser::append(RichText& text, std::string_view markup, const ImageLoader& images) {
    Reader(text, markup, images).run();
}

// Only "[" can start a tag, so "]" needs no change: "a[b]" becomes "a[lb]b]", which reads back as
// "a[b]".
std::string MarkupParser::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[')
            out += "[lb]";
        else
            out.push_back(c);
    }
    return out;
}

std::optional<Color> MarkupParser::parse_color(std::string_view text) {
    // Six or eight hex digits without the "#" read as well (content written for other tools).
    const bool bare_hex = (text.size() == 6 || text.size() == 8) &&
                          std::all_of(text.begin(), text.end(), [](char c) { return hex_digit(c) >= 0; });
    // With a "#" the text is hex or nothing; a wrong length or digit never falls through to the
    // names. Bare hex hides no name in the table, as none consists of hex digits alone at six or
    // eight letters.
    if (!text.empty() && (text.front() == '#' || bare_hex)) {
        std::string_view hex = text.front() == '#' ? text.substr(1) : text;
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::vector<int> digits;
        for (char c : hex) {
            int d = hex_digit(c);
            if (d < 0) return std::nullopt;
            digits.push_back(d);
        }
        bool short_form = hex.size() <= 4;
        size_t channels = short_form ? hex.size() : hex.size() / 2;
        // Alpha stays 255 when only three or six digits are given.
        uint8_t values[4] = {255, 255, 255, 255};
        for (size_t c = 0; c < channels; ++c) {
            // Times 17 doubles a digit: 8 gives 136, the same as "88". So "#f80" is 255, 136, 0,
            // just like "#ff8800".
            values[c] = short_form ? static_cast<uint8_t>(digits[c] * 17)
                                   : static_cast<uint8_t>(digits[c * 2] * 16 + digits[c * 2 + 1]);
        }
        return Color::from_rgba8(values[0], values[1], values[2], values[3]);
    }
    std::string name = lower(text);
    for (const NamedColor& named : NAMED_COLORS) {
        if (named.name == name) return named.color;
    }
    if (name == "transparent") return Color(1, 1, 1, 0);
    return std::nullopt;
}

}  // namespace engine
