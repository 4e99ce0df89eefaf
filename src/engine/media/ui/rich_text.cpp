/*
 * Builds a flat list of items, each holding a full copy of the style current when it was added, so
 * later pushes and pops never alter earlier items. Each push_ call copies the current style,
 * changes one part and hands it to push(), which saves the old one for pop(). Nested regions
 * therefore inherit whatever they don't set.
 */
#include "engine/media/ui/rich_text.h"

#include "engine/media/texture.h"
#include "engine/media/ui/utf8.h"

namespace engine {

void RichText::add_text(std::string_view text) {
    if (text.empty()) return;
    std::u32string decoded = utf8::decode(text);
    Item item;
    item.text = std::move(decoded);
    item.style = _style;
    _items.push_back(std::move(item));
}

void RichText::add_image(std::shared_ptr<const Texture> texture, float width, float height, RectI region) {
    Item item;
    item.kind = Item::Kind::IMAGE;
    float natural_w = region.empty() ? (texture ? float(texture->width()) : 0) : float(region.w);
    float natural_h = region.empty() ? (texture ? float(texture->height()) : 0) : float(region.h);
    if (width <= 0) width = natural_w;
    // The height keeps the aspect: a 64 by 32 texture asked for at width 16 gets 16 * 32 / 64 = 8.
    // With no natural width to divide by, the gap is square.
    if (height <= 0) height = natural_w > 0 ? width * natural_h / natural_w : width;
    item.texture = std::move(texture);
    item.region = region;
    item.size = {width, height};
    item.style = _style;
    _items.push_back(std::move(item));
}

void RichText::push(Style style) {
    _stack.push_back(_style);
    _style = std::move(style);
}

void RichText::push_bold() {
    Style s = _style;
    s.bold = true;
    push(std::move(s));
}

void RichText::push_color(Color color) {
    Style s = _style;
    s.color = color;
    push(std::move(s));
}

void RichText::push_outline(int size, std::optional<Color> color) {
    Style s = _style;
    s.outline_size = size < 0 ? 0 : size;
    // Without a colour, the one from the enclosing push stays in force.
    if (color) s.outline_color = color;
    push(std::move(s));
}

void RichText::push_outline_color(Color color) {
    Style s = _style;
    s.outline_color = color;
    push(std::move(s));
}

int RichText::push_link(std::any meta) {
    // Links outlive their pop, because items refer to them by index; only clear() empties the
    // list.
    _links.push_back(std::move(meta));
    int index = static_cast<int>(_links.size()) - 1;
    Style s = _style;
    s.link = index;
    push(std::move(s));
    return index;
}

void RichText::push_effect(std::shared_ptr<const GlyphEffect> effect) {
    Style s = _style;
    // Appending after the inherited effects keeps the outer ones first.
    s.effects.push_back(std::move(effect));
    push(std::move(s));
}

void RichText::push_wave(float amplitude, float frequency) {
    push_effect(std::make_shared<WaveEffect>(amplitude, frequency));
}

void RichText::push_rainbow(float frequency, float saturation, float value) {
    push_effect(std::make_shared<RainbowEffect>(frequency, saturation, value));
}

void RichText::push_pulse(Color color, float frequency, float ease) {
    push_effect(std::make_shared<PulseEffect>(color, frequency, ease));
}

void RichText::pop() {
    if (_stack.empty()) return;
    // Restores the whole saved style, so one pop undoes exactly one push, whichever kind it was.
    _style = std::move(_stack.back());
    _stack.pop_back();
}

void RichText::pop_all() {
    while (!_stack.empty()) pop();
}

void RichText::clear() {
    _items.clear();
    _links.clear();
    _stack.clear();
    // The style goes too: left open, its link index would point into the emptied list.
    _style = Style{};
}

std::string RichText::plain_text() const {
    std::string out;
    for (const Item& item : _items) {
        if (item.kind == Item::Kind::TEXT) out += utf8::encode(item.text);
    }
    return out;
}

}  // namespace engine
