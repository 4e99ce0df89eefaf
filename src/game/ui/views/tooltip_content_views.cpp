/*
 * Turns the content of a tooltip into a tree of controls. The entry function at the end finds the
 * content's type and hands it to a builder, which starts from a themed column and fills it from
 * top to bottom with the small helpers. Plain texts and pictures ignore the pointer, while prices
 * and the heroes of a strip catch it and open nested tooltips through the layer's manager. Text
 * lines are moved out of the content on the way, so one content serves for one view.
 */
#include "game/ui/views/tooltip_content_views.h"

#include <algorithm>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/separator.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/character_data_tooltip.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/deck_tooltip.h"
#include "game/ui/rarity_tooltip.h"
#include "game/ui/shop_item_tooltip.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/views/level_display.h"
#include "game/ui/views/rarity_display.h"
#include "game/ui/views/squad_tooltip_views.h"
#include "game/ui/views/tag_display.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_label.h"
#include "game/ui/views/tooltip_layer.h"

namespace game {

namespace {

using engine::BoxContainer;
using engine::Control;

// Paths under assets/. A string_view does not turn into a std::string by itself, hence the
// explicit conversion where these are used.
constexpr std::string_view COIN_ICON = "sprites/icons/counters/coins.png";
constexpr std::string_view HEALTH_ICON = "sprites/icons/counters/health.png";
constexpr std::string_view EXPERIENCE_ICON = "sprites/icons/counters/experience.png";
constexpr std::string_view ATTACK_ICON = "sprites/icons/counters/attack.png";

// A one-line text that is never mark-up; bold ones (titles, numbers) in the pixel font where it has the text.
engine::RichTextLabel* add_plain(Control& parent, const std::string& text, bool bold = false,
                                 std::optional<engine::Color> color = std::nullopt) {
    auto* label = parent.emplace_child<engine::RichTextLabel>();
    label->set_mouse_filter(Control::MouseFilter::IGNORE);
    label->set_display(bold);
    label->modify([&](engine::RichText& rich) {
        // The pushes have no matching pops: the label holds this one text, so the style runs to
        // its end.
        if (bold) rich.push_bold();
        if (color) rich.push_color(*color);
        rich.add_text(text);
    });
    // Keeps the text at its own height and centred in rows where a picture is taller.
    label->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    return label;
}

// Shows a picture at `scale` times its size: 16 by 16 at a scale of 3 asks for 48 by 48. A picture
// that could not be read has a size of zero, so it asks for no room and the rest of the row still
// shows.
engine::TextureRect* add_picture(Control& parent, const TooltipAssets::Picture& picture, float scale) {
    auto* rect = parent.emplace_child<engine::TextureRect>(picture.texture);
    rect->set_stretch(engine::TextureRect::Stretch::SCALE);
    rect->set_custom_minimum_size(picture.size * scale);
    rect->set_mouse_filter(Control::MouseFilter::IGNORE);
    rect->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    return rect;
}

BoxContainer* add_row(Control& parent, float separation = 8) {
    // The argument is the direction: false puts the children side by side, while column() passes
    // true to stack them.
    auto* row = parent.emplace_child<BoxContainer>(false);
    row->set_separation(separation);
    row->set_mouse_filter(Control::MouseFilter::IGNORE);
    return row;
}

// The root of a view, themed before anything is put in, since it joins the tree only later.
BoxContainer* column(TooltipLayer& layer) {
    // Returned without an owner, so callers put it into a unique_ptr at once.
    auto* c = new BoxContainer(true);
    if (layer.theme()) c->set_theme(layer.theme());
    c->set_separation(6);
    c->set_mouse_filter(Control::MouseFilter::IGNORE);
    return c;
}

void add_label(Control& parent, TooltipLayer& layer, TooltipText text) {
    // `text` is moved into the label, so the links are read back from the label afterwards.
    auto* label = parent.add_child(
        std::make_unique<TooltipLabel>(layer.manager(), layer.assets(), std::move(text), layer.theme()));
    // Lines with links catch the pointer so their links can be hovered.
    label->set_mouse_filter(label->text().links.empty() ? Control::MouseFilter::IGNORE : Control::MouseFilter::PASS);
}

// The price with its coin; its hover text names what the price is.
void add_cost(Control& row, TooltipLayer& layer, const std::string& price, const std::string& caption) {
    auto* group = add_row(row, 2);
    // add_row gives a row that ignores the pointer; this one has to catch it, or the hover text
    // below would not open.
    group->set_mouse_filter(Control::MouseFilter::STOP);
    // Takes the width left over in the row and keeps to its far end, so the price stands apart
    // from the name.
    group->set_h_size_flags(Control::SIZE_EXPAND | Control::SIZE_SHRINK_END);
    add_plain(*group, price, true, engine::Color(1.0f, 0.85f, 0.3f));
    add_picture(*group, layer.assets().whole(std::string(COIN_ICON)), 3);
    TooltipAttachOptions options;
    // The price sits inside a tooltip already, so its own opens as a child of that one.
    options.open = TooltipOpen::NESTED;
    attach_tooltip_text(*group, layer.manager(), caption, options);
}

// The top line shared by heroes, definitions and items. When cost_visible is false, `price` and
// `caption` go unused.
void add_header(Control& parent, TooltipLayer& layer, Rarity::Value rarity, const std::string& name, bool cost_visible,
                const std::string& price, const std::string& caption) {
    auto* row = add_row(parent);
    row->add_child(std::make_unique<RarityDisplay>(layer.manager(), layer.assets(), rarity));
    add_plain(*row, name, true);
    if (cost_visible) add_cost(*row, layer, price, caption);
}

void add_tags(Control& parent, TooltipLayer& layer, const std::vector<CharacterData::Tag>& tags) {
    // An empty row would still cost the column one separation, so without tags none is added.
    if (tags.empty()) return;
    auto* row = add_row(parent, 4);
    for (auto tag : tags) row->add_child(std::make_unique<TagDisplay>(layer.manager(), tag));
}

// The heroes of one rarity, each the middle of its first idle frame at three times its size;
// hovering one opens its definition as a child tooltip.
void add_hero_strip(Control& parent, TooltipLayer& layer,
                    const std::vector<std::shared_ptr<const CharacterData>>& heroes) {
    auto* row = add_row(parent, 0);
    for (const auto& hero : heroes) {
        // A null hero is skipped without leaving a gap in the strip.
        if (!hero) continue;
        auto* clip = row->emplace_child<Control>();
        // The frame of 32 by 32 is drawn at 96 by 96, but the clip is 72 wide and the image starts
        // 12 to its left. That cuts 12 from both sides, or 4 of the frame's own pixels, and leaves
        // the middle 24 at three times their size.
        clip->set_custom_minimum_size({72, 96});
        clip->set_clip_contents(true);
        // The clip is what the definition tooltip hangs on, so it catches the pointer and the
        // image inside ignores it.
        clip->set_mouse_filter(Control::MouseFilter::STOP);
        // The uncropped frame is needed here: the fixed offset and size below would distort an
        // icon cut to its used pixels.
        auto picture = layer.assets().hero_frame(*hero, 1);
        auto* image = clip->emplace_child<engine::TextureRect>(picture.texture);
        image->set_stretch(engine::TextureRect::Stretch::SCALE);
        image->set_mouse_filter(Control::MouseFilter::IGNORE);
        image->set_rect({-12, 0}, {96, 96});
        attach_definition_tooltip(*clip, layer.manager(), hero);
    }
}

void add_separator(Control& parent) {
    auto* line = parent.emplace_child<engine::Separator>();
    line->set_color(engine::Color(0.45f, 0.42f, 0.55f));
}

std::unique_ptr<Control> simple_view(TooltipLayer& layer, SimpleTooltip& tooltip) {
    std::unique_ptr<Control> root(column(layer));
    auto* row = add_row(*root);
    if (tooltip.icon_visible()) add_picture(*row, layer.assets().whole(tooltip.icon), 3);
    add_plain(*row, tooltip.title, true);
    // Taken by reference, so the move empties the tooltip's own line instead of a copy.
    for (auto& line : tooltip.lines) add_label(*root, layer, std::move(line));
    return root;
}

// The hero's level badge and, below the top level, its experience towards the next one.
void add_level(Control& parent, TooltipLayer& layer, const Character& hero) {
    auto* row = add_row(parent, 6);
    TooltipAssets& assets = layer.assets();
    // The badge gets a loader that refers to the layer's assets, so these must stay alive for as
    // long as the badge may call it.
    row->add_child(std::make_unique<LevelDisplay>([&assets](const std::string& path) { return assets.texture(path); },
                                                  &layer.manager(), hero.get_level()));
    // Level 2 takes 2 experience and level 3 takes 5; a hero of a lower top level stops there.
    const int next = std::min(hero.get_level() == 1 ? 2 : Character::MAX_EXPERIENCE, hero.get_max_experience());
    // A level 1 hero with 1 experience and a maximum of at least 2 shows "1 / 2". Once the
    // experience has reached its maximum it is no longer below `next`, and the badge stands alone.
    if (hero.get_experience() >= next) return;
    add_picture(*row, assets.whole(std::string(EXPERIENCE_ICON)), 3);
    add_plain(*row, std::to_string(hero.get_experience()) + " / " + std::to_string(next), true);
}

std::unique_ptr<Control> hero_view(TooltipLayer& layer, CharacterTooltip& tooltip) {
    std::unique_ptr<Control> root(column(layer));
    // With no character the result is an empty column rather than null, so the caller still gets a
    // control. The definition, deck and item views do the same.
    if (!tooltip.character) return root;
    add_header(*root, layer, tooltip.rarity, tooltip.name, tooltip.cost_visible, tooltip.cost, tooltip.cost_caption);
    add_level(*root, layer, *tooltip.character);
    add_tags(*root, layer, tooltip.tags);
    for (auto& line : tooltip.effect_lines) add_label(*root, layer, std::move(line));
    if (!tooltip.copied_line.empty()) add_plain(*root, tooltip.copied_line);
    return root;
}

std::unique_ptr<Control> definition_view(TooltipLayer& layer, CharacterDataTooltip& tooltip) {
    std::unique_ptr<Control> root(column(layer));
    if (!tooltip.character_data) return root;
    // A definition shows its price unconditionally, whereas in the hero view the tooltip decides.
    add_header(*root, layer, tooltip.rarity, tooltip.name, true, tooltip.price, tooltip.cost_caption);
    add_tags(*root, layer, tooltip.tags);
    auto* stats = add_row(*root, 4);
    add_picture(*stats, layer.assets().whole(std::string(HEALTH_ICON)), 3);
    add_plain(*stats, std::to_string(tooltip.health), true);
    add_picture(*stats, layer.assets().whole(std::string(ATTACK_ICON)), 3);
    add_plain(*stats, std::to_string(tooltip.attack), true);
    // The stack joins the same row after health and attack, with an icon path that comes from the
    // tooltip.
    if (tooltip.stack_visible) {
        add_picture(*stats, layer.assets().whole(tooltip.stack_icon), 3);
        add_plain(*stats, std::to_string(tooltip.stack_amount), true);
    }
    for (auto& line : tooltip.effect_lines) add_label(*root, layer, std::move(line));
    return root;
}

std::unique_ptr<Control> rarity_view(TooltipLayer& layer, RarityTooltip& tooltip) {
    std::unique_ptr<Control> root(column(layer));
    // Goes by index because separators belong between rows: three rows get two, a single row none.
    for (size_t i = 0; i < tooltip.rows.size(); ++i) {
        const auto& row_data = tooltip.rows[i];
        auto* row = add_row(*root);
        row->add_child(std::make_unique<RarityDisplay>(layer.manager(), layer.assets(), row_data.rarity));
        auto* chance = add_plain(*row, row_data.chance, true);
        // The minimum width lines up the hero strips of different rows, as long as no chance text
        // is wider than 60.
        chance->set_custom_minimum_size({60, 0});
        add_hero_strip(*row, layer, row_data.heroes);
        if (i + 1 < tooltip.rows.size()) add_separator(*root);
    }
    return root;
}

std::unique_ptr<Control> deck_view(TooltipLayer& layer, DeckTooltip& tooltip) {
    std::unique_ptr<Control> root(column(layer));
    if (!tooltip.deck) return root;
    add_plain(*root, tooltip.title, true);
    // Same layout as the rows of rarity_view, without the chance column.
    for (size_t i = 0; i < tooltip.rows.size(); ++i) {
        auto* row = add_row(*root);
        row->add_child(std::make_unique<RarityDisplay>(layer.manager(), layer.assets(), tooltip.rows[i].rarity));
        add_hero_strip(*row, layer, tooltip.rows[i].heroes);
        if (i + 1 < tooltip.rows.size()) add_separator(*root);
    }
    return root;
}

std::unique_ptr<Control> item_view(TooltipLayer& layer, ShopItemTooltip& tooltip) {
    std::unique_ptr<Control> root(column(layer));
    if (!tooltip.item) return root;
    add_header(*root, layer, tooltip.rarity, tooltip.name, true, tooltip.price, tooltip.cost_caption);
    // The description is a single text, moved out of the tooltip like the lines of the other
    // views.
    add_label(*root, layer, std::move(tooltip.description));
    return root;
}

}  // namespace

// Picks the builder by the content's run-time type. The first match wins, so a type derived from
// another one tested here has to come before it. A new kind of content needs its own line; without
// one the result is null, which the caller has to expect. `content` is not const because the
// builders take text out of it.
std::unique_ptr<engine::Control> make_tooltip_content_view(TooltipLayer& layer, TooltipContent& content) {
    if (auto* text = dynamic_cast<TextTooltip*>(&content)) {
        std::unique_ptr<Control> root(column(layer));
        add_label(*root, layer, std::move(text->text));
        return root;
    }
    if (auto* simple = dynamic_cast<SimpleTooltip*>(&content)) return simple_view(layer, *simple);
    if (auto* hero = dynamic_cast<CharacterTooltip*>(&content)) return hero_view(layer, *hero);
    if (auto* definition = dynamic_cast<CharacterDataTooltip*>(&content)) return definition_view(layer, *definition);
    if (auto* rarity = dynamic_cast<RarityTooltip*>(&content)) return rarity_view(layer, *rarity);
    if (auto* deck = dynamic_cast<DeckTooltip*>(&content)) return deck_view(layer, *deck);
    if (auto* item = dynamic_cast<ShopItemTooltip*>(&content)) return item_view(layer, *item);
    if (auto* enemy = dynamic_cast<EnemySquadTooltip*>(&content)) return make_enemy_squad_view(layer, *enemy);
    if (auto* state = dynamic_cast<GameStateTooltip*>(&content)) return make_game_state_view(layer, *state);
    return nullptr;
}

}  // namespace game
