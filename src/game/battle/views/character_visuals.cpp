/*
 * Draws one hero on the battle board and plays its replay actions one after another. Calls such as
 * prepare_attack or move_to append a named step to _items, and _run awaits the steps in order,
 * emitting action_finished after each and _drained at the end. Two figures keep in step through
 * tickets: a giver returns a number from its queued count, and the receiver's step waits until the
 * giver's executed count has reached it. _state holds the values shown so far, so it lags behind
 * steps that still wait. reset lets the queue and the tracked tweens end before it redraws the
 * figure from _state.
 */
#include "game/battle/views/character_visuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/tween_awaiter.h"
#include "engine/media/draw_context.h"
#include "engine/media/ui/label.h"
#include "game/battle/views/visuals_label_underline.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/views/popup_number.h"
#include "game/ui/views/stack_display.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr engine::Color HURT_TINT{1.0f, 0.25f, 0.25f, 1.0f};
constexpr engine::Color FLASH{2.5f, 2.5f, 2.5f, 1.0f};
// Besides tinting a frozen body, this is the rest colour that _hurt and _do_damage_self return to,
// so that a frozen hero that is hit ends blue again and not white.
constexpr engine::Color FROZEN_TINT{0.0f, 0.749f, 1.0f, 1.0f};
constexpr engine::Color SELECTION_DEFAULT{1, 1, 1, 1};
constexpr engine::Color SELECTION_BUFF{0.467f, 0.69f, 0.165f, 1.0f};
constexpr engine::Color SELECTION_DEALT_DAMAGE{0.545f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color YELLOW{1.0f, 0.9f, 0.2f, 1.0f};
constexpr float ICON_SCALE = 3.0f;
constexpr float PROJECTILE_SCALE = 6.0f;
constexpr float STAT_ICON_SCALE = 3.0f;
constexpr int LABEL_FONT = 28;
// The charges' icon under the level badge, inside the cell.
constexpr engine::Vector2 CHARGES_ICON_AT{CharacterVisuals::CELL / 2 - 22, -CharacterVisuals::CELL / 2 + 70};
// The numbers keep this far inside the cell, clear of the neighbours' numbers.
constexpr float NUMBER_INSET = 10.0f;

// The result becomes part of the badge's file name (exp_N.png), so a value outside 0 to
// MAX_EXPERIENCE would ask for a picture that has no such level; -2 becomes 0.
int clamp_experience(int experience) {
    return std::clamp(experience, 0, Character::MAX_EXPERIENCE);
}

// Group "counters" and name "health" give sprites/icons/counters/health.png. The icons from
// BuffStack::get_icon are handed on as they are and do not pass through here.
std::string icon_path(std::string_view group, std::string_view name) {
    return "sprites/icons/" + std::string(group) + "/" + std::string(name) + ".png";
}

// A quadratic curve made of two nested interpolations; note that the control point c is the second
// argument and the end point b the third. At t = 0 it gives a, at t = 1 it gives b. The curve
// rises half as far as its control point: for (0,0), (50,-100), (100,0) the middle is (50,-50).
engine::Vector2 bezier(engine::Vector2 a, engine::Vector2 c, engine::Vector2 b, float t) {
    const engine::Vector2 p = a + (c - a) * t;
    const engine::Vector2 q = c + (b - c) * t;
    return p + (q - p) * t;
}

// The control point of an upward curve from a to b: offset grows with the length (not clamped).
engine::Vector2 control_point(engine::Vector2 a, engine::Vector2 b, float base, float per_800) {
    // Takes the perpendicular of the line that points up the screen (negative y) and moves the
    // midpoint along it. From (0,0) to (600,0) with base 20 and per_800 230 the offset is 20 + 400
    // * 230 / 800 = 135, so the result is (300,-135). Under a length of 200 the offset drops below
    // base and can turn negative, which bends the curve down.
    const engine::Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    engine::Vector2 u{d.y, -d.x};
    if (u.y > 0 || (u.y == 0 && false)) u = {-d.y, d.x};
    // Equal end points leave u at zero: the result is then the midpoint itself, and there is no
    // division by zero.
    if (length > 0) u = u * (1.0f / length);
    return (a + b) * 0.5f + u * (base + (length - 200.0f) * per_800 / 800.0f);
}

float length_of(engine::Vector2 d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

// One ice crystal on a frozen figure: a pale diamond that grows, and falls off when the hero thaws.
class CharacterVisuals::Crystal : public engine::Node2D {
public:
    // Pixels per second. _drop_crystals divides the distance of the fall by it, so a fall of 60
    // pixels takes 0.4 seconds.
    static constexpr float FALL_SPEED = 150.0f;
    Crystal() : engine::Node2D("FreezeCrystal") {}
    void on_draw(engine::DrawContext& context) override {
        const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The larger dark diamond is drawn first and the pale one over it, which leaves a thin
        // dark rim; in the other order the dark one would cover the pale one.
        const engine::Vector2 edge[4] = {{0, -6}, {4, 0}, {0, 6}, {-4, 0}};
        context.draw_quad(nullptr, edge, uvs, engine::Color(0.1f, 0.35f, 0.75f, 0.95f));
        const engine::Vector2 inner[4] = {{0, -4.5f}, {2.6f, 0}, {0, 4.5f}, {-2.6f, 0}};
        context.draw_quad(nullptr, inner, uvs, engine::Color(0.92f, 0.98f, 1.0f, 0.95f));
    }
};

// The freeze chance: a bar out of ten and an indicator that sweeps and stops.
class CharacterVisuals::ChanceBar : public engine::Node2D {
public:
    ChanceBar() : engine::Node2D("freeze_chance") {}
    // Tenths of the full bar: 3 fills 30 percent of the track. The bar does not clamp it,
    // freeze_chance caps it at 10 before it gets here.
    int chance = 0;
    // Pixels from the left end of the track, not a fraction of it; the tween in _do_freeze_chance
    // writes it while the sweep runs.
    float indicator = 0;
    void on_draw(engine::DrawContext& context) override {
        // The backdrop extends 2 pixels beyond the 12 pixel high fill on all sides. The indicator
        // is 4 wide, hence the 2 subtracted to centre it on its value, and it stands out 6 pixels
        // above and below the fill.
        const engine::Vector2 at = FREEZE_INDICATOR_MIN_POS + engine::Vector2{0, -6};
        const float width = FREEZE_INDICATOR_MAX_POS.x - FREEZE_INDICATOR_MIN_POS.x;
        context.draw_rect(at - engine::Vector2{2, 2}, {width + 4, 16}, engine::Color(0.05f, 0.05f, 0.1f, 0.9f));
        context.draw_rect(at, {width * static_cast<float>(chance) / 10.0f, 12}, FROZEN_TINT);
        context.draw_rect({FREEZE_INDICATOR_MIN_POS.x + indicator - 2, at.y - 6}, {4, 24}, engine::Color::white());
    }
};

// The two grids mirror each other about CENTRE_X, so a cell alone does not name a place and the
// side must be given too: column 2 lies GAP / 2 plus 2.5 cells to the left or to the right of the
// centre line. The 0.5 reaches from a cell's edge to its middle, and rows count down from TOP.
engine::Vector2 CharacterVisuals::cell_centre(GridPos cell, bool displayed_left) {
    // Column 0 is the front one, next to the centre line.
    const float offset = GAP / 2 + CELL * (static_cast<float>(cell.x) + 0.5f);
    const float x = displayed_left ? CENTRE_X - offset : CENTRE_X + offset;
    return {x, TOP + CELL * (static_cast<float>(cell.y) + 0.5f)};
}

// A figure without services still runs its queue and keeps its state; the code below tests for
// textures, theme, overlay and sounds before it uses them, and shows or plays less without them.
CharacterVisuals::CharacterVisuals(engine::SceneTree& tree, double speed) : CharacterVisuals(tree, speed, Services{}) {}

// Builds the figure in two parts: _body carries the sprite and is mirrored, tinted and turned,
// while _interface holds numbers and icons and stays upright and readable on both sides. The
// random generator reads its seed from the member _services because the parameter has already been
// moved from; this needs _services to be declared before _random.
CharacterVisuals::CharacterVisuals(engine::SceneTree& tree, double speed, Services services)
    : engine::Node2D("CharacterVisuals"),
      _tree(tree),
      _speed(speed),
      _services(std::move(services)),
      _random(_services.random_seed) {
    // Gives null when there is no texture source. That is why highlight, _run and
    // _refresh_interface test texture() before they show the frame, the marker or the charges
    // icon.
    auto texture = [this](const std::string& path) -> std::shared_ptr<const engine::Texture> {
        return _services.texture ? _services.texture(path) : nullptr;
    };
    _highlight = emplace_child<engine::Sprite>("highlight");
    _highlight->set_texture(texture("ui/grid/cell_highlight.png"));
    // A picture 32 pixels wide fills exactly one cell at this scale.
    _highlight->set_scale({CELL / 32.0f, CELL / 32.0f});
    _highlight->set_visible(false);
    _selection = emplace_child<engine::Sprite>("selection");
    _selection->set_texture(texture("ui/grid/selection.png"));
    _selection->set_scale({CELL / 32.0f, CELL / 32.0f});
    _selection->set_visible(false);
    set_z_index(STANDING_Z);
    _body = emplace_child<engine::Node2D>("flippable");
    _body->set_position({0, FIGURE_Y});
    _sprite = _body->emplace_child<engine::AnimatedSprite>("animated_sprite");

    _interface = emplace_child<engine::Node2D>("interface");
    _stack_container = _interface->emplace_child<engine::Node2D>("stack_container");
    // The stacks rise in a column from just above the attack number, the first icon inside the cell,
    // four of them inside it.
    _stack_container->set_position(
        {-CELL / 2 + 4 + StackDisplay::ICON_SCALE * StackDisplay::ICON_PIXELS.x / 2, CELL / 2 - NUMBER_STRIP - 21});
    _level_icon = _interface->emplace_child<engine::Sprite>("level");
    _level_icon->set_scale({ICON_SCALE, ICON_SCALE});
    _level_icon->set_position({CELL / 2 - 20, -CELL / 2 + 26});
    _charges_icon = _interface->emplace_child<engine::Sprite>("charges");
    _charges_icon->set_texture(texture(icon_path("combat_log", "charges")));
    _charges_icon->set_scale({ICON_SCALE, ICON_SCALE});
    _charges_icon->set_position(CHARGES_ICON_AT);
    // Each number beside its stat's icon, in the strip under the feet.
    const float strip_y = CELL / 2 - NUMBER_STRIP / 2;
    _attack_icon = _interface->emplace_child<engine::Sprite>("attack_icon");
    _attack_icon->set_texture(texture(icon_path("counters", "attack")));
    _attack_icon->set_scale({STAT_ICON_SCALE, STAT_ICON_SCALE});
    _attack_icon->set_position({-CELL / 2 + NUMBER_INSET + 20, strip_y});
    _health_icon = _interface->emplace_child<engine::Sprite>("health_icon");
    _health_icon->set_texture(texture(icon_path("counters", "health")));
    _health_icon->set_scale({STAT_ICON_SCALE, STAT_ICON_SCALE});
    _health_icon->set_position({CELL / 2 - NUMBER_INSET - 20, strip_y});
    _chance_bar = _interface->emplace_child<ChanceBar>();
    _chance_bar->set_position({0, -CELL / 2});
    _chance_bar->set_visible(false);
    // Labels and underlines are made only with a theme that has fonts. Code that touches them has
    // to test the pointers first, as _refresh_interface does.
    if (_services.theme && _services.theme->fonts) {
        auto label = [this](const char* name, engine::Vector2 at, engine::TextLayout::Align align) {
            auto* l = _interface->emplace_child<engine::Label>("", name);
            l->set_theme(_services.theme);
            l->set_font_size(LABEL_FONT);
            l->set_display(true);
            l->set_outline(6, engine::Color::black());
            l->set_align(align);
            // The numbers lie within the cell, so they let the mouse through and do not take the
            // hover away from the area that set_tooltip creates.
            l->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
            l->set_rect(at, {60, 40});
            return l;
        };
        // Inside the cell and under the feet, so that neither sprites nor neighbours' numbers touch them.
        _attack_label = label("attack", {-CELL / 2 + NUMBER_INSET + 38, CELL / 2 - NUMBER_STRIP - 2},
                              engine::TextLayout::Align::LEFT);
        _health_label = label("health", {CELL / 2 - NUMBER_INSET - 98, CELL / 2 - NUMBER_STRIP - 2},
                              engine::TextLayout::Align::RIGHT);
        // The count left of its icon, apart from it, level with its middle.
        constexpr float ICON_HALF = 6 * ICON_SCALE;
        _charges_label = label("charges_label", {}, engine::TextLayout::Align::RIGHT);
        // ICON_HALF is 6 * 3 = 18, so the label is 36 high and begins 18 above the icon's middle.
        // Its right end lies AMOUNT_GAP before the icon's left edge, and with right alignment a
        // longer count grows away from the icon and not into it.
        _charges_label->set_rect(
            CHARGES_ICON_AT - engine::Vector2{ICON_HALF + StackDisplay::AMOUNT_GAP + 60, ICON_HALF},
            {60, 2 * ICON_HALF});
        _charges_label->set_vertical_center(true);
        // Each underline is given a reference to its label, so the labels must be created first.
        _attack_underline = _interface->emplace_child<VisualsLabelUnderline>(*_attack_label);
        _health_underline = _interface->emplace_child<VisualsLabelUnderline>(*_health_label);
        _charges_label->set_font_size(22);
    }
}

// May be called again: the hover area is created once, and a later call replaces the manager, the
// hero and the attached tooltip. The content is built anew from the hero whenever the callback is
// asked for it, and the captured shared pointer keeps the hero alive for that. The manager is held
// as a plain pointer, so it must outlive its use here.
void CharacterVisuals::set_tooltip(TooltipManager& manager, std::shared_ptr<Character> hero) {
    if (!_hover_area) {
        _hover_area = _interface->emplace_child<engine::Control>();
        _hover_area->set_rect({-CELL / 2 + 16, -CELL / 2 + 8}, {CELL - 32, CELL - 16});
        _hover_area->set_mouse_filter(engine::Control::MouseFilter::STOP);
        // Under the stack icons, which explain themselves.
        _interface->move_child(_hover_area, 0);
    }
    _tooltips = &manager;
    _tooltip_hero = hero;
    TooltipManager* tooltips = &manager;
    TooltipAttachOptions options;
    options.hero_on_grid = true;
    attach_tooltip(
        *_hover_area, manager,
        [tooltips, hero]() -> std::unique_ptr<TooltipContent> {
            auto tooltip = std::make_unique<CharacterTooltip>();
            tooltip->init_from_character(*tooltips, hero);
            return tooltip;
        },
        options);
}

// Builds the same content as the hover tooltip, but for the replay. It gives null when set_tooltip
// has not been called; otherwise the caller owns the panel and has to close it, as
// play_show_tooltip does.
std::unique_ptr<TooltipPanel> CharacterVisuals::_open_replay_tooltip() {
    if (!_tooltips || !_tooltip_hero || !_hover_area) return nullptr;
    auto tooltip = std::make_unique<CharacterTooltip>();
    tooltip->init_from_character(*_tooltips, _tooltip_hero);
    // The manager may ask for the anchor after the figure has been deleted. The handle then yields
    // null and the anchor becomes an empty rectangle instead of a read through a dangling pointer.
    engine::Handle<engine::Control> area(_hover_area);
    return _tooltips->add_unstacked_tooltip(
        [area] {
            auto* c = area.get();
            if (!c) return ScreenRect{};
            const auto r = c->screen_rect();
            return ScreenRect{r.position, r.size};
        },
        std::move(tooltip));
}

// Copies the hero's values of the given mode into _state and draws them at once, without the
// queue. _left has to be set before refresh_visuals, because it decides both the grid the figure
// stands in and the way it faces. _state.is_frozen is left as it was.
void CharacterVisuals::init_from_character(const Character& hero, bool displayed_left, Character::StatsMode mode) {
    _data = hero.data;
    _left = displayed_left;
    _state.health = hero.get_health(mode);
    _state.attack = hero.get_attack(mode);
    // A damaged save can sum its experience records outside the badge's range.
    _state.experience = clamp_experience(hero.get_experience(mode));
    _state.charges = hero.get_charges(mode);
    _state.stacks = hero.get_stacks(mode);
    _state.grid_pos = hero.get_grid_pos(mode);
    refresh_visuals();
    // Values that differ from the hero's permanent ones are yellow.
    if (_health_label && hero.get_health(Character::FORCE_PERMA) != _state.health)
        _health_label->set_font_color(YELLOW);
    if (_attack_label && hero.get_attack(Character::FORCE_PERMA) != _state.attack)
        _attack_label->set_font_color(YELLOW);
    // The underlines compare the battle value with the permanent one whatever mode was asked for,
    // whereas the yellow colour above compares the value actually shown.
    if (_health_underline)
        _health_underline->update(_underline_changes, hero.get_health(Character::FORCE_BATTLE),
                                  hero.get_health(Character::FORCE_PERMA));
    if (_attack_underline)
        _attack_underline->update(_underline_changes, hero.get_attack(Character::FORCE_BATTLE),
                                  hero.get_attack(Character::FORCE_PERMA));
}

// Notes the name of the running animation before the frames are exchanged and goes on with it when
// the new set has it, otherwise with "idle". Starting an animation would set a frozen hero moving,
// so the pause has to come last.
void CharacterVisuals::set_frames(std::shared_ptr<const engine::SpriteFrames> frames) {
    _frames_shown = frames;
    const std::string playing = _sprite->animation();
    _sprite->set_sprite_frames(std::move(frames));
    if (!playing.empty() && _sprite->has_animation(playing))
        _sprite->play(playing);
    else if (_sprite->has_animation("idle"))
        _sprite->play("idle");
    if (_state.is_frozen) _sprite->pause();
}

// Chooses the frames by experience. The comparison with _frames_shown keeps a refresh from
// restarting the animation when nothing has changed, and a null answer leaves the present frames
// in place.
void CharacterVisuals::_apply_frames() {
    if (!_services.frames || !_data) return;
    auto frames = _services.frames(*_data, _state.experience);
    if (frames && frames != _frames_shown) set_frames(frames);
}

// Goes through _place, so it also puts the figure back on its home cell, even in the middle of a
// movement.
void CharacterVisuals::set_figure_scale(float scale) {
    _figure_scale = scale;
    _place();
}

engine::Vector2 CharacterVisuals::_home() const {
    return cell_centre(_state.grid_pos, _left);
}

void CharacterVisuals::_place() {
    set_position(_home());
    // The figure faces the other grid.
    _body->set_scale({_left ? _figure_scale : -_figure_scale, _figure_scale});
}

std::string CharacterVisuals::health_text() const {
    return _health_label ? _health_label->text() : std::string();
}

std::string CharacterVisuals::attack_text() const {
    return _attack_label ? _attack_label->text() : std::string();
}

// Visibility is worked out here from _shown and _dying and not read from _state: a hero whose
// death has begun is reported as not visible although its body can still be seen.
CharVisualState CharacterVisuals::get_visual_state() const {
    CharVisualState out = _state;
    out.visible = _shown && !_dying;
    return out;
}

// Replaces the values without drawing them; refresh_visuals or reset has to follow. The visible
// flag in the given state does not change _shown, which set_visible governs. The experience is
// clamped again because the badge's file name is built from it.
void CharacterVisuals::set_visual_state(const CharVisualState& state) {
    const bool keep = _shown;
    _state = state;
    _state.experience = clamp_experience(_state.experience);
    _shown = keep;
}

// _shown is what refresh_visuals and get_visual_state go by, so it must change together with the
// node's own flag. The queued steps that call engine::Node2D::set_visible directly therefore set
// _shown themselves where it changes.
void CharacterVisuals::set_visible(bool visible) {
    _shown = visible;
    engine::Node2D::set_visible(visible);
    // A figure that had died and gone (faded out, numbers hidden) stands fully drawn again when a
    // rewind brings it back.
    if (visible && !_dying) {
        set_modulate(engine::Color::white());
        _interface->set_visible(true);
    }
}

// Takes effect when the queued play_death step runs: _do_death then reads both values to choose
// between a flight and a fall. It has to be called before that step starts.
void CharacterVisuals::set_death(int damage, DeathReason reason) {
    _death_damage = damage;
    _death_reason = reason;
}

// Stores a summoned hero's values at once and places the figure, but draws no numbers and does not
// make it visible; the step of play_spawn does both. The charges of -1 mean that there is no count
// to show, see _refresh_interface.
void CharacterVisuals::init_for_spawn(const Spawn& spawn) {
    _data = spawn.data;
    _left = spawn.is_left_side;
    _state.health = spawn.health;
    _state.attack = spawn.attack;
    _state.experience = clamp_experience(spawn.experience);
    _state.grid_pos = spawn.grid_pos;
    _state.stacks = spawn.stacks;
    _state.charges = -1;
    _state.is_frozen = false;
    _dying = false;
    _place();
    _apply_frames();
}

void CharacterVisuals::_refresh_interface() {
    if (_health_label) _health_label->set_text(std::to_string(_state.health));
    if (_attack_label) _attack_label->set_text(std::to_string(_state.attack));
    // Zero charges are still shown, a negative count is not. A hero whose position is (-1, -1)
    // shows none either.
    const bool charges = _state.charges >= 0 && _state.grid_pos != GridPos{-1, -1};
    _charges_icon->set_visible(charges && _charges_icon->texture() != nullptr);
    if (_charges_label) {
        _charges_label->set_visible(charges);
        _charges_label->set_text(charges ? std::to_string(_state.charges) : std::string());
    }
    if (_services.texture)
        _level_icon->set_texture(_services.texture(icon_path("levels", "exp_" + std::to_string(_state.experience))));
    _refresh_stacks();
}

// Brings the displays in line with _state.stacks while reusing those whose kind is still there.
// With displays for ARMOR and POISON and a state of POISON and FREEZE, the POISON display is kept
// and moved to index 0, one for FREEZE is created, and the ARMOR one is removed at the end.
void CharacterVisuals::_refresh_stacks() {
    // A display of a kind still shown is kept, so that its tooltip stays open while its amount changes.
    std::vector<StackDisplay*> old;
    for (size_t i = 0; i < _stack_container->child_count(); ++i)
        if (auto* display = dynamic_cast<StackDisplay*>(_stack_container->child(i))) old.push_back(display);
    for (size_t i = 0; i < _state.stacks.size(); ++i) {
        const BuffStack& stack = _state.stacks[i];
        // A display that has been claimed is set to null in old. Hence the test of d before its
        // use, and hence the last loop removes just the displays that no stack has claimed.
        auto kept = std::find_if(old.begin(), old.end(),
                                 [&](StackDisplay* d) { return d && d->stack() && d->stack()->type == stack.type; });
        StackDisplay* display = nullptr;
        if (kept != old.end()) {
            display = *kept;
            *kept = nullptr;
        } else {
            display = _stack_container->emplace_child<StackDisplay>(_services.tooltips, _services.tooltip_assets);
            if (_services.theme) display->set_theme(_services.theme);
        }
        _stack_container->move_child(display, i);
        display->set_name(std::string(BuffStack::get_title(stack.type)));
        display->can_show_tooltip = can_show_tooltip;
        display->set_stack(stack);
        // The first four rise in a column from the base, each amount beside its icon; further ones
        // form a second column beside the first one's amounts.
        constexpr float COLUMN = StackDisplay::ICON_PIXELS.x * StackDisplay::ICON_SCALE + StackDisplay::AMOUNT_GAP +
                                 StackDisplay::AMOUNT_WIDTH;
        constexpr float ROW = StackDisplay::ICON_PIXELS.y * StackDisplay::ICON_SCALE + 3;
        const int n = static_cast<int>(i);
        // Index 5 gives column 1 and row 5 % 4 = 1, so (COLUMN, -ROW); y is negative because the
        // column grows upward. This is the middle of the display, so half its size is subtracted
        // when it is placed.
        const engine::Vector2 at{n < 4 ? 0.0f : COLUMN, -ROW * static_cast<float>(n % 4)};
        display->set_position(at - display->size() / 2);
    }
    for (StackDisplay* display : old)
        if (display) _stack_container->remove_child(display);
}

// Gives null when no display of that kind exists. The pointer is good until a _refresh_stacks
// removes the kind, so code that keeps it across a wait should hold a handle, as _do_stack does.
StackDisplay* CharacterVisuals::stack_display(BuffStack::Type type) const {
    for (size_t i = 0; i < _stack_container->child_count(); ++i) {
        auto* display = dynamic_cast<StackDisplay*>(_stack_container->child(i));
        if (display && display->stack() && display->stack()->type == type) return display;
    }
    return nullptr;
}

// Draws everything from _state and undoes what animations leave behind: tint, rotation, sprite
// offset, scale and drawing order. A tween that still runs would overwrite these values on its
// next step, which is why reset waits for the tweens before it calls this.
void CharacterVisuals::refresh_visuals() {
    _place();
    _apply_frames();
    _body->set_modulate(_state.is_frozen ? FROZEN_TINT : engine::Color::white());
    _body->set_rotation(0);
    _sprite->set_rotation(0);
    _sprite->set_position({0, 0});
    const bool standing = _shown && !_dying;
    set_z_index(STANDING_Z);
    // A figure that is not shown is hidden as a node further down; one that is dying stays a
    // visible node, so the alpha of 0 is what makes it disappear.
    set_modulate({1, 1, 1, standing ? 1.0f : 0.0f});
    set_scale({1, 1});
    _interface->set_visible(standing);
    _refresh_interface();
    engine::Node2D::set_visible(_shown);
}

// Brings the figure to rest on its state, for instance after a rewind. The wait is a loop because
// new steps may have been queued by the time the coroutine resumes. Clearing _dying before the
// redraw lets a hero that had died stand again.
engine::Task<> CharacterVisuals::reset() {
    while (!idle()) co_await engine::SignalAwaiter<>(_drained);
    _dying = false;
    // Throws in flight and a shrink that runs on end first.
    for (auto& tween : _tracked_tweens)
        if (tween && tween->is_valid()) co_await tween->wait();
    // _tween only appends to this list, so it is emptied here, once the tweens have ended.
    _tracked_tweens.clear();
    _remove_fly_line();
    refresh_visuals();
    if (_state.is_frozen) {
        _sprite->pause();
        // A frozen hero that already has its crystals keeps them; filling again would put a second
        // set over the first. They appear at full size, since no freezing is being played.
        if (_crystals.empty()) _fill_crystals(false);
    } else {
        _clear_crystals();
        if (_sprite->has_animation("idle")) _sprite->play("idle");
    }
}

// ---- the queue ----

void CharacterVisuals::_queue(std::string name, Step step) {
    // action_queued goes out before the runner starts, so a listener hears of a step before it
    // hears that the step has finished. A step queued while _run is active needs no new runner:
    // the loop there finds it in _items.
    _items.push_back({std::move(name), std::move(step)});
    ++_queued;
    action_queued.emit(_items.back().name);
    if (!_running) _tasks.start(_run());
}

// The one consumer of _items; _running makes sure that there is no second one, so two steps of the
// same figure do not overlap, apart from throws and tweens that a step leaves running.
engine::Task<> CharacterVisuals::_run() {
    _running = true;
    while (!_items.empty()) {
        // The item is moved into a local before it is popped, because it has to outlive the wait
        // below: a step written as a coroutine lambda reads its captures from the closure inside
        // the item, and with the closure gone it would read freed memory after its first
        // suspension.
        Item item = std::move(_items.front());
        _items.pop_front();
        // The marker's colour follows from the step's name, so renaming a step changes its look
        // too. The prefix covers both receive_damage_from and receive_damage_from_self.
        const bool damage = item.name.starts_with("receive_damage");
        const bool buff = item.name == "change_stats_by" || item.name == "receive_stats_change_from" ||
                          item.name == "change_stack" || item.name == "receive_stack_change_from" ||
                          item.name.starts_with("increase_experience_by") || item.name == "receive_experience_from";
        // Steps in which the hero walks off or leaves the board get no marker.
        const bool marker = item.name != "move_to" && item.name != "play_failed_spawn" && item.name != "play_death" &&
                            item.name != "remove_visuals";
        if (marker && _shown && !_dying) {
            _selection->set_modulate(damage ? SELECTION_DEALT_DAMAGE : (buff ? SELECTION_BUFF : SELECTION_DEFAULT));
            _selection->set_visible(_selection->texture() != nullptr);
        }
        if (item.step) co_await item.step();
        _selection->set_visible(false);
        // The count is raised before the signal, so that a listener which reads it already finds
        // this step included.
        ++_finished;
        action_finished.emit(item.name);
    }
    // _running is cleared before _drained is emitted. A listener may queue a step in answer to the
    // signal; with _running still set no runner would be started for it and the step would stay in
    // the queue.
    _running = false;
    _drained.emit();
}

// With zero seconds it ends without asking the tree's timer. Steps return _wait(0) when they start
// something and let the queue go on at once.
engine::Task<> CharacterVisuals::_wait(double seconds) {
    if (seconds > 0) co_await _tree.wait_seconds(seconds);
}

// A tween made here is bound to this node and noted, so reset waits for it even when the step that
// started it did not. The highlight's pulse and the falling crystals are created on the tree
// directly instead and do not hold up a reset.
std::shared_ptr<engine::Tween> CharacterVisuals::_tween() {
    auto tween = _tree.create_tween();
    tween->bind_node(this);
    _tracked_tweens.push_back(tween);
    return tween;
}

// The parameter is taken by value, so the coroutine shares ownership of the tween until it ends. A
// plain lambda can therefore build a tween, return this task and let its own locals go.
engine::Task<> CharacterVisuals::_tracked(std::shared_ptr<engine::Tween> tween) {
    co_await tween->wait();
}

// ---- pictures, pop-ups and sounds ----

void CharacterVisuals::_popup(std::string text, engine::Vector2 at, engine::Color color, std::string icon, float height,
                              float spread, float scale, std::optional<bool> left_side) {
    // Pop-ups are children of the overlay and not of the figure, so they do not move, turn or
    // vanish with it; without an overlay there are none.
    if (!_services.overlay) return;
    PopupNumber::Look look;
    look.text = std::move(text);
    look.start_position = at;
    // Brighter than the plain colour, so that it reads over the board.
    look.color = {std::min(color.r * 1.5f, 1.0f), std::min(color.g * 1.5f, 1.0f), std::min(color.b * 1.5f, 1.0f),
                  color.a};
    look.height = height;
    look.spread = spread;
    look.texture = icon.empty() || !_services.texture ? nullptr : _services.texture(icon);
    look.popup_scale = {scale, scale};
    look.speed = _speed;
    look.keep_clear = true;
    // Keeps a pop-up on its own side of the centre line, at POPUP_LANE_MARGIN from it. The side is
    // normally the figure's own; burn_tile passes another one because the burning cell can lie in
    // the opposite grid.
    if (_services.centre_line) {
        if (left_side.value_or(_left))
            look.max_x = *_services.centre_line - POPUP_LANE_MARGIN;
        else
            look.min_x = *_services.centre_line + POPUP_LANE_MARGIN;
    }
    auto* popup = _services.overlay->emplace_child<PopupNumber>(_tree, _services.theme);
    popup->spawn(look, _uniform(-1, 1));
}

void CharacterVisuals::_sound(int name, bool random_pitch) {
    if (!_services.sounds || !_services.sound_effects) return;
    const AudioStream& sound = _services.sound_effects->get(static_cast<SoundEffects::Name>(name));
    // The pitch is the sounds' to draw: the figure's own generator is for what is seen.
    if (random_pitch)
        _services.sounds->play_sfx_sound_varied(sound, 0.8f, 1.2f);
    else
        _services.sounds->play_sfx_sound(sound);
}

// 0 attack, 1 heal, 2 armour hit.
void CharacterVisuals::_sound_stream(int which, float volume_db) {
    if (!_services.sounds || !_services.sound_effects) return;
    const SoundEffects& e = *_services.sound_effects;
    // Anything other than 0 or 1 ends up at the armour sound.
    const AudioStream& stream = which == 0 ? e.attack_sounds_randomizer()
                                           : (which == 1 ? e.heal_sounds_randomizer() : e.armor_hit_randomizer());
    _services.sounds->play_sfx_sound(stream, volume_db);
}

// Without an overlay there is no picture, but the flight still runs and landed is still called.
// Receivers wait for the counters that landed raises, so leaving it out would stop their queues.
std::shared_ptr<engine::Tween> CharacterVisuals::_throw(const std::string& icon, float scale, engine::Vector2 from,
                                                        engine::Vector2 to, bool turn, std::function<void()> landed) {
    engine::Node2D* picture = nullptr;
    if (_services.overlay) {
        auto* sprite = _services.overlay->emplace_child<engine::Sprite>("thrown");
        if (_services.texture) sprite->set_texture(_services.texture(icon));
        sprite->set_scale({scale, scale});
        picture = sprite;
    }
    return _throw_node(picture, from, to, turn, std::move(landed));
}

// Flies a node that already exists, or none at all, along an upward curve and frees it on arrival.
// The returned tween lets a caller wait for the landing; callers that drop it let the flight go on
// beside the queue.
std::shared_ptr<engine::Tween> CharacterVisuals::_throw_node(engine::Node2D* picture, engine::Vector2 from,
                                                             engine::Vector2 to, bool turn,
                                                             std::function<void()> landed) {
    _sound(SoundEffects::WOOSH);
    const float length = length_of(to - from);
    // Longer throws take longer, within limits: 700 pixels give 0.7 seconds, 2000 give 0.8 and 200
    // give 0.5, each moved by up to 0.1 either way before _scaled is applied.
    const double flight = _scaled(std::clamp(length / 1000.0f, 0.5f, 0.8f) + _uniform(-0.1f, 0.1f));
    const engine::Vector2 control = control_point(from, to, 20.0f, 230.0f);
    auto tween = _tween();
    engine::Handle<engine::Node2D> handle(picture);
    if (picture) {
        picture->set_z_index(50);
        picture->set_position(from);
    }
    tween->method<float>(
        [handle, from, control, to, turn](const float& t) {
            engine::Node2D* p = handle.get();
            if (!p) return;
            p->set_position(bezier(from, control, to, t));
            if (turn) {
                // The heading blends the direction of the first leg into that of the second, so an
                // arrow points at the control point at t = 0 and along the last leg at t = 1. The
                // lower bound of 1e-3 avoids a division by zero when a leg has no length.
                const engine::Vector2 a = control - from;
                const engine::Vector2 b = to - control;
                const engine::Vector2 d = a * (1.0f / std::max(length_of(a), 1e-3f)) * (1 - t) +
                                          b * (1.0f / std::max(length_of(b), 1e-3f)) * t;
                p->set_rotation(std::atan2(d.y, d.x));
            }
        },
        0.0f, 1.0f, flight);
    // Runs once the flight is over. landed may be empty, which change_stats_of_other_by uses for
    // the first of two pictures.
    tween->callback([handle, landed = std::move(landed)] {
        if (engine::Node2D* p = handle.get()) p->queue_free();
        if (landed) landed();
    });
    return tween;
}

// ---- shown values ----

void CharacterVisuals::_change_health_by(int amount) {
    // Changes the shown number alone, with its label and pop-up; the battle has already been
    // decided elsewhere. A change of zero shows nothing.
    if (amount == 0) return;
    _state.health += amount;
    if (_health_label) _health_label->set_text(std::to_string(_state.health));
    const engine::Vector2 at = global_position() + engine::Vector2{CELL / 2 - 40, CELL / 2 - NUMBER_STRIP};
    if (amount > 0) {
        _popup("+" + std::to_string(amount), at, PopupNumber::GREEN, icon_path("counters", "health"));
    } else {
        // Heavier blows get larger numbers: a loss of 10 gives 1.2, and from 50 on it stays at 2.
        const float scale = 1.0f + std::min(std::max(-amount * 0.02f, 0.0f), 1.0f);
        _popup(std::to_string(amount), at, PopupNumber::RED, icon_path("counters", "health"), 40, 10, scale);
    }
}

void CharacterVisuals::_change_attack_by(int amount) {
    if (amount == 0) return;
    _state.attack += amount;
    if (_attack_label) _attack_label->set_text(std::to_string(_state.attack));
    const engine::Vector2 at = global_position() + engine::Vector2{-CELL / 2 + 40, CELL / 2 - NUMBER_STRIP};
    _popup(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount), at,
           amount > 0 ? PopupNumber::GREEN : PopupNumber::FIREBRICK, icon_path("counters", "attack"));
}

// Waits for an earlier hurt first, since two of them would write the same scale and tint in turn.
// The rest values are read after that wait, so they match the hero's frozen state at that moment.
engine::Task<> CharacterVisuals::_hurt() {
    if (_hurt_tween && _hurt_tween->is_valid()) co_await _hurt_tween->wait();
    // Carries the sign of the mirroring from _place. Without it a hero on the right side would
    // turn round for the length of the blow.
    const engine::Vector2 s{_left ? _figure_scale : -_figure_scale, _figure_scale};
    const engine::Color rest = _state.is_frozen ? FROZEN_TINT : engine::Color::white();
    auto tween = _tween();
    _hurt_tween = tween;
    auto scale = [this](const engine::Vector2& v) { _body->set_scale(v); };
    auto tint = [this](const engine::Color& c) { _body->set_modulate(c); };
    // Two groups follow each other. Before scaling, the squash lasts 0.1 with the tint reached
    // after 0.05; then the figure stretches back in 0.1 while the tint waits 0.05 and fades in the
    // other 0.05, so that both end together.
    tween->set_parallel();
    const engine::Vector2 squashed{s.x * HURT_SQUASH.x, s.y * HURT_SQUASH.y};
    tween->method<engine::Vector2>(scale, s, squashed, _scaled(0.1));
    tween->method<engine::Color>(tint, rest, HURT_TINT, _scaled(0.05));
    tween->chain().method<engine::Vector2>(scale, squashed, s, _scaled(0.1));
    tween->method<engine::Color>(tint, HURT_TINT, rest, _scaled(0.05)).set_delay(_scaled(0.05));
    co_await tween->wait();
}

void CharacterVisuals::_set_experience(int experience, bool with_sound) {
    const int old = _state.experience;
    _state.experience = clamp_experience(experience);
    // Levels change at 2 and at 5 experience: 1 to 3 and 4 to 5 are level-ups, 3 to 4 is not and
    // merely refreshes the badge and the frames.
    const bool level_up = (old < 2 && _state.experience >= 2) || (old < 5 && _state.experience == 5);
    if (!level_up) {
        _refresh_interface();
        _apply_frames();
        return;
    }
    // A flash far above white, the new level at its peak, then back.
    if (with_sound) _sound(SoundEffects::LEVEL_UP, false);
    auto tween = _tween();
    auto tint = [this](const engine::Color& c) { _sprite->set_modulate(c); };
    tween->method<engine::Color>(tint, engine::Color::white(), FLASH, 0.2);
    // _state already holds the new experience, but badge and frames change here, at the brightest
    // moment, where the flash covers the swap. The caller does not wait for this tween; reset
    // does.
    tween->callback([this] {
        _refresh_interface();
        _apply_frames();
    });
    tween->method<engine::Color>(tint, FLASH, engine::Color::white(), 0.2);
    tween->interval(0.3);
}

// ---- combat ----

void CharacterVisuals::play_show_tooltip() {
    // Above normal speed the replay does not stop for tooltips.
    if (_speed > 1.0) return;
    _queue("show_tooltip", [this]() -> engine::Task<> {
        // Outside the tooltip stack: the player's own tooltips stay as they are. Without a
        // tooltip to show the replay only waits.
        std::unique_ptr<TooltipPanel> panel = _open_replay_tooltip();
        // The pointer is published only while the panel is open and is cleared before close, so
        // that nobody reaches a panel that is closing. Both waits add up to TOOLTIP_SECONDS
        // whether or not there is a panel, which keeps the replay's timing the same.
        _replay_tooltip = panel.get();
        co_await _tree.wait_seconds(TOOLTIP_OPEN_SECONDS);
        _replay_tooltip = nullptr;
        if (panel) panel->close();
        co_await _tree.wait_seconds(TOOLTIP_SECONDS - TOOLTIP_OPEN_SECONDS);
    });
}

// Draws the sprite back by 10 pixels and lets it return, in 60 and 40 percent of the time. The
// offset is applied inside the mirrored body, so a negative x leads away from the opponent on both
// sides.
void CharacterVisuals::prepare_attack() {
    _queue("prepare_attack", [this]() -> engine::Task<> {
        auto tween = _tween();
        auto set = [this](const engine::Vector2& v) { _sprite->set_position(v); };
        const float back = -10.0f;
        tween->method<engine::Vector2>(set, {0, 0}, {back, 2}, _scaled(PREPARE_SECONDS * 0.6))
            .set_ease(engine::Easing::Mode::OUT);
        tween->method<engine::Vector2>(set, {back, 2}, {0, 0}, _scaled(PREPARE_SECONDS * 0.4));
        return _tracked(tween);
    });
}

// The returned number is the ticket for receive_damage_from: it is counted when the attack is
// queued, while _attacks_executed follows when the blow lands. A target that is not a
// CharacterVisuals becomes null; the attack then plays on the spot but is still counted.
int CharacterVisuals::execute_attack(int amount, CharacterDisplay& target, bool is_ranged, bool dies_on_attack,
                                     DamageType damage_type) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    _queue("execute_attack", [=, this] { return _do_attack(amount, other, is_ranged, dies_on_attack, damage_type); });
    return ++_attacks_queued;
}

// The damage itself is not used here, the target shows it in its own step. A ranged attack holds
// the queue for the recoil only, while a melee attack holds it for the whole lunge.
engine::Task<> CharacterVisuals::_do_attack(int, CharacterVisuals* target, bool is_ranged, bool dies, DamageType type) {
    auto land = [this, target] {
        // Looked up when the blow lands and not when it was queued, so the sound fits the armour
        // the target shows at that moment.
        const bool armoured = target && std::any_of(target->_state.stacks.begin(), target->_state.stacks.end(),
                                                    [](const BuffStack& s) { return s.type == BuffStack::ARMOR; });
        _sound_stream(armoured ? 2 : 0, armoured ? 0.0f : -10.0f);
        // Raised before the signal, because _wait_for_attack checks the count again when it wakes
        // and would otherwise go back to sleep.
        ++_attacks_executed;
        attack_animation_finished.emit();
    };
    if (is_ranged && target) {
        std::string projectile = "arrow";
        // Thorns come before the class of the hero: a wizard's thorn damage flies as a thorn and
        // not as a flame.
        if (type == AttackDealDamageInfo::THORNS)
            projectile = "thorn";
        else if (_data && _data->type == CharacterData::WIZARD)
            projectile = "flame";
        const engine::Vector2 to = target->_throw_point();
        _throw(icon_path("projectiles", projectile), PROJECTILE_SCALE, _throw_point(), to, true, land);
        // A little recoil while the shot flies.
        auto tween = _tween();
        auto set = [this](const engine::Vector2& v) { _sprite->set_position(v); };
        tween->method<engine::Vector2>(set, {-6, 0}, {0, 0}, _scaled(RANGED_HOLD_SECONDS));
        // The shot is not awaited. It lands on its own, and the target's queued damage waits for
        // the count raised by land.
        co_await _wait(_scaled(RANGED_HOLD_SECONDS));
        co_return;
    }
    // Melee: a lunge at the target; the blow lands at its far point.
    const engine::Vector2 home = _home();
    // The lunge covers 45 percent of the way: from x = 500 towards a target at 900 it ends at 680.
    const engine::Vector2 reach = target ? home + (target->position() - home) * 0.45f : home;
    auto tween = _tween();
    auto set = [this](const engine::Vector2& p) { set_position(p); };
    tween->method<engine::Vector2>(set, home, reach, _scaled(MELEE_SECONDS * 0.5)).set_ease(engine::Easing::Mode::IN);
    tween->callback(land);
    // An attacker that dies of its own blow stays at the far point for the second half, so the
    // step lasts as long as usual and _do_death starts the fall from there.
    if (dies) {
        tween->method<engine::Vector2>(set, reach, reach, _scaled(MELEE_SECONDS * 0.5));
    } else {
        tween->method<engine::Vector2>(set, reach, home, _scaled(MELEE_SECONDS * 0.5))
            .set_ease(engine::Easing::Mode::OUT);
    }
    co_await tween->wait();
}

// Returns at once when the blow has already landed or there is no giver to wait for. It is a loop
// because the signal goes out for each attack: with index 2 the first landing wakes it and sends
// it back to wait. The giver must stay alive meanwhile.
engine::Task<> CharacterVisuals::_wait_for_attack(CharacterVisuals* giver, int index) {
    while (giver && giver->_attacks_executed < index)
        co_await engine::SignalAwaiter<>(giver->attack_animation_finished);
}

// Thrown stats, stacks, poison cloud stacks and experience all draw their tickets from the one
// _buffs_queued series. Index 3 therefore means that three deliveries of this giver have landed,
// of whatever kind.
engine::Task<> CharacterVisuals::_wait_for_buff(CharacterVisuals* giver, int index) {
    while (giver && giver->_buffs_executed < index) co_await engine::SignalAwaiter<>(giver->buff_animation_finished);
}

void CharacterVisuals::receive_damage_from(int amount, CharacterDisplay& source, int attack_number) {
    CharacterDisplay* from = &source;
    auto* giver = dynamic_cast<CharacterVisuals*>(&source);
    _queue("receive_damage_from", [=, this]() -> engine::Task<> {
        // The inner lambda captures nothing and gets its values as parameters, which a coroutine
        // copies into its own frame. After a suspension it thus does not depend on the closure
        // that started it.
        return [](CharacterVisuals* self, int amount, CharacterVisuals* giver, CharacterDisplay* from,
                  int index) -> engine::Task<> {
            co_await self->_wait_for_attack(giver, index);
            self->_change_health_by(-amount);
            self->damage_received.emit(amount, from);
            // With no health left the hurt is skipped, leaving the figure to the death that
            // follows.
            if (self->_state.health > 0) co_await self->_hurt();
        }(this, amount, giver, from, attack_number);
    });
}

void CharacterVisuals::receive_damage_from_self(int amount, DamageType damage_type) {
    _queue("receive_damage_from_self", [=, this] { return _do_damage_self(amount, damage_type); });
}

engine::Task<> CharacterVisuals::_do_damage_self(int amount, DamageType type) {
    // Poison and burning glow before the number drops, half of EFFECT_SECONDS up and half down,
    // and end on the rest colour so that a frozen hero stays blue. Other kinds of damage go
    // straight to the number.
    if (type == AttackDealDamageInfo::POISON || type == AttackDealDamageInfo::BURN) {
        _sound(type == AttackDealDamageInfo::POISON ? SoundEffects::POISON_BUBBLES : SoundEffects::FIRE_DMG);
        const engine::Color glow =
            type == AttackDealDamageInfo::POISON ? engine::Color(0.5f, 1.6f, 0.4f) : engine::Color(2.0f, 1.0f, 0.3f);
        const engine::Color rest = _state.is_frozen ? FROZEN_TINT : engine::Color::white();
        auto tween = _tween();
        auto tint = [this](const engine::Color& c) { _body->set_modulate(c); };
        tween->method<engine::Color>(tint, rest, glow, _scaled(EFFECT_SECONDS / 2));
        tween->method<engine::Color>(tint, glow, rest, _scaled(EFFECT_SECONDS / 2));
        co_await tween->wait();
    }
    _change_health_by(-amount);
    damage_received.emit(amount, this);
    if (_state.health > 0) co_await _hurt();
}

void CharacterVisuals::change_stats_by(int health, int attack, int) {
    // With a null giver _do_stats has nothing to wait for, and the last argument leaves out the
    // small jump that a received buff gets.
    _queue("change_stats_by", [=, this] { return _do_stats(health, attack, this, nullptr, 0, false); });
}

engine::Task<> CharacterVisuals::_do_stats(int health, int attack, CharacterDisplay* source, CharacterVisuals* giver,
                                           int index, bool jump) {
    co_await _wait_for_buff(giver, index);
    // When both are zero the step ends here, without a sound and without stats_changed. The wait
    // for the giver has been done by then, so the order of the replay is kept.
    if (health == 0 && attack == 0) co_return;
    // One gain is enough for the friendly sound: +2 health with -1 attack counts as a buff.
    if (health > 0 || attack > 0)
        _sound_stream(1);
    else
        _sound(SoundEffects::DEBUFF);
    _change_health_by(health);
    _change_attack_by(attack);
    stats_changed.emit(health, attack, source);
    if (health < 0 && _state.health > 0) co_await _hurt();
    if (!jump) co_return;
    auto tween = _tween();
    auto set = [this](const engine::Vector2& v) { _sprite->set_position(v); };
    tween->method<engine::Vector2>(set, {0, 0}, {0, -10}, 0.1);
    tween->method<engine::Vector2>(set, {0, -10}, {0, 0}, 0.1);
    co_await tween->wait();
}

int CharacterVisuals::change_stats_of_other_by(CharacterDisplay& target, int health, int attack) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    _queue("change_stats_of_other_by", [=, this]() -> engine::Task<> {
        const engine::Vector2 to = other ? other->_throw_point() : _throw_point();
        auto land = [this] {
            ++_buffs_executed;
            buff_animation_finished.emit();
        };
        if (health != 0 && attack != 0) {
            // Two pictures fly side by side, 18 pixels to either side, but only the second one
            // reports the landing. One call hands out one ticket; if both counted, a receiver
            // waiting for the next delivery would start too early.
            _throw(icon_path("counters", "health"), ICON_SCALE, _throw_point() + engine::Vector2{-18, 0},
                   to + engine::Vector2{-18, 0}, false, nullptr);
            _throw(icon_path("counters", "attack"), ICON_SCALE, _throw_point() + engine::Vector2{18, 0},
                   to + engine::Vector2{18, 0}, false, land);
        } else {
            _throw(icon_path("counters", health != 0 ? "health" : "attack"), ICON_SCALE, _throw_point(), to, false,
                   land);
        }
        return _wait(0);
    });
    return ++_buffs_queued;
}

void CharacterVisuals::receive_stats_change_from(int health, int attack, CharacterDisplay& source, int delivery, int) {
    CharacterDisplay* from = &source;
    auto* giver = dynamic_cast<CharacterVisuals*>(&source);
    _queue("receive_stats_change_from", [=, this] { return _do_stats(health, attack, from, giver, delivery, true); });
}

void CharacterVisuals::change_stack(BuffStack::Type type, int amount) {
    _queue("change_stack", [=, this] { return _do_stack(type, amount); });
}

// Changes one stack, shows it and then removes it if it ran out. The display stays until its
// pop-up and pulse have been seen, so the entry may hold zero in _state.stacks for that time.
// stack_shown comes last, with the amount after the change.
engine::Task<> CharacterVisuals::_do_stack(BuffStack::Type type, int amount) {
    if (amount == 0) {
        if (type == BuffStack::CLEANSE) _sound(SoundEffects::CLEANSE);
        co_return;
    }
    auto it =
        std::find_if(_state.stacks.begin(), _state.stacks.end(), [type](const BuffStack& s) { return s.type == type; });
    // Taking from a stack that is not shown is logged and skipped; no entry with a negative amount
    // is created and stack_shown is not emitted.
    if (it == _state.stacks.end() && amount < 0) {
        engine::log::warning("battle", "Tried to reduce non-existing stack of type '{}'", BuffStack::get_title(type));
        co_return;
    }
    if (amount > 0) {
        if (type == BuffStack::ARMOR)
            _sound(SoundEffects::ARMOR);
        else if (type == BuffStack::POISON) {
            _sound(SoundEffects::SHATTER);
            _sound(SoundEffects::POISON_BUBBLES);
            _sound(SoundEffects::POISON_SIZZLE);
        } else if (type == BuffStack::FREEZE)
            _sound(SoundEffects::SHATTER);
        else
            _sound(SoundEffects::STACK_BUFF);
    } else if (type == BuffStack::CLEANSE) {
        _sound(SoundEffects::CLEANSE);
    }
    // The entry is remembered by index, because emplace_back may move the vector's contents and
    // make the iterator invalid.
    int index = -1;
    if (it != _state.stacks.end()) {
        index = static_cast<int>(it - _state.stacks.begin());
        it->amount += amount;
    } else {
        _state.stacks.emplace_back(type, amount);
        index = static_cast<int>(_state.stacks.size()) - 1;
    }
    // Has to come before the lookup: a stack that has just been added gets its display here, and
    // both the pop-up and the pulse take their place from it.
    _refresh_stacks();
    StackDisplay* icon = stack_display(type);
    const engine::Vector2 at =
        icon ? _stack_container->to_global(icon->position() + icon->size() / 2) : global_position();
    const bool good = BuffStack::is_good(type);
    // Green means good for the hero: gaining a good stack or losing a bad one. For a bad stack
    // that shrinks both sides are false, so they are equal and the number is green.
    const engine::Color color = (amount > 0) == good ? PopupNumber::GREEN : PopupNumber::FIREBRICK;
    _popup(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount), at, color,
           std::string(BuffStack::get_icon(type)));
    if (icon) {
        auto tween = _tween();
        // The display can be removed by a refresh while the pulse runs, so the tween reaches it
        // through a handle.
        engine::Handle<StackDisplay> handle(icon);
        auto set = [handle](const engine::Vector2& v) {
            if (auto* d = handle.get()) d->set_scale(v);
        };
        tween->method<engine::Vector2>(set, {1, 1}, {1.5f, 1.5f}, _scaled(STACK_SECONDS / 2));
        tween->method<engine::Vector2>(set, {1.5f, 1.5f}, {1, 1}, _scaled(STACK_SECONDS / 2));
        co_await tween->wait();
    }
    // A stack that ran out goes once its pop-up has shown.
    const int shown = index >= 0 && index < static_cast<int>(_state.stacks.size())
                          ? _state.stacks[static_cast<size_t>(index)].amount
                          : 0;
    // The amount is read before this line erases the entry: a stack of 3 reduced by 3 is reported
    // with 0 and then loses its icon.
    std::erase_if(_state.stacks, [](const BuffStack& s) { return s.amount <= 0; });
    _refresh_stacks();
    stack_shown.emit(type, shown);
}

int CharacterVisuals::change_stack_of_other_by(CharacterDisplay& target, BuffStack::Type type, bool delay) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    _queue("change_stack_of_other_by", [=, this]() -> engine::Task<> {
        _throw(std::string(BuffStack::get_icon(type)), ICON_SCALE, _throw_point(),
               other ? other->_throw_point() : _throw_point(), false, [this] {
                   ++_buffs_executed;
                   buff_animation_finished.emit();
               });
        // With delay the giver holds its queue for a moment, which spaces out several throws in a
        // row; otherwise the next step starts while this one is still in the air.
        return _wait(delay ? _scaled(0.3) : 0.0);
    });
    return ++_buffs_queued;
}

int CharacterVisuals::change_stack_from_poison_cloud(CharacterDisplay& target, BuffStack::Type type) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    _queue("change_stack_from_poison_cloud", [=, this]() -> engine::Task<> {
        // The picture starts at the cloud's fixed place and not at the figure, yet the landing
        // counts for this figure, so the receiver has to name it as the source.
        _throw(std::string(BuffStack::get_icon(type)), ICON_SCALE, POISON_CLOUD_POSITION,
               other ? other->_throw_point() : _throw_point(), false, [this] {
                   ++_buffs_executed;
                   buff_animation_finished.emit();
               });
        return _wait(0);
    });
    return ++_buffs_queued;
}

void CharacterVisuals::receive_stack_change_from(BuffStack::Type type, int amount, CharacterDisplay& source,
                                                 int delivery) {
    auto* giver = dynamic_cast<CharacterVisuals*>(&source);
    _queue("receive_stack_change_from", [=, this]() -> engine::Task<> {
        return [](CharacterVisuals* self, CharacterVisuals* giver, int index, BuffStack::Type type,
                  int amount) -> engine::Task<> {
            co_await self->_wait_for_buff(giver, index);
            // Here, not queued again: what was queued after it (a freeze spending the stack) comes after it.
            co_await self->_do_stack(type, amount);
        }(this, giver, delivery, type, amount);
    });
}

void CharacterVisuals::increase_experience_by(int amount) {
    _queue("increase_experience_by", [=, this] {
        // The sum is formed when the step runs and not when it is queued, so two gains queued
        // together add up instead of the second overwriting the first.
        _set_experience(_state.experience + amount);
        return _wait(0);
    });
}

int CharacterVisuals::increase_experience_of_other_by(CharacterDisplay& target, int) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    // The amount is not needed here; the receiver adds it in receive_experience_from once this
    // throw has landed.
    _queue("increase_experience_of_other_by", [=, this] {
        _throw(icon_path("counters", "experience"), ICON_SCALE, _throw_point(),
               other ? other->_throw_point() : _throw_point(), false, [this] {
                   ++_buffs_executed;
                   buff_animation_finished.emit();
               });
        return _wait(0);
    });
    return ++_buffs_queued;
}

void CharacterVisuals::receive_experience_from(int amount, CharacterDisplay& source, int delivery) {
    auto* giver = dynamic_cast<CharacterVisuals*>(&source);
    _queue("receive_experience_from", [=, this]() -> engine::Task<> {
        return [](CharacterVisuals* self, CharacterVisuals* giver, int index, int amount) -> engine::Task<> {
            co_await self->_wait_for_buff(giver, index);
            self->_set_experience(self->_state.experience + amount);
        }(this, giver, delivery, amount);
    });
}

// Acts at once and not through the queue, because change_charges_of_other_by calls it at the
// moment its picture lands.
void CharacterVisuals::change_charges_by(int amount) {
    if (amount == 0) return;
    _state.charges += amount;
    if (_charges_label) _charges_label->set_text(std::to_string(_state.charges));
    const engine::Vector2 at = _charges_icon->global_position();
    _popup(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount), at,
           amount > 0 ? PopupNumber::GREEN : PopupNumber::FIREBRICK, icon_path("combat_log", "charges"));
}

void CharacterVisuals::change_charges_of_other_by(CharacterDisplay& target, int amount) {
    CharacterDisplay* other = &target;
    auto* figure = dynamic_cast<CharacterVisuals*>(&target);
    _queue("change_charges_of_other_by", [=, this]() -> engine::Task<> {
        // No ticket is handed out: the landing changes the target directly, through the
        // CharacterDisplay interface, and the giver's step waits for the whole flight. A target
        // that is not a CharacterVisuals still gets its charges, only the picture then flies to
        // the giver itself.
        auto tween = _throw(icon_path("combat_log", "charges"), ICON_SCALE, _throw_point(),
                            figure ? figure->_throw_point() : _throw_point(), false, [this, other, amount] {
                                if (amount > 0)
                                    _sound_stream(1);
                                else
                                    _sound(SoundEffects::DEBUFF);
                                other->change_charges_by(amount);
                                single_animation_finished.emit();
                            });
        return _tracked(tween);
    });
}

void CharacterVisuals::copy_effect_of_other(CharacterDisplay& target) {
    auto* other = dynamic_cast<CharacterVisuals*>(&target);
    _queue("copy_effect_of_other", [=, this]() -> engine::Task<> {
        engine::Node2D* picture = nullptr;
        if (_services.overlay && other) {
            auto* copy = _services.overlay->emplace_child<engine::AnimatedSprite>("copied");
            copy->set_sprite_frames(other->_sprite->sprite_frames());
            if (copy->has_animation("idle")) copy->set_animation("idle");
            copy->set_scale({3, 3});
            picture = copy;
        }
        // The flight runs the other way round, from the target to this figure. Without an overlay
        // or a target there is no picture, but single_animation_finished still comes at the end.
        auto tween = _throw_node(picture, other ? other->_throw_point() : _throw_point(), _throw_point(), false,
                                 [this] { single_animation_finished.emit(); });
        return _tracked(tween);
    });
}

// ---- movement, spawning and death ----

void CharacterVisuals::move_to(GridPos cell) {
    _queue("move_to", [this, cell]() -> engine::Task<> {
        const engine::Vector2 from = position();
        // Set before _home is asked, which reads it to give the new place. Later steps, such as a
        // lunge or play_reset_fight, take this cell as home as well.
        _state.grid_pos = cell;
        const engine::Vector2 to = _home();
        if (_sprite->has_animation("run")) _sprite->play("run");
        auto tween = _tween();
        tween->method<engine::Vector2>([this](const engine::Vector2& p) { set_position(p); }, from, to,
                                       length_of(to - from) / (WALK_SPEED * static_cast<float>(_speed)));
        // Playing "idle" would undo the pause of a frozen hero, so it is left out for one.
        tween->callback([this] {
            if (_sprite->has_animation("idle") && !_state.is_frozen) _sprite->play("idle");
        });
        return _tracked(tween);
    });
}

void CharacterVisuals::play_spawn() {
    _dying = false;
    _queue("play_spawn", [this]() -> engine::Task<> {
        _shown = true;
        engine::Node2D::set_visible(true);
        set_modulate(engine::Color::white());
        _interface->set_visible(true);
        // init_for_spawn has merely stored the values; this writes them into the labels and icons
        // as the hero appears.
        _refresh_interface();
        _sound(SoundEffects::SUMMON);
        auto tween = _tween();
        // The BACK transition overshoots, so the figure grows a little past its full size before
        // it settles at 1.
        tween
            ->method<engine::Vector2>([this](const engine::Vector2& v) { set_scale(v); }, {0, 0}, {1, 1},
                                      _scaled(SPAWN_SECONDS))
            .set_transition(engine::Easing::Transition::BACK)
            .set_ease(engine::Easing::Mode::OUT);
        return _tracked(tween);
    });
}

void CharacterVisuals::play_failed_spawn() {
    _queue("play_failed_spawn", [this] { return _do_failed_spawn(); });
}

engine::Task<> CharacterVisuals::_do_failed_spawn() {
    engine::Node2D::set_visible(true);
    _interface->set_visible(false);
    const engine::Vector2 start = global_position();
    // A random point towards the outer edge of the hero's own side: x from 100 to 300 on the left
    // or from 1620 to 1820 on the right, y from 100 to 980.
    const engine::Vector2 end =
        engine::Vector2{_left ? 100.0f : 1620.0f, 100.0f} + engine::Vector2{_uniform(0, 200), _uniform(0, 880)};
    const float length = length_of(end - start);
    const double flight = _scaled(std::clamp(length / 1000.0f, 0.5f, 0.8f) + _uniform(-0.1f, 0.1f));
    const engine::Vector2 control = control_point(start, end, 250.0f, 250.0f);
    // Three full turns (6 pi), in opposite directions for the two sides. The body is what turns;
    // refresh_visuals sets its rotation back.
    const float turns = (_left ? 1.0f : -1.0f) * 6.0f * std::numbers::pi_v<float>;
    auto tween = _tween();
    tween->method<float>(
        [this, start, control, end, turns](const float& t) {
            set_global_position(bezier(start, control, end, t));
            _body->set_rotation(turns * t);
        },
        0.0f, 1.0f, flight);
    co_await tween->wait();
    _sound(SoundEffects::SPLASH_01);
    // Cleared along with the node's flag, so that a later refresh_visuals does not bring the hero
    // back.
    _shown = false;
    engine::Node2D::set_visible(false);
}

void CharacterVisuals::play_death() {
    _queue("play_death", [this] { return _do_death(); });
}

engine::Task<> CharacterVisuals::_do_death() {
    // From here on the hero is reported as not visible, and _run shows no marker for it. _shown
    // stays set until remove_visuals has taken the body away.
    _dying = true;
    _interface->set_visible(false);
    _sprite->pause();
    _highlight->set_visible(false);
    // Below the standing, above the board.
    set_z_index(DYING_Z);
    const float side = _left ? 1.0f : -1.0f;
    const engine::Vector2 start = position();
    auto move = [this](const engine::Vector2& p) { set_position(p); };
    auto turn = [this](const float& degrees) { _sprite->set_rotation(degrees * std::numbers::pi_v<float> / 180.0f); };
    if (_death_reason == DeathReason::MELEE) {
        // Tells a heavy blow from a light one by the damage and the health shown by now: damage 8
        // with the health at -2 gives 10 and counts as hard.
        const bool hard = _death_damage - _state.health >= 10;
        // The trail of the flight; a new one replaces any left over.
        _remove_fly_line();
        engine::Handle<engine::Line2D> line(_new_fly_line());
        // The body flies outward, to the edge of its own side; a hard blow carries it 100 pixels
        // farther. The height varies by up to 50 either way.
        const engine::Vector2 end{_left ? (hard ? 100.0f : 200.0f) : (hard ? 1820.0f : 1720.0f),
                                  start.y + _uniform(-50, 50)};
        const float length = length_of(end - start);
        // A flight of 900 pixels lasts about 0.3 seconds when hard and 0.6 when light, where the
        // upper limit cuts 0.9 down. The light one also takes a much higher arc.
        const double flight = hard ? _scaled(std::clamp(length / 3000.0f, 0.2f, 0.4f) + _uniform(-0.025f, 0.025f))
                                   : _scaled(std::clamp(length / 1000.0f, 0.3f, 0.6f));
        const engine::Vector2 control = hard ? control_point(start, end, 25, 25) : control_point(start, end, 250, 250);
        const float lie = (hard ? 90.0f : -90.0f) * side + _uniform(-20, 20);
        _sound(SoundEffects::DEATH_WHOOSH);
        auto tween = _tween();
        tween->set_parallel();
        tween->method<float>(
            [this, start, control, end, line](const float& t) {
                set_position(bezier(start, control, end, t));
                // Each step of the flight adds a point at the sprite's place. The line belongs to
                // the overlay and may be gone before the flight ends, hence the handle.
                if (auto* trail = line.get()) trail->add_point(_sprite->global_position());
            },
            0.0f, 1.0f, flight);
        if (!hard) tween->method<float>(turn, 0.0f, lie, flight);
        co_await tween->wait();
        _sound(SoundEffects::SPLASH_01);
        auto fade = [line](const float& alpha) {
            if (auto* trail = line.get()) trail->set_modulate({1, 1, 1, alpha});
        };
        auto drop = [this, line] {
            // By the time the fade ends a newer flight may have put its own line into _fly_line,
            // so it is removed only if it is still this one.
            if (_fly_line.get() == line.get()) _remove_fly_line();
        };
        // After a hard blow the body turns over while it slides on for 30 pixels, and the step
        // waits for that. After a light one it has already turned in the air, so just the trail is
        // left to fade.
        if (hard) {
            auto settle = _tween();
            settle->set_parallel();
            settle->method<float>(fade, 1.0f, 0.0f, _scaled(0.4));
            settle->method<float>(turn, 0.0f, lie, _scaled(0.4));
            settle->method<engine::Vector2>(move, end, end + engine::Vector2{30 * side, 30}, _scaled(0.4));
            co_await settle->wait();
            drop();
        } else {
            // The trail fades on its own while the replay goes on.
            auto fading = _tween();
            fading->method<float>(fade, 1.0f, 0.0f, _scaled(0.4));
            fading->callback(drop);
        }
        co_return;
    }
    // Ranged blows and poison: a fall on the spot, away from the board's centre.
    auto tween = _tween();
    tween->set_parallel();
    tween->method<float>(turn, 0.0f, -90.0f * side + _uniform(-20, 20), _scaled(0.4));
    tween->method<engine::Vector2>(move, start, start + engine::Vector2{-30 * side, 0}, _scaled(0.4));
    co_await tween->wait();
    _sound(SoundEffects::HIT_GROUND);
}

engine::Line2D* CharacterVisuals::_new_fly_line() {
    // Null without an overlay, which the handles in _do_death accept. The overlay owns the line;
    // _fly_line merely refers to it.
    engine::Node2D* layer = _services.overlay;
    if (!layer) return nullptr;
    auto* line = layer->emplace_child<engine::Line2D>("fly_line");
    line->set_width(FLY_LINE_WIDTH);
    // Thin and faint where the flight began, bright where the hero is.
    line->set_gradient(engine::ColorRamp({1, 1, 1, 0}, {1, 1, 1, 0.85f}));
    _fly_line = engine::Handle<engine::Line2D>(line);
    return line;
}

// Does nothing when there is no line, so it can be called at any time, as reset does.
void CharacterVisuals::_remove_fly_line() {
    if (auto* line = _fly_line.get()) line->queue_free();
    _fly_line.reset();
}

void CharacterVisuals::remove_visuals(std::function<void()> done) {
    _queue("remove_visuals", [this, done = std::move(done)]() -> engine::Task<> {
        // A figure that is already hidden has nothing to shrink: the step ends at once and done is
        // not called.
        if (!engine::Node2D::visible()) return _wait(0);
        // The body lies a moment, then shrinks away; the replay goes on meanwhile.
        auto tween = _tween();
        tween->interval(_scaled(1.0));
        tween->method<engine::Vector2>([this](const engine::Vector2& v) { set_scale(v); }, {1, 1}, {0, 0},
                                       _scaled(0.3));
        tween->callback([this, done] {
            _shown = false;
            engine::Node2D::set_visible(false);
            if (done) done();
        });
        // removal_holds_queue decides whether later steps wait for the pause and the shrinking. If
        // they do not, the tween runs on beside the queue, and reset still waits for it. The
        // callback holds its own copy of done, so it does not need this step any more.
        return _services.removal_holds_queue ? _tracked(tween) : _wait(0);
    });
}

// ---- gains and states ----

void CharacterVisuals::play_coin_gain(int coins, bool) {
    // The pop-up has a life of its own in the overlay, so the step ends at once and the next one
    // can start while the number is still rising. The gains of slots and rerolls work the same
    // way.
    _queue("play_coin_gain", [=, this] {
        _sound(SoundEffects::SELL, false);
        _popup("+" + std::to_string(coins), global_position() + engine::Vector2{0, -80}, PopupNumber::GREEN,
               icon_path("counters", "coins"), 40, 0);
        return _wait(0);
    });
}

void CharacterVisuals::play_gain_slots(int slots, bool) {
    _queue("play_gain_slots", [=, this] {
        _sound(SoundEffects::BUY_SLOT, false);
        _popup("+" + std::to_string(slots), global_position() + engine::Vector2{0, -80}, PopupNumber::GREEN,
               icon_path("counters", "hero_slots"), 40, 0);
        return _wait(0);
    });
}

void CharacterVisuals::play_gain_reroll(int rerolls, bool) {
    _queue("play_gain_reroll", [=, this] {
        _sound(SoundEffects::DICE_ROLL, false);
        _popup("+" + std::to_string(rerolls), global_position() + engine::Vector2{0, -80}, PopupNumber::GREEN,
               icon_path("counters", "free_reroll"), 40, 0);
        return _wait(0);
    });
}

void CharacterVisuals::freeze_chance(int chance, bool froze) {
    // Ten tenths fill the bar, so a higher chance is shown as full.
    const int capped = std::min(chance, 10);
    _queue("freeze_chance", [=, this] { return _do_freeze_chance(capped, froze); });
}

engine::Task<> CharacterVisuals::_do_freeze_chance(int chance, bool froze) {
    // The indicator runs to the end of the track and comes back to a fraction f of it. With a
    // chance of 4, f lies between 0 and 0.3 for a hero that freezes and between 0.5 and 1 for one
    // that does not.
    const float track = FREEZE_INDICATOR_MAX_POS.x - FREEZE_INDICATOR_MIN_POS.x;
    _chance_bar->chance = chance;
    _chance_bar->indicator = 0;
    _chance_bar->set_visible(true);
    // It stops inside the filled part when the hero freezes and beyond it otherwise, never near the edge.
    const float f = froze ? _uniform(0.0f, std::max(0.0f, (chance - 1) * 0.1f)) : _uniform((chance + 1) * 0.1f, 1.0f);
    auto tween = _tween();
    auto set = [this](const float& x) { _chance_bar->indicator = x; };
    // The way back takes 0.5 - 0.5 * f, which is the speed of the way out, and the pause fills up
    // the rest. With f = 0.4 the parts are 0.5, 0.3 and 0.7; the sum is 1.5 before scaling for any
    // f, so the duration does not give away the result.
    tween->method<float>(set, 0.0f, track, _scaled(0.5));
    tween->method<float>(set, track, f * track, _scaled(0.5 - 0.5 * f));
    tween->interval(_scaled(1.0 - (0.5 - 0.5 * f)));
    co_await tween->wait();
    _chance_bar->set_visible(false);
}

void CharacterVisuals::freeze() {
    _queue("freeze", [this]() -> engine::Task<> {
        return [](CharacterVisuals* self) -> engine::Task<> {
            // A hurt that still runs would end by setting the body to the rest colour it noted
            // before the freeze, and the blue would be lost. So it has to finish first.
            if (self->_hurt_tween && self->_hurt_tween->is_valid()) co_await self->_hurt_tween->wait();
            self->_sound(SoundEffects::FREEZE);
            self->_sprite->pause();
            self->_body->set_modulate(FROZEN_TINT);
            self->_state.is_frozen = true;
            // A hero frozen a second time gets a new set of crystals instead of one on top of the
            // other.
            self->_clear_crystals();
            self->_fill_crystals(true);
        }(this);
    });
}

void CharacterVisuals::unfreeze() {
    _queue("unfreeze", [this]() -> engine::Task<> {
        return [](CharacterVisuals* self) -> engine::Task<> {
            if (self->_hurt_tween && self->_hurt_tween->is_valid()) co_await self->_hurt_tween->wait();
            self->_sound(SoundEffects::FREEZE_BREAK);
            // Playing the animation again ends the pause that freeze began.
            if (self->_sprite->has_animation("idle")) self->_sprite->play("idle");
            self->_body->set_modulate(engine::Color::white());
            self->_state.is_frozen = false;
            self->_drop_crystals();
        }(this);
    });
}

void CharacterVisuals::_fill_crystals(bool grow) {
    // A grid of crystals over the frame's used pixels, rising from the figure's feet.
    engine::RectI used{0, 0, 24, 26};
    // The size of 24 by 26 set above serves when there is no picture to measure.
    if (_sprite->sprite_frames()) {
        const engine::Image image = _sprite->current_frame_image();
        if (image.width() > 0) used = image.get_used_rect();
    }
    const float w = static_cast<float>(used.w);
    const float h = static_cast<float>(used.h);
    // One crystal for about 10 pixels: a width of 24 gives 2 columns of 12, a height of 26 gives 3
    // rows of about 8.7. A side under 5 pixels rounds to zero, and the return below then prevents
    // a division by zero.
    const int nx = static_cast<int>(std::lround(w / 10.0f));
    const int ny = static_cast<int>(std::lround(h / 10.0f));
    if (nx <= 0 || ny <= 0) return;
    const engine::Vector2 cell{w / static_cast<float>(nx), h / static_cast<float>(ny)};
    // The sprite is drawn centred: its feet are half a frame below its origin.
    const engine::Vector2 corner{-cell.x * static_cast<float>(nx) / 2, 16.0f - cell.y * static_cast<float>(ny)};
    for (int row = 0; row < ny; ++row) {
        for (int column = 0; column < nx; ++column) {
            // The crystals are children of the sprite, so they move, turn and scale with the hero.
            // The sprite owns them; _crystals keeps plain pointers and has to be cleared whenever
            // they are removed.
            auto* crystal = _sprite->emplace_child<Crystal>();
            // The shift of at most 0.4 or 0.45 from the middle keeps each crystal's centre inside
            // its own grid cell, which looks irregular without leaving large gaps.
            crystal->set_position(corner + engine::Vector2{(column + 0.5f + _uniform(-0.4f, 0.4f)) * cell.x,
                                                           (row + 0.5f + _uniform(-0.45f, 0.45f)) * cell.y});
            crystal->set_rotation_degrees(static_cast<float>(_random.randi_range(0, 359)));
            if (grow) {
                auto tween = _tween();
                engine::Handle<Crystal> handle(crystal);
                tween->method<engine::Vector2>(
                    [handle](const engine::Vector2& v) {
                        if (auto* c = handle.get()) c->set_scale(v);
                    },
                    {0, 0}, {1, 1}, 0.25);
            }
            _crystals.push_back(crystal);
        }
    }
}

void CharacterVisuals::_drop_crystals() {
    for (Crystal* crystal : _crystals) {
        // Both positions are read while the crystal still hangs on the sprite, because its place
        // on screen depends on its parents.
        const engine::Vector2 local = crystal->position();
        const engine::Vector2 screen = crystal->global_position();
        if (!_services.overlay) {
            crystal->queue_free();
            continue;
        }
        // Falls from where it is on screen: the higher it sat, the farther it falls.
        auto owned = _sprite->remove_child(crystal);
        // Ownership passes from the sprite to the overlay, so the crystal falls on its own while
        // the hero moves again. The figure's scale, inherited until now, has to be set on the
        // crystal itself.
        auto* falling = static_cast<Crystal*>(_services.overlay->add_child(std::move(owned)));
        falling->set_global_position(screen);
        falling->set_scale({_figure_scale, _figure_scale});
        // A crystal 10 pixels above the sprite's origin falls 10 * 6 + 12 = 72 pixels, which takes
        // 0.48 seconds. The drift carries it outward from the middle and changes sign for a
        // mirrored figure.
        const float fall = std::abs(local.y * 6.0f) + 12.0f;
        const float drift = local.x * 3.0f * (_left ? 1.0f : -1.0f);
        auto tween = _tree.create_tween();
        // Bound to the crystal and not to this figure, since the callbacks below use the crystal
        // alone.
        tween->bind_node(falling);
        tween->method<engine::Vector2>([falling](const engine::Vector2& p) { falling->set_position(p); }, screen,
                                       screen + engine::Vector2{drift, fall}, fall / Crystal::FALL_SPEED);
        tween->method<engine::Vector2>([falling](const engine::Vector2& v) { falling->set_scale(v); },
                                       {_figure_scale, _figure_scale}, {0, 0}, 0.2);
        tween->callback([falling] { falling->queue_free(); });
    }
    _crystals.clear();
}

void CharacterVisuals::_clear_crystals() {
    // The pointer that remove_child hands back is dropped, so the crystals vanish at once instead
    // of falling as they do in _drop_crystals.
    for (Crystal* crystal : _crystals) _sprite->remove_child(crystal);
    _crystals.clear();
}

void CharacterVisuals::wiggle() {
    _queue("wiggle", [this]() -> engine::Task<> {
        _sound(SoundEffects::ACTION_PREVENTED);
        auto tween = _tween();
        // Only x is moved, y keeps whatever value it has. The swings get smaller and end at 0
        // after 0.28 seconds at any replay speed.
        auto set = [this](const float& x) { _sprite->set_position({x, _sprite->position().y}); };
        tween->method<float>(set, 0, 5, 0.05);
        tween->method<float>(set, 5, -5, 0.1);
        tween->method<float>(set, -5, 2, 0.07);
        tween->method<float>(set, 2, -2, 0.04);
        tween->method<float>(set, -2, 0, 0.02);
        return _tracked(tween);
    });
}

void CharacterVisuals::burn_tile(const BurnTileActionInfo& change) {
    _queue("burn_tile", [this, change]() -> engine::Task<> {
        BurnCellDisplay* cell = _services.burn_cells ? _services.burn_cells(change.position) : nullptr;
        // The position counts columns across both grids: 0 to 2 on the left, 3 to 5 on the right.
        // Column 4 is therefore column 1 of the right grid.
        const engine::Vector2 tile = cell_centre({change.position.x % 3, change.position.y}, change.position.x < 3);
        auto complete = [this, cell, change, tile] {
            // The burn is added to what the cell shows at the moment of landing, so several throws
            // at one cell add up. Without a cell display the number still pops up.
            if (cell) cell->set_burn(cell->get_burn() + change.amount);
            const engine::Vector2 at = tile + engine::Vector2{CELL / 2 - 24, CELL / 2 - 24};
            if (change.amount > 0) {
                _sound(SoundEffects::FIRE_DMG);
                _popup("+" + std::to_string(change.amount), at, PopupNumber::GREEN, icon_path("combat_log", "burn"), 40,
                       10, 1.0f, change.position.x < 3);
            } else {
                _popup(std::to_string(change.amount), at, PopupNumber::RED, icon_path("combat_log", "burn"), 40, 10,
                       1.0f, change.position.x < 3);
            }
        };
        // Translates the hero's own cell into the same count across both grids. A hero that burns
        // the cell it stands on has nothing to throw, so the change shows at once.
        const GridPos own{_left ? _state.grid_pos.x : _state.grid_pos.x + 3, _state.grid_pos.y};
        if (own == change.position) {
            complete();
        } else {
            _throw(icon_path("combat_log", "burn"), ICON_SCALE, _throw_point(), tile + engine::Vector2{0, -30}, false,
                   complete);
        }
        return _wait(0);
    });
}

void CharacterVisuals::play_reset_fight() {
    _queue("play_reset_fight", [this]() -> engine::Task<> {
        auto tween = _tween();
        // Starts from wherever the figure is when the step runs, and ends at the cell last set in
        // _state.
        tween->method<engine::Vector2>([this](const engine::Vector2& p) { set_position(p); }, position(), _home(),
                                       _scaled(RESET_FIGHT_SECONDS));
        return _tracked(tween);
    });
}

void CharacterVisuals::highlight() {
    _highlighted = true;
    _highlight->set_visible(_highlight->texture() != nullptr);
    // Called at once and not queued, so it can come again while a pulse runs; the old tween is
    // stopped first, otherwise two would write the same alpha.
    if (_highlight_tween) _highlight_tween->kill();
    _highlight_tween = _tree.create_tween();
    _highlight_tween->bind_node(this);
    _highlight_tween->set_loops(0);
    auto set = [this](const float& a) { _highlight->set_modulate({1, 1, 1, a}); };
    _highlight_tween->method<float>(set, 1.0f, 0.45f, 0.4);
    _highlight_tween->method<float>(set, 0.45f, 1.0f, 0.4);
}

void CharacterVisuals::unhighlight() {
    _highlighted = false;
    // The pulse has to stop before the frame is hidden and the pointer released, so that the next
    // highlight starts afresh at full alpha.
    if (_highlight_tween) _highlight_tween->kill();
    _highlight_tween.reset();
    _highlight->set_visible(false);
}

}  // namespace game
