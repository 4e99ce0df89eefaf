/*
 * Keeps a control's rectangle, minimum size, anchors, theme, focus and hover in step with the
 * controls around it. A change of need travels up through minimum_size_changed(), which drops kept
 * measures and tells the parent before the control grows itself; placement travels down, as
 * set_size() runs layout_children() and that places children through set_rect(). Entering the tree
 * finds the theme's owner before anything is measured, because measuring may read fonts through
 * it. Pointer events are tested in local coordinates and go to gui_input(), while hover, focus and
 * pointer capture are shared through the tree's Gui.
 */
#include "engine/media/ui/control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/scene_tree.h"
#include "engine/media/draw_context.h"
#include "engine/media/routed_event.h"
#include "engine/media/ui/font.h"
#include "engine/media/ui/gui.h"

namespace engine {

namespace {
// Set while measuring when something below could not keep its measure, so neither may those above.
thread_local bool measure_not_kept = false;
}  // namespace

Control::Control(std::string name) : CanvasItem(std::move(name)) {
    // The parent hears of showing and hiding alike, while the Gui hears only when this control is
    // out of sight, whether by its own flag or one above it.
    _visibility = visibility_changed.connect([this] {
        if (Control* parent = parent_control()) parent->child_minimum_size_changed();
        if (!is_visible_in_tree()) {
            if (Gui* g = gui()) g->control_hidden(*this);
        }
    });
}

Control::~Control() = default;

void Control::set_size(Vector2 size) {
    Vector2 minimum = minimum_size();
    // A request below the minimum is raised axis by axis: asking for 50 by 30 with a minimum of 80
    // by 20 gives 80 by 30.
    size = {std::max(size.x, minimum.x), std::max(size.y, minimum.y)};
    bool changed = !size.is_equal_approx(_size);
    _size = size;
    if (changed && minimum_size_follows_size()) invalidate_minimum_size();
    // Laying out the children can lead back here, for instance through minimum_size_changed(). The
    // size stored above then stands, but the nested call neither starts a second layout nor emits
    // resized.
    if (_in_layout) return;
    _in_layout = true;
    layout_children();
    _in_layout = false;
    if (changed) resized.emit();
}

void Control::set_rect(Vector2 position, Vector2 size) {
    _position = position;
    set_size(size);
}

Transform2D Control::local_transform() const {
    // Read from the right: the pivot moves to the origin, scale and rotation apply there, then the
    // result moves to the position plus the pivot. At position (100, 50) with pivot (10, 10) and
    // scale 2, local (10, 10) lands on (110, 60) and local (0, 0) on (90, 40).
    return Transform2D::translation(_position + _pivot) * Transform2D::from({}, _rotation, _scale) *
           Transform2D::translation(-_pivot);
}

TextRect Control::screen_rect() const {
    Transform2D t = screen_transform();
    Vector2 corners[4] = {t.xform({0, 0}), t.xform({_size.x, 0}), t.xform(_size), t.xform({0, _size.y})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

Vector2 Control::screen_center() const {
    TextRect r = screen_rect();
    return r.position + r.size / 2;
}

void Control::set_custom_minimum_size(Vector2 size) {
    _custom_minimum_size = size;
    minimum_size_changed();
}

Vector2 Control::minimum_size() const {
    if (_minimum && is_inside_tree()) return *_minimum;
    // The flag starts clear for this subtree and is merged back below. If one child cannot be kept
    // and its sibling can, the sibling still keeps its own measure, yet the flag is set again on
    // return, so their parent measures anew each time.
    const bool outer = std::exchange(measure_not_kept, false);
    const Vector2 content = content_minimum_size();
    const Vector2 minimum{std::max(content.x, _custom_minimum_size.x), std::max(content.y, _custom_minimum_size.y)};
    // Outside a tree nothing announces a change of the inherited theme: measure at every ask there.
    const bool keep = !measure_not_kept && is_inside_tree() && caches_minimum_size();
    if (keep) _minimum = minimum;
    measure_not_kept = outer || !keep;
    return minimum;
}

void Control::invalidate_minimum_size() {
    _minimum.reset();
    // A control measures again only with those above it (they asked it for their own measure),
    // so the walk stops at the first one that will already.
    for (Control* c = parent_control(); c != nullptr && c->_minimum; c = c->parent_control()) c->_minimum.reset();
}

void Control::on_children_changed() {
    invalidate_minimum_size();
}

void Control::minimum_size_changed() {
    invalidate_minimum_size();
    // Those above hear of it first: a layout from above places this control, with what it
    // needs now, once. Growing here first would lay out what lies below again at every level.
    if (Control* parent = parent_control()) parent->child_minimum_size_changed();
    Vector2 minimum = minimum_size();
    // set_size() raises the current size to the minimum, so a control grows here and never
    // shrinks: 80 wide with a minimum of 100 becomes 100, while a minimum of 60 leaves it at 80.
    if (_size.x < minimum.x || _size.y < minimum.y) set_size(_size);
}

void Control::set_anchors(float left, float top, float right, float bottom) {
    _anchored = true;
    _anchors = {left, top, right, bottom};
    apply_anchors();
}

void Control::set_offsets(float left, float top, float right, float bottom) {
    _anchored = true;
    _offsets = {left, top, right, bottom};
    apply_anchors();
}

void Control::set_full_rect(float margin) {
    _anchors = {0, 0, 1, 1};
    set_offsets(margin, margin, -margin, -margin);
}

void Control::set_centered() {
    Vector2 half = _size / 2;
    // All edges hang on the parent's middle, with half the present size to each side: 80 by 20 in
    // a parent of 200 by 100 lands at (60, 40).
    _anchors = {0.5f, 0.5f, 0.5f, 0.5f};
    set_offsets(-half.x, -half.y, half.x, half.y);
}

void Control::apply_anchors() {
    if (!_anchored) return;
    Control* parent = parent_control();
    Vector2 room = parent ? parent->size() : Vector2{};
    float left = room.x * _anchors[0] + _offsets[0];
    float top = room.y * _anchors[1] + _offsets[1];
    float right = room.x * _anchors[2] + _offsets[2];
    float bottom = room.y * _anchors[3] + _offsets[3];
    set_rect({left, top}, {right - left, bottom - top});
}

void Control::layout_children() {
    for (size_t i = 0; i < child_count(); ++i) {
        if (auto* child = dynamic_cast<Control*>(this->child(i))) child->apply_anchors();
    }
}

void Control::set_h_size_flags(int flags) {
    _h_flags = flags;
    if (Control* parent = parent_control()) parent->child_minimum_size_changed();
}

void Control::set_v_size_flags(int flags) {
    _v_flags = flags;
    if (Control* parent = parent_control()) parent->child_minimum_size_changed();
}

void Control::set_stretch_ratio(float ratio) {
    _stretch_ratio = ratio;
    if (Control* parent = parent_control()) parent->child_minimum_size_changed();
}

std::optional<RectI> Control::clip_children_rect() const {
    if (!_clip_contents) return std::nullopt;
    // Rounded up so that a partly covered last pixel stays: 100.5 wide clips at 101.
    return RectI{0, 0, static_cast<int>(std::ceil(_size.x)), static_cast<int>(std::ceil(_size.y))};
}

bool Control::has_point(Vector2 local) const {
    // The right and bottom edges lie outside, so a point where two controls touch belongs to one
    // of them: at 100 wide, x = 0 is inside and x = 100 is not.
    return local.x >= 0 && local.y >= 0 && local.x < _size.x && local.y < _size.y;
}

bool Control::can_take_focus() const {
    return _focus_mode == FocusMode::ALL && is_visible_in_tree();
}

void Control::grab_focus() {
    if (Gui* g = gui()) g->set_focus(this);
}

void Control::release_focus() {
    if (Gui* g = gui(); g && g->focused() == this) g->set_focus(nullptr);
}

bool Control::has_focus() const {
    Gui* g = gui();
    return g && g->focused() == this;
}

void Control::set_focus_neighbor(Side side, Control* control) {
    _neighbors[static_cast<size_t>(side)] = Handle<Control>(control);
}

void Control::set_theme(std::shared_ptr<const Theme> theme) {
    _theme = std::move(theme);
    // Owners come first: inside a tree theme() goes through them, and the measuring that follows
    // would otherwise use the former theme.
    if (is_inside_tree()) _find_theme_owners(*this);
    theme_changed();
}

void Control::theme_edited(Node& root, const Theme& theme) {
    // Themes are matched by address, not by content. The walk goes on past a match, because a
    // control further down may hold the same theme itself, and theme_changed() stops at controls
    // with their own.
    if (auto* control = dynamic_cast<Control*>(&root); control && control->_theme.get() == &theme) {
        control->theme_changed();
    }
    for (size_t i = 0; i < root.child_count(); ++i) theme_edited(*root.child(i), theme);
}

void Control::_find_theme_owners(Node& node) {
    if (auto* control = dynamic_cast<Control*>(&node)) {
        if (control != this && control->_theme) return;  // its own theme rules below it
        control->_find_theme_owner();
    }
    for (size_t i = 0; i < node.child_count(); ++i) _find_theme_owners(*node.child(i));
}

void Control::_find_theme_owner() {
    _theme_owner = nullptr;
    for (const Node* node = this; node; node = node->parent()) {
        const auto* control = dynamic_cast<const Control*>(node);
        if (!control) continue;
        // The nearest control above has found its own already: entering goes parent first.
        if (control != this && control->is_inside_tree()) {
            _theme_owner = control->_theme ? control : control->_theme_owner;
            return;
        }
        if (control->_theme) {
            _theme_owner = control;
            return;
        }
    }
}

void Control::theme_changed() {
    // Deepest first, so each container measures children that already know their fonts.
    for (size_t i = 0; i < child_count(); ++i) {
        if (auto* control = dynamic_cast<Control*>(child(i)); control && !control->_theme) control->theme_changed();
    }
    // Hooks can drop what they measured with the old theme before the new minimum is asked for.
    on_theme_changed();
    minimum_size_changed();
}

const Theme& Control::theme() const {
    if (is_inside_tree()) {
        if (_theme_owner) return *_theme_owner->_theme;
    } else if (const std::shared_ptr<const Theme> found = inherited_theme()) {
        // The local pointer ends with this return, so the reference lasts only while the theme is
        // held elsewhere, as by the control it was found on.
        return *found;
    }
    static const Theme fallback;  // immutable defaults, no fonts
    return fallback;
}

std::shared_ptr<const Theme> Control::inherited_theme() const {
    // Asked at every measure and layout: inside a tree the owner is known, the walk is for outside.
    if (is_inside_tree()) return _theme_owner ? _theme_owner->_theme : nullptr;
    for (const Node* node = this; node; node = node->parent()) {
        const auto* control = dynamic_cast<const Control*>(node);
        if (control && control->_theme) return control->_theme;
    }
    return nullptr;
}

Gui* Control::gui() const {
    if (!tree()) return nullptr;
    const auto& nodes = tree()->nodes_in_group(Gui::GROUP);
    return nodes.empty() ? nullptr : static_cast<Gui*>(nodes.front());
}

Control* Control::parent_control() const {
    return dynamic_cast<Control*>(parent());
}

void Control::on_draw(DrawContext& context) {
    draw(context);
}

void Control::on_input(RoutedEvent& event) {
    auto local = event.local_position();
    if (!local) {
        // Keys reach a control through the focus (Gui); shortcuts see every key.
        if (const auto* key = std::get_if<KeyEvent>(&event.event)) {
            if (gui_shortcut(*key)) event.set_handled();
        }
        return;
    }
    // Tested after the key branch, so a control that ignores the pointer is still offered
    // shortcuts.
    if (_mouse_filter == MouseFilter::IGNORE) return;
    Gui* g = gui();
    bool inside = has_point(*local);
    if (std::holds_alternative<MouseMotionEvent>(event.event)) {
        if (!inside) {
            // Hover is given up only if the Gui still names this control, so a motion event
            // outside it does not clear what another control has claimed.
            if (_hovered && (!g || g->hovered() == this)) {
                if (g)
                    g->set_hovered(nullptr);
                else
                    set_hovered(false);
            }
            return;
        }
        if (g)
            g->claim_hover(this);
        else
            set_hovered(true);
    }
    if (!inside) return;
    if (const auto* button = std::get_if<MouseButtonEvent>(&event.event)) {
        if (button->pressed && _focus_mode != FocusMode::NONE) grab_focus();
    }
    bool used = gui_input(event.event, *local);
    if (used) {
        if (const auto* button = std::get_if<MouseButtonEvent>(&event.event); button && button->pressed && g) {
            g->capture_pointer(this);
        }
    }
    // The wheel passes on through controls that do not scroll (a list of buttons in a scroll area).
    bool wheel = std::holds_alternative<MouseWheelEvent>(event.event);
    // An unused press ends at a STOP control and is left unhandled by a PASS one; a used event
    // ends here under either.
    if (used || (_mouse_filter == MouseFilter::STOP && !wheel)) event.set_handled();
}

void Control::on_enter_tree() {
    _find_theme_owner();
    // The theme (and so the fonts) may only now be known: grow to the content and tell the parent.
    on_theme_changed();
    minimum_size_changed();
    // Anchors wait for a parent control, since against no room a full rect would collapse to its
    // minimum size.
    if (parent_control()) apply_anchors();
}

void Control::on_exit_tree() {
    if (Gui* g = gui()) g->control_hidden(*this);
    if (Control* parent = parent_control()) {
        // Still among the parent's children now: lay out once it is gone.
        Handle<Control> handle(parent);
        // A handle, because the parent may itself be freed before the deferred call runs.
        parent->call_deferred([handle] {
            if (Control* p = handle.get()) p->child_minimum_size_changed();
        });
    }
}

void Control::set_hovered(bool hovered) {
    if (_hovered == hovered) return;
    _hovered = hovered;
    hover_changed();
    if (hovered)
        mouse_entered.emit();
    else {
        pointer_lost();
        mouse_exited.emit();
    }
}

void Control::fit_child_in_rect(Control& child, Vector2 position, Vector2 size) {
    Vector2 minimum = child.minimum_size();
    Vector2 result_pos = position, result_size = size;
    auto place = [](int flags, float pos, float room, float min, float& out_pos, float& out_size) {
        // SIZE_FILL wins over the shrink flags, and SIZE_EXPAND has no effect here. In a slot at
        // 10 with room 100, a minimum of 40 is put at 10 by default, at 40 when centred and at 70
        // at the end; the floor drops the half pixel of an odd remainder.
        if (flags & SIZE_FILL) {
            out_pos = pos;
            out_size = room;
            return;
        }
        out_size = min;
        if (flags & SIZE_SHRINK_CENTER)
            out_pos = pos + std::floor((room - min) / 2);
        else if (flags & SIZE_SHRINK_END)
            out_pos = pos + room - min;
        else
            out_pos = pos;
    };
    place(child.h_size_flags(), position.x, size.x, minimum.x, result_pos.x, result_size.x);
    place(child.v_size_flags(), position.y, size.y, minimum.y, result_pos.y, result_size.y);
    child.set_rect(result_pos, result_size);
}

void Control::draw_focus(DrawContext& context) const {
    if (has_focus() && gui()->show_focus_frame()) theme().focus.draw(context, {}, _size);
}

const Font& Control::display_font(std::u32string_view text, int size) const {
    const Theme& t = theme();
    ENGINE_ASSERT(t.fonts != nullptr, "the theme has no fonts");
    const int asked = size > 0 ? size : t.font_size;
    if (const Font* pixel = t.fonts->display(std::max(1, static_cast<int>(std::lround(asked * t.font_scale))))) {
        const bool drawn =
            std::all_of(text.begin(), text.end(), [pixel](char32_t c) { return c == U'\n' || pixel->has_glyph(c); });
        if (drawn) return *pixel;
    }
    // The unscaled size is passed on because theme_font() scales by itself; at size 16 and scale
    // 1.5, handing over 24 would give 36.
    return theme_font(true, size);
}

const Font& Control::theme_font(bool bold, int size) const {
    const Theme& t = theme();
    ENGINE_ASSERT(t.fonts != nullptr, "the theme has no fonts");
    const int asked = size > 0 ? size : t.font_size;
    return t.fonts->get(bold, std::max(1, static_cast<int>(std::lround(asked * t.font_scale))));
}

}  // namespace engine
