#pragma once
// The base of the interface controls: a rectangle (position and size in the
// parent's coordinates) with a minimum size, a scale and rotation around a
// pivot, anchors that follow the parent's size, size flags for containers,
// pointer filtering, hover and keyboard or controller focus.
//
// Layout is immediate: resizing a control lays out its children at once, and
// a child whose minimum size changes asks its parent to lay out again.
//
// Minimum sizes are measured once and kept while the control is in a tree,
// until something they read changes: the control's own state (which calls
// minimum_size_changed() or invalidate_minimum_size()), its theme, or its
// children (added, removed, moved, shown, hidden, freed, or re-measured
// themselves). Dropping a kept size drops it all the way up.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "engine/media/canvas_item.h"
#include "engine/media/input_event.h"
#include "engine/media/ui/text_layout.h"
#include "engine/media/ui/theme.h"

namespace engine {

class Gui;

class Control : public CanvasItem {
public:
    enum class MouseFilter { STOP, PASS, IGNORE };
    enum class FocusMode { NONE, CLICK, ALL };
    enum class Side { LEFT, TOP, RIGHT, BOTTOM };
    // Size flags: how a container places a child in the room it gives it.
    static constexpr int SIZE_SHRINK_BEGIN = 0;
    static constexpr int SIZE_FILL = 1;
    static constexpr int SIZE_EXPAND = 2;
    static constexpr int SIZE_SHRINK_CENTER = 4;
    static constexpr int SIZE_SHRINK_END = 8;
    static constexpr int SIZE_EXPAND_FILL = SIZE_EXPAND | SIZE_FILL;

    explicit Control(std::string name = {});
    ~Control() override;

    // --- rectangle ------------------------------------------------------------
    Vector2 position() const { return _position; }
    void set_position(Vector2 position) { _position = position; }
    Vector2 size() const { return _size; }
    // Never below the minimum size; lays out the children.
    void set_size(Vector2 size);
    void set_rect(Vector2 position, Vector2 size);
    TextRect rect() const { return {_position, _size}; }
    // The bounds of the control on screen (after every transform above it).
    TextRect screen_rect() const;
    Vector2 screen_center() const;

    Vector2 scale() const { return _scale; }
    void set_scale(Vector2 scale) { _scale = scale; }
    float rotation() const { return _rotation; }
    void set_rotation(float radians) { _rotation = radians; }
    // Point (local) that scale and rotation turn around.
    Vector2 pivot() const { return _pivot; }
    void set_pivot(Vector2 pivot) { _pivot = pivot; }
    void center_pivot() { _pivot = _size / 2; }
    Transform2D local_transform() const override;

    // --- minimum size ---------------------------------------------------------
    Vector2 custom_minimum_size() const { return _custom_minimum_size; }
    void set_custom_minimum_size(Vector2 size);
    // The larger of the custom minimum and what the content needs.
    Vector2 minimum_size() const;
    // Tells the parent (and self) that the content's needs changed.
    void minimum_size_changed();

    // --- anchors ---------------------------------------------------------------
    // Edges as fractions of the parent control's size plus pixel offsets,
    // applied whenever the parent is resized (outside containers).
    void set_anchors(float left, float top, float right, float bottom);
    void set_offsets(float left, float top, float right, float bottom);
    // Fills the parent, less a margin.
    void set_full_rect(float margin = 0);
    // Centred in the parent at its current size.
    void set_centered();
    bool uses_anchors() const { return _anchored; }

    // --- container hints ---------------------------------------------------------
    int h_size_flags() const { return _h_flags; }
    int v_size_flags() const { return _v_flags; }
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    float stretch_ratio() const { return _stretch_ratio; }
    void set_stretch_ratio(float ratio);

    // --- pointer -------------------------------------------------------------
    MouseFilter mouse_filter() const { return _mouse_filter; }
    void set_mouse_filter(MouseFilter filter) { _mouse_filter = filter; }
    bool is_hovered() const { return _hovered; }
    // Contents outside the rectangle are cut off (and take no pointer events).
    void set_clip_contents(bool clip) { _clip_contents = clip; }
    std::optional<RectI> clip_children_rect() const override;
    bool has_point(Vector2 local) const;

    // --- focus ---------------------------------------------------------------
    FocusMode focus_mode() const { return _focus_mode; }
    void set_focus_mode(FocusMode mode) { _focus_mode = mode; }
    // Whether the controller's navigation may land here now.
    virtual bool can_take_focus() const;
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // A fixed neighbour for navigation, overriding the nearest one.
    void set_focus_neighbor(Side side, Control* control);
    Control* focus_neighbor(Side side) const { return _neighbors[static_cast<size_t>(side)].get(); }

    // --- theme ---------------------------------------------------------------
    // Re-measures every control below that uses it.
    void set_theme(std::shared_ptr<const Theme> theme);
    // The theme was changed in place: every control below `root` that uses it re-measures.
    static void theme_edited(Node& root, const Theme& theme);
    // The theme of the nearest control up the tree with one; a default theme otherwise.
    const Theme& theme() const;
    // The same theme as set on that control; null when no control up the tree has one.
    std::shared_ptr<const Theme> inherited_theme() const;
    // The interface state of the tree (focus, hover); null outside a tree without a Gui.
    Gui* gui() const;
    // The parent if it is a control.
    Control* parent_control() const;

    Signal<> resized;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;

protected:
    friend class Gui;

    // What the content needs (text, borders, children); custom minimum aside.
    virtual Vector2 content_minimum_size() const { return {}; }
    // Whether content_minimum_size() reads the control's own size (text wrapped to the width):
    // it is measured again after every resize.
    virtual bool minimum_size_follows_size() const { return false; }
    // Whether the measure may be kept at all; a control that reads state nothing announces says no,
    // and so does everything above it.
    virtual bool caches_minimum_size() const { return true; }
    // Drops the kept minimum here and above without laying anything out (state that only the
    // next layout should see).
    void invalidate_minimum_size();
    // Places the children after a resize; by default by their anchors.
    virtual void layout_children();
    // A child's minimum size or visibility changed (containers lay out again).
    virtual void child_minimum_size_changed() {}
    // An event for this control: pointer events inside it (local coordinates),
    // keys, text and controller buttons while it has the focus. True when used.
    virtual bool gui_input(const InputEvent& event, Vector2 local) {
        (void)event;
        (void)local;
        return false;
    }
    // A key offered to every visible control that no focused control used (shortcuts).
    virtual bool gui_shortcut(const KeyEvent& key) {
        (void)key;
        return false;
    }
    virtual void draw(DrawContext& context) { (void)context; }
    // The theme in use may have changed (set above, or the control moved): drop what was measured with it.
    virtual void on_theme_changed() {}
    virtual void hover_changed() {}
    virtual void focus_changed() {}
    // The pointer left the control while a button was held (buttons release here).
    virtual void pointer_lost() {}

    void on_draw(DrawContext& context) final;
    void on_input(RoutedEvent& event) override;
    void on_enter_tree() override;
    void on_exit_tree() override;
    void on_children_changed() override;

    // Places a child in a slot by its size flags (for containers).
    void fit_child_in_rect(Control& child, Vector2 position, Vector2 size);
    // Draws the theme's focus frame when focused.
    void draw_focus(DrawContext& context) const;
    // The font of the theme at a size (theme size when 0).
    const Font& theme_font(bool bold = false, int size = 0) const;
    // The font of a number or a title: the theme's pixel font when it draws every character
    // of the text, else the bold font (whose fallback faces draw every script).
    const Font& display_font(std::u32string_view text, int size = 0) const;

private:
    void set_hovered(bool hovered);
    void apply_anchors();
    void theme_changed();
    // The control whose theme this one uses, kept while in a tree: set on entering and when a
    // theme above is set.
    void _find_theme_owner();
    void _find_theme_owners(Node& node);

    Vector2 _position;
    Vector2 _size;
    Vector2 _scale{1, 1};
    float _rotation = 0;
    Vector2 _pivot;
    Vector2 _custom_minimum_size;
    bool _anchored = false;
    std::array<float, 4> _anchors{};
    std::array<float, 4> _offsets{};
    int _h_flags = SIZE_FILL;
    int _v_flags = SIZE_FILL;
    float _stretch_ratio = 1;
    MouseFilter _mouse_filter = MouseFilter::STOP;
    FocusMode _focus_mode = FocusMode::NONE;
    bool _hovered = false;
    bool _clip_contents = false;
    bool _in_layout = false;
    std::array<Handle<Control>, 4> _neighbors;
    std::shared_ptr<const Theme> _theme;
    const Control* _theme_owner = nullptr;
    Connection _visibility;
    mutable std::optional<Vector2> _minimum;
};

}  // namespace engine
