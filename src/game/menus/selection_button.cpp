/*
 * Builds the menu's buttons as a stack of children: the record's content at the bottom and the
 * lock overlay on top, with the pressed marker drawn by the button itself. The base constructor
 * adds the lock first, then the derived constructors insert their content at child index 0, so
 * whatever is inserted last lies lowest. Marker and lock follow the entry through show(), which
 * can be called again when the entry changes. The avatar kind alone may finish later, through a
 * callback that can outlive the button.
 */
#include "game/menus/selection_button.h"

#include <utility>

#include "engine/media/draw_context.h"
#include "engine/media/texture.h"
#include "engine/media/ui/markup_parser.h"
#include "game/data/name_color_data.h"
#include "game/ui/tooltip_content.h"
#include "game/ui/views/banner_flair_effect.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr engine::Color MARKER{1.0f, 0.84f, 0.3f};
// Narrower than the smallest inset used for content below (8, under the name label), so the
// content leaves the marker's bars uncovered.
constexpr float MARKER_WIDTH = 5;
constexpr const char* LOCK_ICON = "sprites/icons/interface/lock.png";
constexpr const char* SAMPLE_AVATAR = "sprites/avatars/default.png";

// The veil over a locked button, with the lock in its middle.
class LockOverlay : public engine::Control {
public:
    explicit LockOverlay(std::shared_ptr<const engine::Texture> icon)
        : engine::Control("unlock_button"), _icon(std::move(icon)) {}

protected:
    void draw(engine::DrawContext& context) override {
        context.draw_rect({0, 0}, size(), engine::Color(0.02f, 0.02f, 0.05f, 0.68f));
        if (!_icon) return;
        // Sized by the shorter side so that it fits wide buttons too: at 150 x 150 the lock is 63
        // across and starts at 43.5, at 380 x 84 it is about 35 across. Without an icon the veil
        // alone still marks the button as locked.
        const float side = std::min(size().x, size().y) * 0.42f;
        context.draw_texture(*_icon, {}, (size() - engine::Vector2{side, side}) * 0.5f, {side, side});
    }

private:
    std::shared_ptr<const engine::Texture> _icon;
};

}  // namespace

SelectionButton::SelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry, engine::Vector2 size,
                                 std::string name)
    : CustomButton("", kit.buttons, std::move(name)), _kit(kit) {
    set_custom_minimum_size(size);
    // Exists before a derived constructor's body runs, so content added there has to move to child
    // index 0 or it would cover the lock.
    _lock = emplace_child<LockOverlay>(kit.picture(LOCK_ICON));
    _lock->set_full_rect();
    // The lock takes the pointer: a locked record is never pressed by it, and its tooltip opens on it.
    _lock->set_mouse_filter(MouseFilter::STOP);
    // Comes last because show() writes through _lock.
    show(entry);
}

engine::TextureRect* SelectionButton::add_picture(const std::string& icon, float inset) {
    auto* picture = emplace_child<engine::TextureRect>(_kit.picture(icon));
    picture->set_stretch(engine::TextureRect::Stretch::SCALE);
    picture->set_expand(true);
    picture->set_full_rect(inset);
    picture->set_mouse_filter(MouseFilter::IGNORE);
    // A second call puts its picture beneath the first one, and both stay beneath the lock.
    move_child(picture, 0);
    return picture;
}

// Takes only the pressed and locked flags; the content stays as constructed, so a different record
// needs a different button.
void SelectionButton::show(const CustomizeMenu::Entry& entry) {
    _marker = entry.pressed;
    _lock->set_visible(entry.locked);
}

void SelectionButton::set_lock_text(std::string markup, std::string value_name, int value) {
    if (!_kit.tooltips) return;
    TooltipManager& tips = *_kit.tooltips;
    // The text is parsed when the lambda runs, not here, so the strings move into it while the
    // tooltip manager is held by reference and has to outlive the lock's tooltip. The value is the
    // one given at this call.
    attach_tooltip(*_lock, tips, [&tips, markup = std::move(markup), value_name = std::move(value_name), value] {
        return std::make_unique<TextTooltip>(tips.parse_tooltip(markup, {}, 0, {{value_name, std::to_string(value)}}));
    });
}

void SelectionButton::draw(engine::DrawContext& context) {
    CustomButton::draw(context);
    if (!_marker) return;
    // The marker: a bright border inside the button's edge.
    const engine::Vector2 s = size();
    context.draw_rect({0, 0}, {s.x, MARKER_WIDTH}, MARKER);
    context.draw_rect({0, s.y - MARKER_WIDTH}, {s.x, MARKER_WIDTH}, MARKER);
    context.draw_rect({0, 0}, {MARKER_WIDTH, s.y}, MARKER);
    context.draw_rect({s.x - MARKER_WIDTH, 0}, {MARKER_WIDTH, s.y}, MARKER);
}

BackgroundSelectionButton::BackgroundSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry)
    : SelectionButton(kit, entry, {288, 162}, "background_selection") {
    add_picture(entry.icon, 10);
}

AvatarSelectionButton::AvatarSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry,
                                             const PlatformPicture& platform_picture)
    : SelectionButton(kit, entry, {150, 150}, "avatar_selection") {
    _picture = add_picture(entry.icon, 14);
    // The record must ask for the platform's picture, there must be a source for it, and a
    // renderer to make the texture; if one is missing, the record's icon is final.
    if (!entry.platform_avatar || !platform_picture || !kit.renderer) return;
    // The platform's picture of the player takes the place of the icon once it arrives; without one the icon stays.
    engine::Renderer* renderer = kit.renderer;
    // The callback may run when the button is gone and this dangles. _alive dies with the button,
    // so the weak pointer is checked before a member is touched.
    std::weak_ptr<int> alive = _alive;
    platform_picture(
        [this, alive, renderer](const engine::Image& image) {
            if (alive.expired() || image.empty()) return;
            // A texture that can't be made leaves both the icon and _from_platform as they were.
            if (auto texture = engine::Texture::from_image(*renderer, image)) {
                _picture->set_texture(std::make_shared<const engine::Texture>(std::move(*texture)));
                _from_platform = true;
            }
        },
        _alive);
}

FrameSelectionButton::FrameSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry)
    : SelectionButton(kit, entry, {150, 150}, "frame_selection") {
    // The frame around the default portrait, as it sits on the player's panel.
    add_picture(entry.icon, 14);
    // Added second, so it lies under the frame. The frame is 150 - 2 * 14 = 122 across; a tenth of
    // that is 12.2, which gives an inset of 26.2 and a portrait 97.6 across.
    add_picture(SAMPLE_AVATAR, 14 + 122 * 4.0f / 40);
}

NameColorSelectionButton::NameColorSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry,
                                                   const std::string& name)
    : SelectionButton(kit, entry, {380, 84}, "name_color_selection") {
    _label = emplace_child<engine::RichTextLabel>("name");
    _label->set_full_rect();
    // Negative offsets pull in from the right and bottom edges: 380 x 84 leaves 356 x 56 for the
    // name.
    _label->set_offsets(12, 20, -12, -8);
    _label->set_font_size(30);
    _label->set_display(true);
    _label->set_outline(3, engine::Color::black());
    _label->set_align(engine::TextLayout::Align::CENTER);
    _label->set_mouse_filter(MouseFilter::IGNORE);
    NameColorData color;
    color.display_text = entry.display_text;
    // The name is the player's own text: escaped, so it never opens a tag.
    _label->set_markup(color.format_name(engine::MarkupParser::escape(name)));
    move_child(_label, 0);
}

BannerFlairSelectionButton::BannerFlairSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry)
    : SelectionButton(kit, entry, {380, 110}, "banner_flair_selection") {
    // A sample panel as the player's panel draws it, with the flair moving over it.
    class Sample : public engine::Control {
    public:
        Sample() : engine::Control("sample") { set_mouse_filter(MouseFilter::IGNORE); }

    protected:
        void draw(engine::DrawContext& context) override {
            context.draw_rect({0, 0}, size(), engine::Color(0.08f, 0.06f, 0.08f, 0.95f));
        }
    };
    auto* sample = emplace_child<Sample>();
    sample->set_full_rect();
    sample->set_offsets(14, 14, -14, -14);
    _sample = sample->emplace_child<BannerFlairEffect>();
    _sample->set_full_rect();
    // The entry's material serves twice, as the effect's material and as the picture loaded for
    // it.
    _sample->set_material(entry.material, kit.picture(entry.material));
    // The flair is the sample's child, so it moves below the lock along with it.
    move_child(sample, 0);
}

}  // namespace game
