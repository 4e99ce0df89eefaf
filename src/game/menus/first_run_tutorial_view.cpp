/*
 * Shows the first-run tutorial over the shop and carries out what the FirstRunTutorial rules ask
 * of it. The view plays two parts for those rules: it presents the steps, and it is their handle
 * on the shop's coins, pause and shortcut keys. The rules are opened when the view is ready and
 * closed when it leaves the tree. Each show() clears the previous step before building the next,
 * with a modal dim for overlay 1 and a painted dim with holes for the higher ones.
 */
#include "game/menus/first_run_tutorial_view.h"

#include <algorithm>

#include "engine/media/draw_context.h"
#include "engine/media/ui/center_container.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"
#include "game/data/text_mark.h"
#include "game/run/game_manager.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/menu_widgets.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
// Where the panels of steps 2 to 9 stand: below the offers' shelf, clear of the grid, the slot
// button, the sell area and the end of the turn.
constexpr engine::Vector2 STEP_PANEL_POSITION{840, 600};
constexpr float PANEL_WIDTH = 640;
constexpr float TEXT_WIDTH = 580;
constexpr float HOLE_MARGIN = 10;
const engine::Color DIM{0.02f, 0.01f, 0.04f, 0.6f};
const engine::Color FRAME{1.0f, 0.86f, 0.45f, 0.95f};
constexpr float FRAME_WIDTH = 4;

// Grows the rectangle on all four sides, so the size gains twice the margin: (100, 100) sized 50
// by 50 grown by 10 becomes (90, 90) sized 70 by 70.
engine::TextRect grown(engine::TextRect r, float by) {
    return {r.position - engine::Vector2{by, by}, r.size + engine::Vector2{2 * by, 2 * by}};
}

// The smallest rectangle holding all of them.
engine::TextRect bounds(const std::vector<engine::TextRect>& rects) {
    // Low starts at the far corner and high at the origin, so that the first rectangle on the
    // screen replaces both. Two 80 by 80 tiles at (100, 600) and (300, 620) give (100, 600) sized
    // 280 by 100.
    engine::Vector2 low{SCREEN.x, SCREEN.y};
    engine::Vector2 high{0, 0};
    for (const auto& r : rects) {
        low = {std::min(low.x, r.position.x), std::min(low.y, r.position.y)};
        high = {std::max(high.x, r.position.x + r.size.x), std::max(high.y, r.position.y + r.size.y)};
    }
    // With nothing to hold, the starting values would yield a negative size of -1920 by -1080.
    if (rects.empty()) return {};
    return {low, high - low};
}

}  // namespace

// ---- Overlay ----

TutorialOverlayView::TutorialOverlayView(int number, std::vector<engine::TextRect> holes)
    : engine::Control("tutorial_overlay_" + std::to_string(number)), _number(number), _holes(std::move(holes)) {
    // The dim is only painted. Since the overlay ignores the pointer, drags and clicks still reach
    // the shop beneath it.
    set_mouse_filter(MouseFilter::IGNORE);
    set_size(SCREEN);
}

void TutorialOverlayView::draw(engine::DrawContext& context) {
    // The dim is cut into bands between the holes' top and bottom edges, and each band into the
    // stretches no hole covers.
    std::vector<float> edges{0, SCREEN.y};
    // Every hole adds its top and bottom edge, so no hole begins or ends inside a band. One hole
    // from 100 to 200 gives the bands 0 to 100, 100 to 200 and 200 to 1080. Clamping keeps the
    // bands on the screen when a hole reaches beyond it.
    for (const auto& h : _holes) {
        edges.push_back(std::clamp(h.position.y, 0.0f, SCREEN.y));
        edges.push_back(std::clamp(h.position.y + h.size.y, 0.0f, SCREEN.y));
    }
    std::sort(edges.begin(), edges.end());
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const float top = edges[i];
        const float bottom = edges[i + 1];
        // Holes that share an edge, or touch the screen's border, leave bands without height.
        if (bottom <= top) continue;
        std::vector<std::pair<float, float>> covered;
        for (const auto& h : _holes) {
            if (h.position.y <= top && h.position.y + h.size.y >= bottom)
                covered.emplace_back(h.position.x, h.position.x + h.size.x);
        }
        std::sort(covered.begin(), covered.end());
        float x = 0;
        for (const auto& [from, to] : covered) {
            if (from > x) context.draw_rect({x, top}, {from - x, bottom - top}, DIM);
            // The larger value is kept for holes that overlap. With stretches 100 to 400 and 200
            // to 300, x stays at 400 after the second; taking 300 would paint the dim over the
            // rest of the first hole.
            x = std::max(x, to);
        }
        if (x < SCREEN.x) context.draw_rect({x, top}, {SCREEN.x - x, bottom - top}, DIM);
    }
    // The frames are drawn after the dim and lie inside the holes' edges, so a frame adds nothing
    // to the size of its hole.
    for (const auto& h : _holes) {
        const engine::Vector2 p = h.position;
        const engine::Vector2 s = h.size;
        context.draw_rect(p, {s.x, FRAME_WIDTH}, FRAME);
        context.draw_rect({p.x, p.y + s.y - FRAME_WIDTH}, {s.x, FRAME_WIDTH}, FRAME);
        context.draw_rect(p, {FRAME_WIDTH, s.y}, FRAME);
        context.draw_rect({p.x + s.x - FRAME_WIDTH, p.y}, {FRAME_WIDTH, s.y}, FRAME);
    }
}

// ---- The tutorial ----

const char* FirstRunTutorialView::panel_text(int panel) {
    // Gives the untranslated source text, which _build_panel() translates. A number outside the
    // steps gives an empty text.
    switch (panel) {
        case 1:
            return mark_text(
                "Welcome to your first run! Build a squad of heroes in the shop, then send it into battle. "
                "Win ten battles before your lives run out.");
        case 2: return mark_text("Drag a hero from the shop onto your grid to buy it.");
        case 3: return mark_text("Your grid has room for one hero so far. Buy another hero slot.");
        case 4: return mark_text("Now buy a second hero for your new slot.");
        case 5: return mark_text("Want other heroes? Reroll the shop for a new offer.");
        case 6: return mark_text("Drop a hero onto one of the same kind to merge them. Merge twice.");
        case 7: return mark_text("Reroll once more.");
        case 8: return mark_text("Press the button below a hero to keep it on the bench for the next round.");
        case 9: return mark_text("Your squad is ready. End the turn to fight!");
        case 10:
            return mark_text(
                "Well fought! That is all you need to know. Every new tutorial waits behind the tutorial "
                "button at the top.");
        default: return "";
    }
}

FirstRunTutorialView::FirstRunTutorialView(const ScreenContext& context, ShopScene& shop)
    : engine::Control("first_run_tutorial"),
      _kit(menu_view_kit(context)),
      _manager(context.services.tutorial_manager()),
      _shop(shop) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    set_mouse_filter(MouseFilter::IGNORE);
    // Its panels work while it pauses the game.
    set_pause_mode(PauseMode::ALWAYS);
    // The same object is passed twice, once as the shop and once as the presenter. The rules keep
    // working through it, so they are owned here and do nothing for the tutorial until on_ready()
    // opens them.
    _rules =
        std::make_unique<FirstRunTutorial>(_manager, context.services.event_bus(), static_cast<FirstRunShop&>(*this),
                                           static_cast<FirstRunTutorialPresenter&>(*this));
}

FirstRunTutorialView::~FirstRunTutorialView() {
    // This also covers a view that goes without having left a tree; otherwise it is a second
    // close() after the one in on_exit_tree(). It stands in the destructor's body so that calls
    // back into this object still find its members alive.
    _rules->close();
}

void FirstRunTutorialView::on_ready() {
    engine::Control::on_ready();
    _rules->open();
}

void FirstRunTutorialView::on_exit_tree() {
    // The shop goes (back to the main menu, on to the battle): the pause goes with it.
    _rules->close();
    engine::Control::on_exit_tree();
}

void FirstRunTutorialView::_clear() {
    // A centred panel goes with the modal dim that holds it.
    if (_panel && !(_modal && _modal->is_ancestor_of(_panel))) _panel->queue_free();
    if (_overlay) _overlay->queue_free();
    if (_modal) _modal->queue_free();
    // Freeing is only queued, so the pointers are dropped at once. A remove() right after a show()
    // then finds just the newest controls and does not queue the old ones again.
    _panel = nullptr;
    _button = nullptr;
    _overlay = nullptr;
    _modal = nullptr;
    _shown_panel = 0;
}

void FirstRunTutorialView::show(int panel, int overlay) {
    // Zero stands for "none" in both arguments. The overlay has to be made before the panel,
    // because _build_panel() puts a centred panel inside `_modal` and the other panels have to lie
    // over the dim.
    _clear();
    if (overlay == 1) {
        // The first overlay covers the whole shop and keeps the pointer and the controller off it.
        _modal = emplace_child<engine::ModalLayer>(DIM, "tutorial_overlay_1");
        _modal->set_full_rect();
    } else if (overlay > 1) {
        _overlay = emplace_child<TutorialOverlayView>(overlay, _holes_of(overlay));
    }
    if (panel > 0) _build_panel(panel);
}

void FirstRunTutorialView::_build_panel(int panel) {
    _shown_panel = panel;
    const bool centred = panel == 1 || panel == FirstRunTutorial::STEP_COUNT;
    engine::Control* host = this;
    // Without the modal dim a centred panel becomes a direct child of this view, and _clear() then
    // frees it by itself.
    if (centred && _modal) {
        auto* center = _modal->emplace_child<engine::CenterContainer>();
        center->set_full_rect();
        center->set_mouse_filter(MouseFilter::IGNORE);
        host = center;
    }
    auto* box = host->emplace_child<engine::PanelContainer>("tutorial_step_" + std::to_string(panel));
    box->set_style(menu_panel_style());
    box->set_custom_minimum_size({PANEL_WIDTH, 0});
    if (!centred) box->set_position(STEP_PANEL_POSITION);
    _panel = box;
    auto* column = box->emplace_child<engine::BoxContainer>(true);
    column->set_separation(20);
    auto* text = column->emplace_child<engine::RichTextLabel>("tutorial_text");
    // The text wraps at its set width and its height follows the content, so a longer translation
    // makes the panel taller instead of running out of it.
    text->set_wrap(true);
    text->set_fit_content(true);
    text->set_custom_minimum_size({TEXT_WIDTH, 0});
    text->set_font_size(30);
    text->set_font_color(menu_colors::TEXT);
    text->set_mouse_filter(MouseFilter::IGNORE);
    text->set_markup(_kit.tr(panel_text(panel)));
    // The steps in between have no button, so `_button` stays null, and they leave the focus where
    // it is in the shop.
    if (!centred) return;
    auto* row = column->emplace_child<engine::BoxContainer>(false);
    row->set_alignment(engine::BoxContainer::Alignment::CENTER);
    _button = add_button(
        *row, _kit, _kit.tr(panel == 1 ? mark_text("Let's go") : mark_text("Finish")),
        [this] { _rules->press_panel_button(); }, 240);
    add_entrance(*box);
    push_focus(_kit, *_button, true);
}

void FirstRunTutorialView::remove() {
    // The step's controls go first, then the view itself; leaving the tree runs on_exit_tree(),
    // which closes the rules.
    _clear();
    queue_free();
}

// The rectangles are read once, when the overlay is shown, and do not follow controls that move
// afterwards. An overlay number without a case gets no holes, which dims the whole screen evenly.
std::vector<engine::TextRect> FirstRunTutorialView::_holes_of(int overlay) const {
    auto rect_of = [](const engine::Control& c) { return c.screen_rect(); };
    std::vector<engine::TextRect> offers;
    for (int i = 0; i < _shop.shop().shop_tile_count(); ++i) offers.push_back(rect_of(_shop.offer_slot(i)));
    std::vector<engine::TextRect> squad;
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) squad.push_back(rect_of(_shop.squad_slot(i)));
    std::vector<engine::TextRect> holes;
    switch (overlay) {
        case 2: holes = {bounds(offers), bounds(squad)}; break;
        case 3: holes = {rect_of(_shop.buy_slot_button())}; break;
        case 4: holes = {rect_of(_shop.reroll_button())}; break;
        case 5: {
            std::vector<engine::TextRect> bench = offers;
            // Both counts bound the loop, as there may be fewer buttons than tiles: with five
            // tiles and three buttons, three are added. Offers and buttons then share one hole.
            for (int i = 0; i < _shop.shop().shop_tile_count() && i < _shop.freeze_button_count(); ++i)
                bench.push_back(rect_of(_shop.freeze_button(i)));
            holes = {bounds(bench)};
            break;
        }
        case 6: holes = {rect_of(_shop.end_turn_button())}; break;
        default: break;
    }
    // The margin of 10 leaves room for the frame of 4 inside the hole, so 6 remain between the
    // frame and the control.
    for (auto& hole : holes) hole = grown(hole, HOLE_MARGIN);
    return holes;
}

// ---- What it does to the shop ----

int FirstRunTutorialView::round() const {
    return _shop.shop().services().game.run().counters().rounds.get();
}

void FirstRunTutorialView::set_coins(int coins) {
    _shop.shop().set_coins(coins);
}

bool FirstRunTutorialView::offers_walking_in() const {
    return _shop.shop().is_walking_in();
}

void FirstRunTutorialView::hold_pause() {
    _manager.hold_pause();
}

void FirstRunTutorialView::release_pause() {
    _manager.release_pause();
}

std::vector<engine::BaseButton*> FirstRunTutorialView::_buttons_of(Shortcut shortcut) const {
    // One shortcut can stand for several buttons, as the bench does with one for each hero. SELL
    // has no button and gives an empty list; its key is switched on the shop itself by the two
    // callers.
    switch (shortcut) {
        case Shortcut::BUY_SLOT: return {&_shop.buy_slot_button()};
        case Shortcut::ROLL: return {&_shop.reroll_button()};
        case Shortcut::END_TURN: return {&_shop.end_turn_button()};
        case Shortcut::BENCH: {
            std::vector<engine::BaseButton*> bench;
            for (int i = 0; i < _shop.freeze_button_count(); ++i) bench.push_back(&_shop.freeze_button(i));
            return bench;
        }
        case Shortcut::SPEED: return {&_shop.hud().button(Hud::Button::SHOP_SPEED)};
        case Shortcut::STATISTICS: return {&_shop.hud().button(Hud::Button::STATISTICS)};
        case Shortcut::SELL: break;
    }
    return {};
}

void FirstRunTutorialView::remove_shortcut(Shortcut shortcut) {
    if (shortcut == Shortcut::SELL) _shop.set_sell_key_enabled(false);
    for (engine::BaseButton* button : _buttons_of(shortcut)) {
        // The first taking remembers the key; taking it again keeps what was remembered.
        _taken.try_emplace(button, button->shortcut());
        // Only the key is taken away; the button itself is neither disabled nor hidden.
        button->set_shortcut({});
    }
}

void FirstRunTutorialView::restore_shortcut(Shortcut shortcut) {
    if (shortcut == Shortcut::SELL) _shop.set_sell_key_enabled(true);
    for (engine::BaseButton* button : _buttons_of(shortcut)) {
        auto it = _taken.find(button);
        // A button whose key was never taken is left alone. The remembered key stays in `_taken`,
        // so restoring twice gives the same key, and so does taking it again and restoring it
        // later.
        if (it != _taken.end()) button->set_shortcut(it->second);
    }
}

void FirstRunTutorialView::tutorial_finished() {
    // The shop has to know that the tutorial is over before its buttons are refreshed, so that
    // they are set by the new state.
    _shop.shop().set_tutorial_finished();
    _shop.refresh_buttons();
}

}  // namespace game
