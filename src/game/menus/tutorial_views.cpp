/*
 * Shows tutorials in layers: a host node that acts as the tutorial manager's screen, the panel it
 * opens over the HUD, and the preview that the panel opens over itself. The HUD's toggle goes to
 * the manager, and a row's press goes to the panel's rules with the row's index. Views given to an
 * overlay are kept here only as handles, and an empty handle is read as closed. Panel, preview,
 * clip and orb keep running while the game is paused. The host has to register with the manager
 * before it asks for the shop's or battle's tutorials, and unregisters when it leaves the tree.
 */
#include "game/menus/tutorial_views.h"

#include <algorithm>
#include <utility>

#include "engine/media/draw_context.h"
#include "engine/media/ui/panel_container.h"
#include "game/menus/exp_icon_view.h"
#include "game/menus/first_run_tutorial_view.h"
#include "game/run/gamepad_controls.h"
#include "game/run/settings.h"
#include "game/services.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/exp_icon_flight.h"
#include "game/ui/tutorial/tutorial_clip.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/overlay_layer.h"

namespace game {

namespace {
constexpr float ENTRY_HEIGHT = 52;
constexpr float CHECK_SIZE = 36;
// Frames are shown at twice their size in the strip; the preview's dialog and description take
// their width from this too.
constexpr engine::Vector2 CLIP_SIZE{TutorialClip::FRAME_WIDTH * 2.0f, TutorialClip::FRAME_HEIGHT * 2.0f};
constexpr float DESCRIPTION_WIDTH = CLIP_SIZE.x;
// The widest a long description grows.
constexpr float MAX_DESCRIPTION_WIDTH = 1600;
const engine::Color BADGE_COLOR{0.83f, 0.39f, 0.33f};
}  // namespace

// ---- Clip ----

ClipView::ClipView(std::shared_ptr<const engine::Texture> strip) : engine::Control("clip"), _strip(std::move(strip)) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_custom_minimum_size(CLIP_SIZE);
    // The preview pauses the game; its clip plays on.
    set_pause_mode(PauseMode::ALWAYS);
    if (_strip) _frames = TutorialClip::frame_count(_strip->width(), _strip->height());
}

void ClipView::process(double delta) {
    engine::Control::process(delta);
    // Without frames the modulo below would divide by zero.
    if (_frames <= 0) return;
    _time += delta;
    // The frame is derived from the summed time, so uneven deltas don't add up to an error. With 8
    // frames, step 19 shows frame 19 % 8 = 3.
    _frame = static_cast<int>(_time * TutorialClip::FRAMES_PER_SECOND) % _frames;
}

void ClipView::draw(engine::DrawContext& context) {
    context.draw_rect({0, 0}, size(), engine::Color(0.05f, 0.04f, 0.06f));
    if (!_strip || _frames <= 0) return;
    // Frames lie one under another in the strip: frame 3 starts three frame heights down.
    const engine::RectI region{0, _frame * TutorialClip::FRAME_HEIGHT, TutorialClip::FRAME_WIDTH,
                               TutorialClip::FRAME_HEIGHT};
    context.draw_texture(*_strip, region, {0, 0}, size());
}

// ---- Preview ----

TutorialPreviewView::TutorialPreviewView(const ScreenContext& context, std::shared_ptr<const TutorialData> record,
                                         bool holds_pause)
    : PopupView(context, "tutorial_preview"), _rules(context.services.tutorial_manager(), record, holds_pause) {
    const MenuViewKit& kit = this->kit();
    set_pause_mode(PauseMode::ALWAYS);
    build(_rules.caption(), CLIP_SIZE.x + 40);
    // The record was copied into the rules, not moved, because it is still read here; it must not
    // be null.
    _clip = dialog().body->emplace_child<ClipView>(kit.picture(record->video));
    _clip->set_h_size_flags(SIZE_SHRINK_CENTER);
    _description = dialog().body->emplace_child<engine::RichTextLabel>("description");
    _description->set_wrap(true);
    _description->set_fit_content(true);
    _description->set_markup(_rules.description());
    _description->set_custom_minimum_size({DESCRIPTION_WIDTH, 0});
    _description->set_h_size_flags(SIZE_SHRINK_CENTER);
    _fit_description();
    // A new size can change the wrapping, so the fit is repeated. Setting the width may resize the
    // label again; the chain ends because _fit_description() writes only a changed width, and
    // never a smaller one.
    _description->resized.connect([this] { _fit_description(); }).detach();
    _close = add_button(*dialog().buttons, kit, _rules.close_text(), [this] {
        _rules.close();
        close();
    });
}

void TutorialPreviewView::_fit_description() {
    // Long texts grow wider instead of taller.
    float width = std::max(_description->custom_minimum_size().x, DESCRIPTION_WIDTH);
    // Starts from the width already reached and stops at the first one that makes the text low
    // enough or reaches the limit. The limit is tested before a step, so a width of 1590 can still
    // take one more.
    while (_description->measure(width).y > TutorialPreview::MAX_DESCRIPTION_HEIGHT && width < MAX_DESCRIPTION_WIDTH) {
        width += TutorialPreview::WIDTH_STEP;
    }
    if (width != _description->custom_minimum_size().x) _description->set_custom_minimum_size({width, 0});
}

// ---- Panel ----

TutorialPanelView::TutorialPanelView(const ScreenContext& context, std::function<float()> right_stick,
                                     std::function<int()> sensitivity)
    : engine::Control("tutorial_panel"),
      _screen(context),
      _kit(menu_view_kit(context)),
      _manager(context.services.tutorial_manager()),
      _right_stick(std::move(right_stick)),
      _sensitivity(std::move(sensitivity)) {
    set_theme(_kit.theme);
    // It works under its own preview, which pauses the game.
    set_pause_mode(PauseMode::ALWAYS);
    set_rect(POSITION, SIZE);
    auto* frame = emplace_child<engine::PanelContainer>();
    frame->set_style(menu_panel_style());
    frame->set_full_rect();
    auto* column = frame->emplace_child<engine::BoxContainer>(true);
    column->set_separation(12);
    auto* caption = add_title(*column, _manager.settings().translate("Tutorials"), 34);
    caption->set_align(engine::TextLayout::Align::CENTER);
    _scroll = column->emplace_child<engine::ScrollContainer>("list");
    _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _column = _scroll->emplace_child<engine::BoxContainer>(true);
    _column->set_separation(6);
    _column->set_h_size_flags(SIZE_EXPAND_FILL);
    // Made after _scroll and _column, since the rules get this panel as their presenter and its
    // methods write to both.
    _rules = std::make_unique<TutorialUI>(_manager, static_cast<TutorialUIPresenter&>(*this));
}

TutorialPanelView::~TutorialPanelView() {
    // The preview lives on the panel and goes with it.
    _rules.reset();
}

void TutorialPanelView::show_entries(const std::vector<Entry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // Rows are appended without clearing the old ones, so the index passed to the rules
        // matches _entries and _checks only while this is called once per panel.
        CustomButton* button = add_button(
            *_column, _kit, entries[i].title, [this, i] { _rules->show_tutorial(i); }, SIZE.x - 80);
        button->set_custom_minimum_size({SIZE.x - 80, ENTRY_HEIGHT});
        auto* check = button->emplace_child<engine::TextureRect>(_kit.picture("sprites/icons/interface/ready.png"));
        check->set_name("check");
        check->set_stretch(engine::TextureRect::Stretch::SCALE);
        // Ends 8 short of the row's right edge, and (52 - 36) / 2 = 8 from its top.
        check->set_rect({SIZE.x - 80 - CHECK_SIZE - 8, (ENTRY_HEIGHT - CHECK_SIZE) / 2}, {CHECK_SIZE, CHECK_SIZE});
        check->set_mouse_filter(MouseFilter::IGNORE);
        check->set_visible(false);
        _entries.push_back(button);
        _checks.push_back(check);
    }
}

void TutorialPanelView::show_check(size_t index) {
    // An index past the rows is ignored.
    if (index < _checks.size()) _checks[index]->set_visible(true);
}

// Rows share one height, so the index plays no part and the answer is 26.
float TutorialPanelView::entry_half_height(size_t) const {
    return ENTRY_HEIGHT / 2;
}

void TutorialPanelView::set_scroll(double ratio, float offset) {
    // Only noted here: process() turns it into a position from the list's size and scroll limit at
    // that time. A second call before then replaces the first.
    _pending_scroll = std::make_pair(ratio, offset);
}

void TutorialPanelView::scroll_by(int pixels) {
    _scroll->set_scroll(_scroll->scroll() + engine::Vector2{0, static_cast<float>(pixels)});
}

void TutorialPanelView::open_preview(std::shared_ptr<const TutorialData> record) {
    // The pause the panel took is the preview's to give back.
    auto preview = std::make_unique<TutorialPreviewView>(_screen, std::move(record), true);
    // The handle is taken before the move, which leaves the local pointer null.
    _preview = engine::Handle<TutorialPreviewView>(preview.get());
    open_overlay(*this, std::move(preview));
}

void TutorialPanelView::remove_panel() {
    // The handle is empty if the preview was closed already.
    if (TutorialPreviewView* preview = _preview.get()) preview->queue_free();
    queue_free();
}

void TutorialPanelView::process(double delta) {
    engine::Control::process(delta);
    // Applied once and then cleared, so it doesn't hold the list against later scrolling.
    if (_pending_scroll) {
        const float value = TutorialUI::scroll_value(_pending_scroll->first, _pending_scroll->second,
                                                     _scroll->max_scroll().y, _scroll->size().y);
        _scroll->set_scroll({0, value});
        _pending_scroll.reset();
    }
    // The stick rests while a preview is open, so the list doesn't move behind it.
    if (_right_stick && !_preview.get()) {
        _rules->controller_scroll(_right_stick(), _sensitivity ? _sensitivity() : GamepadControls::DEFAULT_SENSITIVITY,
                                  delta);
    }
}

// ---- Host ----

TutorialHost::TutorialHost(Wiring wiring)
    : engine::Node("tutorial_host"),
      _wiring(std::move(wiring)),
      _manager(_wiring.context.services.tutorial_manager()),
      _kit(menu_view_kit(_wiring.context)),
      _hud(&_wiring.hud),
      _shop(_wiring.shop_scene) {}

TutorialHost::~TutorialHost() {
    // Clears the manager's screen only if it is still this host; one that registered in the
    // meantime keeps its place. on_exit_tree() does the same for a host that leaves the tree
    // before it is destroyed.
    if (_manager.screen() == this) _manager.set_screen(nullptr);
}

TutorialPanelView* TutorialHost::panel() const {
    return _panel.get();
}

FirstRunTutorialView* TutorialHost::first_run() const {
    return _first_run.get();
}

void TutorialHost::open_first_run_tutorial() {
    ShopScene* shop = _shop.get();
    // Does nothing without a shop scene, or while a first-run view is still open.
    if (!shop || _first_run.get()) return;
    auto view = std::make_unique<FirstRunTutorialView>(_wiring.context, *shop);
    _first_run = engine::Handle<FirstRunTutorialView>(view.get());
    open_overlay(*shop, std::move(view));
}

void TutorialHost::on_ready() {
    TutorialManager& manager = _manager;
    // Comes before show_in_shop() and show_in_battle() below, so the manager has a screen when
    // they run.
    manager.set_screen(this);
    HudView& hud = _wiring.hud;
    _connections += hud.rules().tutorials_toggled.connect([this](bool on) {
        const bool open = _manager.tutorial_ui != nullptr;
        // Toggles only on a real difference: if the HUD reports on while the panel's rules already
        // exist, both are true and nothing happens. This keeps a HUD button set from code from
        // closing the panel it stands for.
        if (on != open) _manager.toggle_ui();
    });
    ShopButton& button = hud.button(Hud::Button::TUTORIALS);
    _badge = button.emplace_child<engine::Label>("", "tutorial_badge");
    _badge->set_font_size(22);
    _badge->set_display(true);
    _badge->set_font_color(engine::Color::white());
    _badge->set_outline(4, BADGE_COLOR);
    _badge->set_align(engine::TextLayout::Align::CENTER);
    // Hangs over the button's corner: it starts 24 before the right edge and is 32 wide, so it
    // sticks out by 8 there and by 8 above.
    _badge->set_rect({button.size().x - 24, -8}, {32, 28});
    _badge->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _connections += manager.on_save.connect([this] { _refresh_badge(); });
    // The signal covers only later saves, so the first count is read here.
    _refresh_badge();
    if (_wiring.shop) {
        manager.show_in_shop();
    } else {
        manager.show_in_battle();
    }
}

void TutorialHost::on_exit_tree() {
    if (_manager.screen() == this) _manager.set_screen(nullptr);
}

void TutorialHost::_refresh_badge() {
    if (!_badge) return;
    const int count = _manager.num_tutorials_new();
    _badge->set_text(std::to_string(count));
    _badge->set_visible(count > 0);
}

void TutorialHost::open_tutorial_panel() {
    HudView* hud = _hud.get();
    // The HUD may be gone by now, so it is reached through its handle and not through the wiring's
    // reference.
    if (!hud) return;
    auto panel = std::make_unique<TutorialPanelView>(_wiring.context, _wiring.right_stick, _wiring.sensitivity);
    _panel = engine::Handle<TutorialPanelView>(panel.get());
    open_overlay(*hud, std::move(panel));
    // Brings the HUD's button in line with the panel, whoever asked for it to open.
    hud->rules().show_tutorials_toggled(true);
}

bool TutorialHost::fly_exp_orb(int amount, std::function<void()> finished) {
    HudView* hud = _hud.get();
    // On false, finished is never called, so the caller has to carry on by itself.
    if (!hud) return false;
    // Starts 30 above the pointer: (400, 300) gives (400, 270). Without a pointer source it starts
    // from (0, -30).
    const engine::Vector2 start = (_wiring.pointer ? _wiring.pointer() : engine::Vector2{}) + engine::Vector2{0, -30};
    // The orb asks for its target through the handle, so a HUD freed during the flight gives null
    // and not a dangling pointer.
    engine::Handle<HudView> target(hud);
    auto orb =
        std::make_unique<ExpIconView>(_kit.picture("sprites/icons/interface/exp_orb.png"),
                                      ExpIconFlight(amount, start, hud->portrait_center(), ExpIconFlight::TUTORIAL),
                                      [target]() -> ExpIconTarget* { return target.get(); });
    // The orb runs while the preview pauses the game, above what covers the screen; it is no overlay
    // of its own, so the tooltip that completed a tutorial stays open.
    orb->set_pause_mode(PauseMode::ALWAYS);
    // Taken before the move, because the signal is connected after the overlay layer has become
    // the orb's owner.
    ExpIconView* raw = orb.get();
    OverlayLayer::of(*hud).root().add_child(std::move(orb));
    // Landing frees it; so does a scene change before that: either way the step runs once.
    raw->tree_exiting
        .connect([finished = std::move(finished)] {
            if (finished) finished();
        })
        .detach();
    return true;
}

void TutorialHost::show_tutorial_toggle(bool pressed) {
    if (HudView* hud = _hud.get()) hud->rules().show_tutorials_toggled(pressed);
}

}  // namespace game
