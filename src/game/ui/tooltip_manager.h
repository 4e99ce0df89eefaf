#pragma once
// Shows every tooltip of the game as a stack of areas: a tooltip opens after a
// short delay, fills its progress bar over the snap duration, slides into place
// and then becomes solid, so that the pointer can travel into it and hover its
// links, which open child tooltips above it. Each frame the pointer's visit,
// with a keep-open triangle towards each area, cuts the stack above the highest
// area still visited. The rules live here; a presenter (views/) draws the panels.
//
// Opening a tooltip from a screen: views/tooltip_attach.h has one call,
// `attach_tooltip(control, manager, make_content)`, that opens the content when
// the pointer (or the controller's focus, which moves the pointer) enters the
// control and closes it when the control leaves the screen. Without views:
//     manager.add_new_tooltip({this, [this] { return my_rect(); }}, std::make_unique<SimpleTooltip>(...));
// Hero sprites, shop items, relic icons and stack icons use add_new_tooltip;
// children inside other tooltips use add_tooltip; a flash while a hero acts
// uses add_unstacked_tooltip.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "game/data/character_data.h"
#include "game/ui/rich_text_icon.h"
#include "game/ui/screen_rect.h"
#include "game/ui/tooltip_content.h"
#include "game/ui/tooltip_markup.h"

namespace game {

class EffectActionEnvironment;
class GameManager;
class StatsPerRound;

// One shown panel, made by the presenter.
class TooltipPanel {
public:
    virtual ~TooltipPanel() = default;
    // The panel container's size.
    virtual engine::Vector2 size() const = 0;
    virtual ScreenRect screen_rect() const = 0;
    virtual void set_position(engine::Vector2 position) = 0;
    virtual void set_visible(bool visible) = 0;
    // The progress bar: its value 0 to 1, or hidden.
    virtual void set_progress(double value, bool visible) = 0;
    // The shortcut's key glyph at the bottom-right corner (asset path).
    virtual void show_hotkey(const std::string& glyph) { (void)glyph; }
    // The controller's enable-cursor hint; hidden again by hide_enable_cursor_hint.
    virtual void show_enable_cursor_hint() {}
    virtual void hide_enable_cursor_hint() {}
    // From now on the pointer goes through it (and its links) to what lies under it.
    virtual void let_pointer_through() {}
    // Takes it off the screen (at the end of the frame) and frees its content.
    virtual void close() = 0;
};

class TooltipPresenter {
public:
    virtual ~TooltipPresenter() = default;
    // A hidden panel on the tooltip layer framing the content (which may be none).
    virtual std::unique_ptr<TooltipPanel> open_panel(std::unique_ptr<TooltipContent> content, int draw_order) = 0;
    virtual engine::Vector2 screen_size() const = 0;
};

// What a tooltip belongs to.
struct TooltipSource {
    using RectFunc = std::function<ScreenRect()>;

    const void* id = nullptr;  // one area per id
    RectFunc rect;             // asked anew whenever needed, so moving sources are followed
    // For links inside a text: true while the pointer is on the link.
    std::function<bool()> is_hovered_link;
    // A shop button that keeps its tooltip while a hero is dragged.
    bool focusable_when_dragged = false;
    // The key glyph of a button's keyboard shortcut (asset path), shown with the mouse.
    std::string hotkey_glyph;
    // A control in a column of controls (a menu's buttons): its tooltip rests beside it rather than
    // over the control above, where the pointer would travel into it.
    bool beside = false;
    // A hero's sprite on a grid of the shop or the battle (the tutorials ask).
    bool hero_on_grid = false;
};

class TooltipManager {
public:
    static constexpr double TOOLTIP_DELAY_TIME = 0.1;
    static constexpr float PLACEMENT_GAP = 20;
    static constexpr double SLIDE_TIME = 0.2;
    static constexpr float ANCHOR_NUDGE = 5;
    static constexpr int DEFAULT_DRAW_ORDER = 100;
    static constexpr double DEFAULT_SNAP_DURATION = 0.5;
    // Above the overlays of every screen (OverlayLayer::LAYER), below the fade of scene changes.
    static constexpr int DRAWING_LAYER = 600;
    static constexpr float MAX_TOOLTIP_SIZE = TooltipMarkup::MAX_TOOLTIP_SIZE;

    struct Options {
        // Every displayed text goes through it; none leaves texts as they are.
        TooltipMarkup::Translate translate;
        // The form of a counted text for a number (singular, plural, n); English forms without.
        std::function<std::string(std::string_view, std::string_view, uint64_t)> translate_plural;
        // The settings' snap duration; none: DEFAULT_SNAP_DURATION.
        std::function<double()> snap_duration;
        // Whether the mouse rather than a controller is the active input; none: the mouse.
        std::function<bool()> mouse_is_active;
        // Whether a drag is running; none: never.
        std::function<bool()> drag_running;
        // Pressing the right shoulder on a panel with the hint frees the cursor from the focus.
        std::function<void()> enable_cursor;
        // A hero definition tooltip with the hint closed: the focus takes the cursor again.
        std::function<void()> clear_enable_cursor;
        bool mobile = false;
        // What the contents read; any may be null in tests.
        const GameManager* game = nullptr;
        const StatsPerRound* stats = nullptr;
        const EffectActionEnvironment* actions = nullptr;
        const TooltipMeasure* measure = nullptr;
    };

    TooltipManager() : TooltipManager(Options()) {}
    explicit TooltipManager(Options options);
    TooltipManager(const TooltipManager&) = delete;
    TooltipManager& operator=(const TooltipManager&) = delete;
    ~TooltipManager();

    // The link targets, indexed by lower-cased title (the later of two equal titles wins).
    void set_link_targets(const std::vector<std::shared_ptr<const TooltipLinkTarget>>& targets);
    const TooltipMarkup::TitleTable& title_to_tooltip() const { return _titles; }
    const TooltipLinkTarget* find_link_target(std::string_view title) const;
    void set_presenter(TooltipPresenter* presenter) { _presenter = presenter; }
    void set_measure(const TooltipMeasure* measure) { _options.measure = measure; }
    const Options& options() const { return _options; }

    // The one translation every tooltip text goes through.
    std::string translate(std::string_view text) const;
    std::string translate_plural(std::string_view singular, std::string_view plural, uint64_t n) const;
    // Mark-up to runs, appended to `into`.
    TooltipText parse_tooltip(std::string_view markup, TooltipText into = {}, float start_width = 0,
                              const TooltipValues& values = {}) const;
    TooltipMarkup::Environment markup_environment() const;

    // ---- the stack ----
    // Opens the content above the highest area under the pointer; refused (and the content
    // dropped) during a drag, unless the source allows it, and when the source has an area.
    void add_tooltip(TooltipSource source, std::unique_ptr<TooltipContent> content,
                     int draw_order = DEFAULT_DRAW_ORDER);
    // Not nested: closes every tooltip first, unless the source already has one.
    void add_new_tooltip(TooltipSource source, std::unique_ptr<TooltipContent> content);
    void add_tooltip_text(TooltipSource source, std::string_view markup, const TooltipValues& values = {});
    // A panel outside the stack, shown at once and never solid (the pointer goes through it); the
    // caller owns and closes it. While it would overlap a panel of the stack (what the player points at) it gives way:
    // it is hidden until that panel goes, so that one tooltip is read at a time there, as when the pointer moves from a
    // hero to its stack.
    std::unique_ptr<TooltipPanel> add_unstacked_tooltip(const TooltipSource::RectFunc& rect,
                                                        std::unique_ptr<TooltipContent> content);
    // Hides every panel outside the stack until its owner closes it (an overlay covers them).
    void hide_unstacked_tooltips();
    size_t unstacked_count() const { return _unstacked.size(); }
    void remove_all_tooltips() { _cut_above(-1); }
    bool has_tooltip_from_source(const void* source) const;
    // Whether the source's tooltip on the stack belongs to a hero on a grid.
    bool is_hero_on_grid(const void* source) const;
    // Makes the top tooltip solid; runs at the end of its slide.
    void solidify_tooltip();
    // The source left the screen: its first area and every area above it go.
    void source_exited(const void* source);

    // ---- links inside texts ----
    // The pointer entered a link (or it was clicked): opens what it points to.
    void meta_hover_started(const std::shared_ptr<RichTextIcon>& link);
    void meta_hover_ended(RichTextIcon& link) { link.hovered = false; }
    // The content a link opens: the odds for "Rarity", a simple tooltip for other targets, the
    // hero definition tooltip for a hero, the rarity's name for a gem.
    std::unique_ptr<TooltipContent> make_link_content(const RichTextIcon& link) const;

    // ---- input and time ----
    void set_cursor_position(engine::Vector2 position) { _cursor = position; }
    engine::Vector2 cursor_position() const { return _cursor; }
    // Runs every frame, also while the game is paused.
    void process(double delta, engine::Vector2 cursor);
    // A drag or a scene change started.
    void drag_started() { remove_all_tooltips(); }
    // The screen that holds drags says whether one runs; none: never.
    void set_drag_running(std::function<bool()> running) { _options.drag_running = std::move(running); }
    void scene_change_started() { remove_all_tooltips(); }
    // Mobile builds: a touch outside the top area closes every tooltip.
    void touch_pressed(engine::Vector2 position);
    // The controller's right shoulder on the top panel: frees the cursor while its hint shows.
    void enable_cursor_pressed();

    // Sent when the top tooltip's timer runs out: its source and the stack's size.
    engine::Signal<const void*, int> tooltip_solidified;

    // ---- state, for the views and tests ----
    size_t stack_size() const { return _stack.size(); }
    const void* source_at(size_t index) const { return _stack[index].source.id; }
    TooltipPanel* panel_at(size_t index) const { return _stack[index].panel.get(); }
    engine::Vector2 solid_position_at(size_t index) const { return _stack[index].tooltip_solid_position; }
    int highest_tooltip_visited() const { return _highest_tooltip_visited; }
    double tooltip_timer() const { return _tooltip_timer; }
    engine::Vector2 anchor_point() const { return _mouse_pos_at_solidification; }
    // Where a panel of `size` rests beside a source, and the offset it starts from.
    struct Placement {
        engine::Vector2 position;
        engine::Vector2 start_offset;
    };
    static Placement place(ScreenRect source, engine::Vector2 size, engine::Vector2 screen, bool beside = false);
    static engine::Vector2 place_unstacked(ScreenRect source, engine::Vector2 size, engine::Vector2 screen);
    // Whether a point lies inside a polygon (edges count as inside).
    static bool polygon_has_point(const std::vector<engine::Vector2>& polygon, engine::Vector2 point);

private:
    class UnstackedPanel;
    struct Area {
        TooltipSource source;
        std::unique_ptr<TooltipPanel> panel;
        engine::Vector2 tooltip_solid_position;
        bool show_enable_cursor_label = false;
        bool enable_cursor_hint_shown = false;
        // The slide into place: running, its start and the time it has run.
        bool sliding = false;
        engine::Vector2 slide_from;
        double slide_time = 0;
    };

    double _snap_duration() const;
    bool _mouse_is_active() const;
    ScreenRect _rect_of(const Area& area) const;
    void _cut_above(int index);
    void _remove_from(size_t index);
    void _advance_slides(double delta);
    void _process_stack(double delta, engine::Vector2 cursor);
    // Panels outside the stack hide where they would overlap one of the stack.
    void _give_way_to_stack();
    bool _overlaps_stack(const ScreenRect& rect) const;

    Options _options;
    TooltipPresenter* _presenter = nullptr;
    TooltipMarkup::TitleTable _titles;
    std::vector<Area> _stack;
    // The panels outside the stack that their owners still hold.
    std::vector<UnstackedPanel*> _unstacked;
    double _tooltip_timer = 0;
    int _highest_tooltip_visited = -1;
    engine::Vector2 _mouse_pos_at_solidification;
    engine::Vector2 _cursor;
};

}  // namespace game
