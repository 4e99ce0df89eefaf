/*
 * Shows the player's statistics as a grid of values and rows of tiles, with an overlay that breaks
 * one tile down into lines with bars. Both views share one rules object: presses and filter
 * choices go into it, and the main view, given to it as its presenter, draws the results. The
 * constructors build the widgets, and on_ready starts the rules once those exist. A detail must be
 * chosen in the rules before its overlay is built, because the overlay reads it at once.
 */
#include "game/menus/player_stats_view.h"

#include <cmath>

#include "engine/media/ui/center_container.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/separator.h"
#include "game/data/level_up_rewards/levelup_reward_category.h"
#include "game/data/text_mark.h"
#include "game/run/settings.h"
#include "game/shop/shop_item_look.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
constexpr float BAR_WIDTH = 640;

// The picture of a counted entry as the shop shows it: a hero at level 1, an item by its effect,
// a relic by its icon, a reward by its own icon or else its category's.
TooltipAssets::Picture picture_of(TooltipAssets& assets, const PlayerStats::Bought& entry) {
    // The first pointer that is set decides, so the order of these tests is also the order of
    // precedence.
    if (entry.hero) return assets.hero_frame(*entry.hero, 1);
    if (entry.item) return assets.whole(ShopItemLook::of(*entry.item).icon);
    if (entry.relic) return assets.whole(entry.relic->get_icon());
    if (entry.reward) {
        if (!entry.reward->icon.empty()) return assets.whole(entry.reward->icon);
        return assets.whole(std::string(LevelupRewardCategory::ICONS[static_cast<size_t>(entry.reward->category)]));
    }
    // An entry with none of the four gives a picture without a texture, which put_picture treats
    // as nothing to show.
    return {};
}

// Replaces whatever the box held, so it can be called again on each redraw. The box stays empty
// when there is no entry, no asset store or no texture, which is why callers check child_count
// before placing the picture. The picture starts in the top left corner, and centring is left to
// the caller.
void put_picture(engine::Control& box, const MenuViewKit& kit, const PlayerStats::Bought* entry, float size) {
    // Removal runs from the last child to the first, so the indices still to be visited do not
    // shift.
    for (size_t i = box.child_count(); i-- > 0;) box.remove_child(box.child(i));
    if (!entry || !kit.tooltip_assets) return;
    TooltipAssets::Picture picture = picture_of(*kit.tooltip_assets, *entry);
    if (!picture.texture) return;
    auto* rect = box.emplace_child<PictureRect>(std::move(picture));
    rect->set_rect({0, 0}, {size, size});
}

engine::Color rarity_color(Rarity::Value rarity) {
    const auto& c = Rarity::COLORS[static_cast<size_t>(rarity)];
    return engine::Color(c.r, c.g, c.b);
}

}  // namespace

// The lines are read once, here, and the view has no way to update them; another tile needs a new
// view. It keeps only a reference to the rules, so they must outlive it.
DetailedPlayerStatsView::DetailedPlayerStatsView(const ScreenContext& screen, PlayerStats& rules)
    : engine::Control("detailed_player_stats"), _kit(menu_view_kit(screen)), _rules(rules) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel centred = add_centred_panel(*this, {1000, 860}, 0.5f);
    _entrance = centred.entrance;
    auto* column = centred.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(12);
    auto* header = column->emplace_child<engine::BoxContainer>(false);
    header->set_separation(16);
    header->set_alignment(engine::BoxContainer::Alignment::CENTER);
    // Dereferenced without a check: the rules must already hold an open detail when this view is
    // made.
    const PlayerStats::Detail& detail = *_rules.detail();
    if (_kit.tooltip_assets) {
        auto* gem_box = header->emplace_child<engine::Control>();
        gem_box->set_custom_minimum_size({36, 36});
        gem_box->set_mouse_filter(MouseFilter::IGNORE);
        gem_box->emplace_child<PictureRect>(_kit.tooltip_assets->rarity_gem(detail.header_rarity))
            ->set_rect({0, 0}, {36, 36});
    }
    add_title(*header, detail.title, 40);
    _scroll = column->emplace_child<engine::ScrollContainer>();
    _scroll->set_custom_minimum_size({960, 680});
    auto* lines = _scroll->emplace_child<engine::BoxContainer>(true);
    lines->set_separation(6);
    lines->set_mouse_filter(MouseFilter::PASS);
    const std::vector<PlayerStats::DetailLine> shown = _rules.detail_lines();
    for (size_t i = 0; i < shown.size(); ++i) {
        const PlayerStats::DetailLine& line = shown[i];
        // The separator goes before every line but the first, so three lines get two separators
        // and none trails at the end.
        if (i > 0) lines->emplace_child<engine::Separator>()->set_color(engine::Color(0.4f, 0.38f, 0.45f));
        auto* row = lines->emplace_child<engine::BoxContainer>(false);
        row->set_separation(20);
        row->set_mouse_filter(MouseFilter::PASS);
        auto* icon = row->emplace_child<engine::Control>();
        icon->set_custom_minimum_size({96, 96});
        icon->set_mouse_filter(MouseFilter::IGNORE);
        const float size = static_cast<float>(line.icon_size);
        put_picture(*icon, _kit, line.entry, size);
        // put_picture leaves the picture in the corner, so it is moved to the middle of the 96
        // pixel box here, if one was added at all.
        if (auto* picture = icon->child_count() ? dynamic_cast<engine::Control*>(icon->child(0)) : nullptr)
            picture->set_rect({(96 - size) / 2, (96 - size) / 2}, {size, size});
        engine::Label* amount = add_label(*row, std::to_string(line.value), 30, menu_colors::TEXT);
        amount->set_custom_minimum_size({120, 96});
        amount->set_vertical_center(true);
        amount->set_align(engine::TextLayout::Align::RIGHT);
        auto* bar = row->emplace_child<engine::ProgressBar>();
        bar->set_custom_minimum_size({BAR_WIDTH, 32});
        bar->set_v_size_flags(SIZE_SHRINK_CENTER);
        bar->set_background_style(
            engine::StyleBox::flat(engine::Color(0.05f, 0.05f, 0.08f), 2, engine::Color(0.45f, 0.42f, 0.5f)));
        bar->set_fill_style(engine::StyleBox::flat(engine::Color::white(), 0, engine::Color::black(), {9, 9, 9, 9}));
        // The upper end is at least 1, so the bar never gets a range of zero width. With a
        // max_value of 0 the range is 0 to 1, and a value of 0 shows as an empty bar.
        bar->set_range(0, static_cast<double>(std::max<int64_t>(line.max_value, 1)));
        bar->set_value(static_cast<double>(line.value));
        _bars.push_back(bar);
        _amounts.push_back(amount);
    }
    auto* buttons = column->emplace_child<engine::BoxContainer>(false);
    buttons->set_alignment(engine::BoxContainer::Alignment::CENTER);
    // Back only tells the rules; hiding and freeing this view is done by
    // PlayerStatsView::close_detail.
    _back_button = add_button(
        *buttons, _kit, screen.services.translate("Back"), [this] { _rules.close_detail(); }, 250);
}

void DetailedPlayerStatsView::on_ready() {
    engine::Control::on_ready();
    // The rest must happen once even if on_ready is called again, or the focus would be pushed and
    // back connected a second time.
    if (_opened) return;
    _opened = true;
    push_focus_after(_kit, *_back_button, _entrance);
    _back = connect_back(*this, *this);
}

// The rules receive this view as their presenter while its widgets are still null. They must not
// be made to draw before the constructor ends, so open() waits for on_ready.
PlayerStatsView::PlayerStatsView(const ScreenContext& screen)
    : engine::Control("player_stats"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(MenuRules(screen).make<PlayerStats>(static_cast<PlayerStatsPresenter&>(*this))) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel centred = add_centred_panel(*this, {1560, 940}, 0.6f);
    _entrance = centred.entrance;
    auto* column = centred.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(12);
    auto* top = column->emplace_child<engine::BoxContainer>(false);
    top->set_separation(30);
    auto* title = add_title(*top, _screen.services.translate("Statistics"), 44);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    _filter = top->emplace_child<engine::OptionButton>();
    // Items are added in the order of FILTERS, so the index the list reports can be passed to
    // select_filter as it is.
    for (PlayerStats::Filter f : PlayerStats::FILTERS)
        _filter->add_item(_screen.services.translate(PlayerStats::filter_text(f)));
    _filter->set_custom_minimum_size({260, 56});
    _filter->set_font_size(28);
    _filter->item_selected.connect([this](int index) { _rules.select_filter(index); }).detach();

    _scroll = column->emplace_child<engine::ScrollContainer>();
    _scroll->set_custom_minimum_size({1520, 740});
    auto* content = _scroll->emplace_child<engine::BoxContainer>(true);
    content->set_separation(10);
    content->set_mouse_filter(MouseFilter::PASS);
    auto* grid = content->emplace_child<engine::GridContainer>(5);
    grid->set_separation(16, 10);
    grid->set_mouse_filter(MouseFilter::PASS);
    // The order is a contract with show_stats, which writes the counters from slot 0 by their enum
    // value and then average trophies, highest rating and experience in the three slots after
    // them.
    const char* captions[VALUES] = {mark_text("Runs played"),    mark_text("Runs won"),
                                    mark_text("Perfect runs"),   mark_text("Survivals played"),
                                    mark_text("Survivals won"),  mark_text("Flawless runs"),
                                    mark_text("Trophies won"),   mark_text("Average trophies"),
                                    mark_text("Highest rating"), mark_text("Experience gained")};
    for (int i = 0; i < VALUES; ++i) {
        auto* cell = grid->emplace_child<engine::PanelContainer>();
        cell->set_style(
            engine::StyleBox::flat(engine::Color(0.12f, 0.12f, 0.17f), 0, engine::Color::black(), {14, 8, 14, 8}));
        cell->set_custom_minimum_size({290, 0});
        cell->set_mouse_filter(MouseFilter::PASS);
        auto* box = cell->emplace_child<engine::BoxContainer>(true);
        box->set_mouse_filter(MouseFilter::PASS);
        add_label(*box, _screen.services.translate(captions[i]), 22, menu_colors::DIM);
        _values[static_cast<size_t>(i)] = add_label(*box, "0", 34, menu_colors::TEXT);
        _cells[static_cast<size_t>(i)] = cell;
    }
    // Sized before the rows are added, since _add_tile_row writes by index. The rows share one
    // numbering: heroes, then items, then relics and rewards with one tile more. With a COUNT of
    // 4, for example, they would take 0 to 3, 4 to 7 and 8 to 12.
    _tiles.resize(static_cast<size_t>(3 * Rarity::COUNT + 1));
    _add_tile_row(*content, _screen.services.translate("Most bought heroes"), 0, Rarity::COUNT);
    _add_tile_row(*content, _screen.services.translate("Most bought items"), Rarity::COUNT, Rarity::COUNT);
    _add_tile_row(*content, _screen.services.translate("Relics and level-up rewards"), 2 * Rarity::COUNT,
                  Rarity::COUNT + 1);

    auto* buttons = column->emplace_child<engine::BoxContainer>(false);
    buttons->set_alignment(engine::BoxContainer::Alignment::CENTER);
    _back_button = add_button(
        *buttons, _kit, _screen.services.translate("Back"), [this] { _rules.back(); }, 250);
}

// Fills the slots from first up to, but not including, first + count. The same index is used for
// _tiles, for the rules' tiles and for the press, so all three must keep one order. The icon box
// stays empty and the count reads 0 until show_stats runs.
void PlayerStatsView::_add_tile_row(engine::Control& parent, const std::string& caption, int first, int count) {
    add_title(parent, caption, 28);
    auto* row = parent.emplace_child<engine::BoxContainer>(false);
    row->set_separation(16);
    row->set_mouse_filter(MouseFilter::PASS);
    for (int i = first; i < first + count; ++i) {
        TileView tile;
        tile.button = add_button(
            *row, _kit, "", [this, i] { _rules.open_detail(i); }, TILE_SIZE);
        tile.button->set_custom_minimum_size({TILE_SIZE + 60, TILE_SIZE});
        tile.icon_box = tile.button->emplace_child<engine::Control>();
        tile.icon_box->set_mouse_filter(MouseFilter::IGNORE);
        // The x of 57 centres the 96 pixel box only in a button 210 wide (57 + 96 + 57), so a
        // change of TILE_SIZE needs a new x. The box ends at y 108, where the count begins.
        tile.icon_box->set_rect({57, 12}, {96, 96});
        tile.count = add_label(*tile.button, "0", 28, menu_colors::TEXT);
        tile.count->set_mouse_filter(MouseFilter::IGNORE);
        tile.count->set_align(engine::TextLayout::Align::CENTER);
        tile.count->set_rect({0, 108}, {TILE_SIZE + 60, 36});
        _tiles[static_cast<size_t>(i)] = tile;
    }
}

void PlayerStatsView::on_ready() {
    engine::Control::on_ready();
    if (_opened) return;
    _opened = true;
    _rules.open();
    // The list starts on the last entry of FILTERS, so reordering that array changes which filter
    // is shown first.
    _filter->select(static_cast<int>(PlayerStats::FILTERS.size()) - 1);
    push_focus_after(_kit, *_back_button, _entrance);
    _back = connect_back(*this, *this);
}

// Redraws every value and tile from the rules' current state and keeps the widgets themselves, so
// it can run after any change of filter.
void PlayerStatsView::show_stats() {
    using P = PlayerStats;
    for (int i = 0; i < P::COUNTERS; ++i)
        _values[static_cast<size_t>(i)]->set_text(std::to_string(_rules.counter(static_cast<P::Counter>(i))));
    _values[P::COUNTERS]->set_text(std::to_string(_rules.average_trophies()));
    _values[P::COUNTERS + 1]->set_text(std::to_string(_rules.highest_elo()));
    _values[P::COUNTERS + 2]->set_text(std::to_string(_rules.total_earned_exp()));
    // Hidden by alpha: the grid keeps its shape under every filter.
    for (int i : {P::COUNTERS + 1, P::COUNTERS + 2}) {
        // Average trophies, at COUNTERS, is not in this loop and stays visible under every filter.
        _cells[static_cast<size_t>(i)]->set_modulate(
            engine::Color::white().with_alpha(_rules.shows_profile_totals() ? 1.0f : 0.0f));
    }
    for (size_t i = 0; i < _tiles.size(); ++i) {
        const TileView& tile = _tiles[i];
        const P::Tile& rules_tile = _rules.tiles()[i];
        const P::Bought* top = _rules.top(static_cast<int>(i));
        // Heroes fill the 96 pixel box at offset 0. Other kinds are 64 pixels, so (96 - 64) / 2
        // puts them at 16, leaving an equal margin on each side.
        const float size = rules_tile.kind == P::Kind::HEROES ? 96.0f : 64.0f;
        put_picture(*tile.icon_box, _kit, top, size);
        if (tile.icon_box->child_count() > 0) {
            static_cast<engine::Control*>(tile.icon_box->child(0))
                ->set_rect({(96 - size) / 2, (96 - size) / 2}, {size, size});
        }
        // A tile with nothing counted shows an empty text rather than 0, beside an empty icon box.
        tile.count->set_text(top ? std::to_string(top->amount) : "");
        tile.count->set_font_color(rarity_color(rules_tile.rarity));
    }
}

void PlayerStatsView::open_detail() {
    // A second call while a detail is up does nothing, so there is never more than one overlay.
    if (_detail) return;
    // Ownership goes to open_overlay; _detail is only a borrowed pointer that close_detail must
    // clear.
    _detail = open_overlay(*this, std::make_unique<DetailedPlayerStatsView>(_screen, _rules));
}

void PlayerStatsView::close_detail() {
    if (!_detail) return;
    // Freed after the frame: the press that closed it is its own back button.
    _detail->set_visible(false);
    _detail->queue_free();
    // Cleared at once although the view lives a little longer: process then scrolls the main list
    // again, and open_detail can build a new view.
    _detail = nullptr;
}

// Scrolls by the controller's axis each frame, sending the movement to the detail while it is open
// and to the main list otherwise.
void PlayerStatsView::process(double delta) {
    engine::Control::process(delta);
    engine::Gui* g = gui();
    if (!g) return;
    const float axis = g->scroll_axis().y;
    if (axis == 0) return;
    engine::ScrollContainer* area = _detail ? _detail->scroll() : _scroll;
    // The area scrolls itself while the focus is inside it or the pointer over it.
    const engine::Control* focus = g->focused();
    // Without this return the area would move twice in one frame, once by itself and once from
    // here.
    if ((focus && area->is_ancestor_of(focus)) || area->is_hovered()) return;
    const int sensitivity = _screen.services.settings().values().controller_sensitivity;
    // Scaling by delta keeps the speed independent of the frame rate. Truncation gives whole
    // pixels and treats both directions alike: an axis of 0.5, a sensitivity of 600 and a delta of
    // 0.016 make 4.8, so 4 pixels, and -0.5 makes -4. A product below 1 moves nothing, and the
    // fraction is not carried to the next frame.
    const float pixels = std::trunc(axis * static_cast<float>(sensitivity) * static_cast<float>(delta));
    area->set_scroll(area->scroll() + engine::Vector2{0, pixels});
}

}  // namespace game
