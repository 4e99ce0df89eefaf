/*
 * Runs a stack of hover areas: a source opens a panel, the settled panel becomes an area of its
 * own, and links inside it can open further panels above. add_tooltip pushes a hidden panel and
 * restarts the one shared timer. process then shows the panel, slides it into place, solidifies it
 * and cuts what the pointer has left. Panels outside the stack are tracked by address and hide
 * while they overlap a stacked one. The manager also supplies the lookups with which tooltip texts
 * are parsed.
 */
#include "game/ui/tooltip_manager.h"

#include <algorithm>
#include <cmath>

#include "game/data/relics/relics.h"
#include "game/resolver/event_resolver.h"
#include "game/run/game_manager.h"
#include "game/ui/character_data_tooltip.h"
#include "game/ui/rarity_tooltip.h"
#include "game/ui/simple_tooltip.h"

namespace game {

// A panel outside the stack: its owner shows, hides and closes it; the manager hides it
// besides while it gives way to a panel of the stack.
class TooltipManager::UnstackedPanel : public TooltipPanel {
public:
    // The manager keeps the wrapper's bare address, so the wrapper has to take itself off the list
    // when it closes or is destroyed.
    UnstackedPanel(TooltipManager& manager, std::unique_ptr<TooltipPanel> panel)
        : _manager(&manager), _panel(std::move(panel)) {
        _manager->_unstacked.push_back(this);
    }
    ~UnstackedPanel() override { _forget(); }

    engine::Vector2 size() const override { return _panel ? _panel->size() : engine::Vector2(); }
    ScreenRect screen_rect() const override { return _panel ? _panel->screen_rect() : ScreenRect{}; }
    void set_position(engine::Vector2 position) override {
        if (_panel) _panel->set_position(position);
    }
    void set_visible(bool visible) override {
        // The owner's wish is recorded even while the panel gives way, so it takes effect once the
        // overlap ends.
        _wanted = visible;
        _apply();
    }
    void set_progress(double value, bool visible) override {
        if (_panel) _panel->set_progress(value, visible);
    }
    void let_pointer_through() override {
        if (_panel) _panel->let_pointer_through();
    }
    void close() override {
        // Leaving the list comes first, so the manager no longer reaches this panel while it
        // closes. A second close finds neither manager nor panel and does nothing.
        _forget();
        if (_panel) _panel->close();
        _panel.reset();
    }

    void give_way(bool giving_way) {
        // process reports the overlap on every call; this passes on changes only.
        if (giving_way == _giving_way) return;
        _giving_way = giving_way;
        _apply();
    }
    // The manager goes first: nothing is left to tell.
    void detach() { _manager = nullptr; }

private:
    void _apply() {
        if (_panel) _panel->set_visible(_wanted && !_giving_way);
    }
    void _forget() {
        if (!_manager) return;
        auto& list = _manager->_unstacked;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        _manager = nullptr;
    }

    // Null once the panel has left the list or the manager has gone.
    TooltipManager* _manager;
    std::unique_ptr<TooltipPanel> _panel;
    bool _wanted = false;
    bool _giving_way = false;
};

TooltipManager::TooltipManager(Options options) : _options(std::move(options)) {}

// Owners may keep unstacked panels longer than the manager lives. Detaching them stops their
// destructors from reaching into a list that no longer exists.
TooltipManager::~TooltipManager() {
    _stack.clear();
    for (UnstackedPanel* panel : _unstacked) panel->detach();
}

void TooltipManager::set_link_targets(const std::vector<std::shared_ptr<const TooltipLinkTarget>>& targets) {
    _titles = TooltipMarkup::make_title_table(targets);
}

// The table is searched by the lowered title, so case does not matter; an unknown title gives
// null. The table holds the target, so don't keep the pointer past the next set_link_targets.
const TooltipLinkTarget* TooltipManager::find_link_target(std::string_view title) const {
    auto it = _titles.find(TooltipMarkup::lower(title));
    return it == _titles.end() ? nullptr : it->second.get();
}

std::string TooltipManager::translate(std::string_view text) const {
    return _options.translate ? _options.translate(text) : std::string(text);
}

std::string TooltipManager::translate_plural(std::string_view singular, std::string_view plural, uint64_t n) const {
    if (_options.translate_plural) return _options.translate_plural(singular, plural, n);
    // The fallback follows the English rule: 1 takes the singular, 0 and the rest take the plural.
    return std::string(n == 1 ? singular : plural);
}

// Bundles the lookups the parser needs. The result points to this manager's title table and to the
// game, so it must not outlive either of them.
TooltipMarkup::Environment TooltipManager::markup_environment() const {
    TooltipMarkup::Environment env;
    env.translate = _options.translate;
    env.titles = &_titles;
    env.measure = _options.measure;
    const GameManager* game = _options.game;
    env.find_hero = [game](std::string_view type) -> const CharacterData* {
        if (!game) return nullptr;
        auto t = CharacterData::type_from_name(type);
        // An unknown name and the INVALID type both end as null, as does a lookup without a game.
        if (!t || *t == CharacterData::INVALID) return nullptr;
        for (const auto& data : game->content().all_characters()) {
            if (data && data->type == *t) return data.get();
        }
        return nullptr;
    };
    // Resolves a named value to text. The names tested here come before the relic table, so they
    // win over an equal key there, and an unknown name gives no value. Without a game or a running
    // state, fixed fallbacks are used, such as 10 for max_wins.
    env.game_value = [game](std::string_view name) -> std::optional<std::string> {
        if (name == "max_wins") return std::to_string(game ? game->MAX_WINS : 10);
        if (name == "additional_income") {
            const bool running = game && game->run().state();
            return std::to_string(GameManager::COINS_PER_ROUND +
                                  (running ? game->run().state()->additional_income : 1));
        }
        if (name == "funding_amount") return "10";
        if (name == "ranged_burn_amount") return std::to_string(EventResolver::RANGED_BURN_AMOUNT);
        if (name == "burn_reduction") return std::to_string(EventResolver::BURN_REDUCTION);
        for (const auto& [key, value] : Relics::STRING_FORMAT_REPLACEMENTS) {
            if (name == key) return std::to_string(value);
        }
        return std::nullopt;
    };
    return env;
}

TooltipText TooltipManager::parse_tooltip(std::string_view markup, TooltipText into, float start_width,
                                          const TooltipValues& values) const {
    return TooltipMarkup::parse(markup_environment(), markup, std::move(into), start_width, values);
}

double TooltipManager::_snap_duration() const {
    double d = _options.snap_duration ? _options.snap_duration() : DEFAULT_SNAP_DURATION;
    // Zero, negative, infinite and NaN durations all become 0, since a comparison with NaN is
    // false. Callers can then divide by any value above 0, and 0 means the panel appears complete
    // as soon as the delay ends.
    return d > 0 && std::isfinite(d) ? d : 0.0;
}

bool TooltipManager::_mouse_is_active() const {
    return _options.mouse_is_active ? _options.mouse_is_active() : true;
}

ScreenRect TooltipManager::_rect_of(const Area& area) const {
    return area.source.rect ? area.source.rect() : ScreenRect{};
}

bool TooltipManager::is_hero_on_grid(const void* source) const {
    for (const auto& area : _stack) {
        if (area.source.id == source) return area.source.hero_on_grid;
    }
    return false;
}

bool TooltipManager::has_tooltip_from_source(const void* source) const {
    return std::any_of(_stack.begin(), _stack.end(), [&](const Area& a) { return a.source.id == source; });
}

// Picks the first side with room for the panel plus the gap: right then left if beside is set,
// then above, below and right, with left as the last resort. The position touches the source, and
// start_offset is where the slide begins. For a source top of 300 and a panel height of 100, the
// panel rests at 200 and starts one gap higher.
TooltipManager::Placement TooltipManager::place(ScreenRect source, engine::Vector2 size, engine::Vector2 screen,
                                                bool beside) {
    // Clamps that tolerate a panel larger than the screen: it then rests at 0.
    auto clamp_x = [&](float x) { return std::clamp(x, 0.0f, std::max(0.0f, screen.x - size.x)); };
    // The panel is centred on the source and then pushed inside the screen. Horizontally, a 200
    // wide panel centred on 1900 of 1920 would start at 1800 and is moved to 1720.
    auto clamp_y = [&](float y) { return std::clamp(y, 0.0f, std::max(0.0f, screen.y - size.y)); };
    const float gap = PLACEMENT_GAP;
    if (beside) {
        if (source.right() + size.x <= screen.x - gap)
            return {{source.right(), clamp_y(source.center().y - size.y / 2)}, {gap, 0}};
        if (source.left() - size.x >= gap)
            return {{source.left() - size.x, clamp_y(source.center().y - size.y / 2)}, {-gap, 0}};
    }
    if (source.top() - size.y >= gap) {
        return {{clamp_x(source.center().x - size.x / 2), source.top() - size.y}, {0, -gap}};
    }
    if (source.bottom() + size.y <= screen.y - gap) {
        return {{clamp_x(source.center().x - size.x / 2), source.bottom()}, {0, gap}};
    }
    if (source.right() + size.x <= screen.x - gap) {
        return {{source.right(), clamp_y(source.center().y - size.y / 2)}, {gap, 0}};
    }
    return {{source.left() - size.x, clamp_y(source.center().y - size.y / 2)}, {-gap, 0}};
}

// Unstacked panels do not slide, so the gap is part of the final position. The panel goes above
// the source unless that would bring it to the screen's top edge: a source top of 50 and a height
// of 60 give -10, so it goes below.
engine::Vector2 TooltipManager::place_unstacked(ScreenRect source, engine::Vector2 size, engine::Vector2 screen) {
    const float max_x = std::max(0.0f, screen.x - size.x);
    const float max_y = std::max(0.0f, screen.y - size.y);
    float x = std::clamp(source.center().x - size.x / 2, 0.0f, max_x);
    float y = source.top() - size.y;
    float offset = -PLACEMENT_GAP;
    if (y - PLACEMENT_GAP <= 0) {
        y = source.bottom();
        offset = PLACEMENT_GAP;
    }
    y = std::clamp(y, 0.0f, max_y);
    y = std::clamp(y + offset, 0.0f, max_y);
    return {x, y};
}

bool TooltipManager::polygon_has_point(const std::vector<engine::Vector2>& polygon, engine::Vector2 p) {
    // Crossing test, with points on an edge counting as inside.
    const size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2 a = polygon[i];
        const engine::Vector2 b = polygon[j];
        // This cross product is zero when p lies on the line through a and b; the range tests that
        // follow limit the match to the edge itself.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-3f && p.x >= std::min(a.x, b.x) - 1e-3f && p.x <= std::max(a.x, b.x) + 1e-3f &&
            p.y >= std::min(a.y, b.y) - 1e-3f && p.y <= std::max(a.y, b.y) + 1e-3f) {
            return true;
        }
        // Each edge crossed by a ray to the right of p flips the result. The one-sided comparison
        // counts a shared corner once and skips horizontal edges, so the division never has a zero
        // divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Refuses a source that is already stacked, and during a drag one that is not focusable then.
// Otherwise it keeps the stack up to the topmost area under the pointer and puts the new area
// above that. The pointer position is the one from the last process call.
void TooltipManager::add_tooltip(TooltipSource source, std::unique_ptr<TooltipContent> content, int draw_order) {
    if (_options.drag_running && _options.drag_running() && !source.focusable_when_dragged) return;
    if (has_tooltip_from_source(source.id)) return;
    int highest = -1;
    for (int i = static_cast<int>(_stack.size()) - 1; i >= 0; --i) {
        if (_rect_of(_stack[static_cast<size_t>(i)]).has_point(_cursor)) {
            highest = i;
            break;
        }
    }
    _cut_above(highest);

    Area area;
    area.source = std::move(source);
    // Without content or a presenter the area is still pushed. It has no panel, but it holds its
    // source's place in the stack.
    if (content && _presenter) {
        area.show_enable_cursor_label = content->show_enable_cursor_label();
        area.panel = _presenter->open_panel(std::move(content), draw_order);
    }
    _stack.push_back(std::move(area));
    Area& top = _stack.back();
    if (!top.panel) return;
    // The timer covers the hidden delay and the snap together. With a delay of 0.2 and a snap of
    // 0.3 it starts at 0.5, and the panel appears when 0.3 is left.
    _tooltip_timer = _snap_duration() + TOOLTIP_DELAY_TIME;
    top.panel->set_visible(false);
    Placement placement = place(_rect_of(top), top.panel->size(), _presenter->screen_size(), top.source.beside);
    top.tooltip_solid_position = placement.position;
    // The panel starts off its resting place by the offset; the slide takes it from there to
    // tooltip_solid_position.
    top.panel->set_position(placement.position + placement.start_offset);
    if (_mouse_is_active() && !top.source.hotkey_glyph.empty()) top.panel->show_hotkey(top.source.hotkey_glyph);
}

void TooltipManager::add_new_tooltip(TooltipSource source, std::unique_ptr<TooltipContent> content) {
    // Tested before the stack is cleared, so repeating the call for a stacked source does not
    // close its tooltip.
    if (has_tooltip_from_source(source.id)) return;
    remove_all_tooltips();
    add_tooltip(std::move(source), std::move(content));
}

void TooltipManager::add_tooltip_text(TooltipSource source, std::string_view markup, const TooltipValues& values) {
    add_tooltip(std::move(source), std::make_unique<TextTooltip>(parse_tooltip(markup, {}, 0, values)));
}

// The caller owns the returned panel and decides its life; null means there was no content, no
// presenter or no opened panel.
std::unique_ptr<TooltipPanel> TooltipManager::add_unstacked_tooltip(const TooltipSource::RectFunc& rect,
                                                                    std::unique_ptr<TooltipContent> content) {
    if (!content || !_presenter) return nullptr;
    auto opened = _presenter->open_panel(std::move(content), DEFAULT_DRAW_ORDER);
    if (!opened) return nullptr;
    auto panel = std::make_unique<UnstackedPanel>(*this, std::move(opened));
    panel->let_pointer_through();
    panel->set_progress(0, false);
    panel->set_position(place_unstacked(rect ? rect() : ScreenRect{}, panel->size(), _presenter->screen_size()));
    // Settled before the panel is asked to show, so one that overlaps the stack is not shown first
    // and hidden afterwards.
    panel->give_way(_overlaps_stack(panel->screen_rect()));
    panel->set_visible(true);
    return panel;
}

void TooltipManager::hide_unstacked_tooltips() {
    // This withdraws the owner's wish, so the panels stay hidden until set_visible(true) is called
    // on them, whatever the stack does.
    for (UnstackedPanel* panel : _unstacked) panel->set_visible(false);
}

bool TooltipManager::_overlaps_stack(const ScreenRect& rect) const {
    // Areas without a panel are skipped, but a panel still in its delay counts, as visibility is
    // not tested.
    return std::any_of(_stack.begin(), _stack.end(),
                       [&rect](const Area& area) { return area.panel && area.panel->screen_rect().overlaps(rect); });
}

void TooltipManager::_give_way_to_stack() {
    for (UnstackedPanel* panel : _unstacked) panel->give_way(_overlaps_stack(panel->screen_rect()));
}

// Turns the top panel into a hover area, so the pointer can move onto it and reach its links. It
// acts only if the last process call found the pointer on the top area. The new area has no panel
// of its own, so it cannot be solidified again.
void TooltipManager::solidify_tooltip() {
    if (_stack.empty() || _highest_tooltip_visited != static_cast<int>(_stack.size()) - 1) return;
    TooltipPanel* panel = _stack.back().panel.get();
    if (!panel) return;
    // Pushed straight on: add_tooltip would first cut the areas the pointer is not on, this
    // panel's among them, and leave the new area pointing at a freed panel.
    Area solid;
    solid.source.id = panel;
    // The bare pointer holds because this area lies directly above the one that owns the panel,
    // and the stack is removed from the top down.
    solid.source.rect = [panel] { return panel->screen_rect(); };
    _stack.push_back(std::move(solid));
}

void TooltipManager::_remove_from(size_t index) {
    while (_stack.size() > index) {
        // The area leaves the stack before its panel closes, so code run by close sees a stack
        // without it.
        Area area = std::move(_stack.back());
        _stack.pop_back();
        if (area.panel) area.panel->close();
    }
}

// Removes the areas above index; -1 clears the stack. Take a card at 0, its panel at 1, a link at
// 2 and the link's panel at 3. A pointer back on the card removes 2 and 3 but keeps 1, whose
// source id is the card's own panel.
void TooltipManager::_cut_above(int index) {
    const int top = static_cast<int>(_stack.size()) - 1;
    if (index >= top) return;
    int lowest = index + 1;
    // A tooltip stays while the pointer is back on its own source.
    if (index >= 0 && _stack[static_cast<size_t>(index)].panel &&
        _stack[static_cast<size_t>(lowest)].source.id == _stack[static_cast<size_t>(index)].panel.get()) {
        lowest = index + 2;
    }
    if (lowest <= top) _remove_from(static_cast<size_t>(lowest));
    // _process_stack overwrites this with the visited index straight after its cut; following
    // add_tooltip it stands until the next process call.
    _highest_tooltip_visited = index - 1;
}

void TooltipManager::source_exited(const void* source) {
    for (size_t i = 0; i < _stack.size(); ++i) {
        if (_stack[i].source.id == source) {
            // Everything above the source goes with it, and the visited mark is lowered so that it
            // does not point past the new top.
            _remove_from(i);
            _highest_tooltip_visited = std::min(_highest_tooltip_visited, static_cast<int>(_stack.size()) - 1);
            return;
        }
    }
}

void TooltipManager::meta_hover_started(const std::shared_ptr<RichTextIcon>& link) {
    if (!link) return;
    link->hovered = true;
    // The area may outlast the text its link lives in. The weak pointer then yields the unset box
    // and no hover, where a plain one would dangle.
    std::weak_ptr<RichTextIcon> weak = link;
    TooltipSource source;
    source.id = link.get();
    source.rect = [weak] {
        auto l = weak.lock();
        return l ? l->get_rect() : RichTextIcon::UNSET_RECT;
    };
    source.is_hovered_link = [weak] {
        auto l = weak.lock();
        return l && l->hovered;
    };
    add_tooltip(std::move(source), make_link_content(*link));
}

// Chooses the content by what the link holds: a target, a hero or a rarity. A null target or hero
// gives no content, and add_tooltip then pushes an area without a panel.
std::unique_ptr<TooltipContent> TooltipManager::make_link_content(const RichTextIcon& link) const {
    if (const auto* target = std::get_if<const TooltipLinkTarget*>(&link.tooltip_link_data)) {
        if (!*target) return nullptr;
        // Compared with the untranslated title, so the odds table opens in every language.
        if ((*target)->title == "Rarity") {
            auto odds = std::make_unique<RarityTooltip>();
            odds->fill_chances_list(*this);
            return odds;
        }
        return std::make_unique<SimpleTooltip>(*this, **target);
    }
    if (const auto* hero = std::get_if<const CharacterData*>(&link.tooltip_link_data)) {
        if (!*hero) return nullptr;
        auto tooltip = std::make_unique<CharacterDataTooltip>();
        std::shared_ptr<const CharacterData> data;
        if (_options.game) data = _options.game->content().get_character_data((*hero)->type);
        // If the game's entry is not the linked object itself, the pointer is wrapped without
        // ownership. The linked data must then outlive the tooltip.
        if (!data || data.get() != *hero) data = std::shared_ptr<const CharacterData>(std::shared_ptr<void>(), *hero);
        tooltip->init_from_character_data(*this, std::move(data));
        return tooltip;
    }
    const auto rarity = std::get<Rarity::Value>(link.tooltip_link_data);
    return std::make_unique<TextTooltip>(parse_tooltip(Rarity::NAMES[static_cast<size_t>(rarity)]));
}

void TooltipManager::_advance_slides(double delta) {
    for (size_t i = 0; i < _stack.size(); ++i) {
        Area& area = _stack[i];
        if (!area.sliding || !area.panel) continue;
        area.slide_time += delta;
        const double t = std::min(1.0, area.slide_time / SLIDE_TIME);
        // The slide is linear: after half of SLIDE_TIME the panel is halfway between its start and
        // its resting place.
        area.panel->set_position(area.slide_from.lerp(area.tooltip_solid_position, t));
        if (t >= 1.0) {
            area.sliding = false;
            // Only the top area solidifies, as solidify_tooltip works on the top of the stack. A
            // slide that ends lower down just stops.
            if (i + 1 == _stack.size()) {
                solidify_tooltip();
                return;  // the stack changed
            }
        }
    }
}

// The stack is settled first, so the unstacked panels are tested against the panels that remain.
// The stored pointer also serves add_tooltip calls made before the next process.
void TooltipManager::process(double delta, engine::Vector2 cursor) {
    _cursor = cursor;
    _process_stack(delta, cursor);
    _give_way_to_stack();
}

void TooltipManager::_process_stack(double delta, engine::Vector2 cursor) {
    if (_stack.empty()) return;
    _advance_slides(delta);
    if (_stack.empty()) return;

    // 1. The one timer, meant for the top area.
    if (_tooltip_timer > 0) {
        _tooltip_timer -= delta;
        Area& top = _stack.back();
        const double snap = _snap_duration();
        if (top.panel && _tooltip_timer <= snap) {
            top.panel->set_visible(true);
            // Progress runs from 0 to 1 over the snap: with a snap of 0.4 and 0.1 left on the
            // timer it is 0.75.
            const double progress = snap > 0 ? std::clamp(1.0 - _tooltip_timer / snap, 0.0, 1.0) : 1.0;
            top.panel->set_progress(progress, true);
        }
        if (_tooltip_timer <= 0) {
            if (top.panel) {
                top.sliding = true;
                top.slide_time = 0;
                // The slide starts from where the panel is now on screen, which need not be where
                // add_tooltip put it.
                top.slide_from = top.panel->screen_rect().position;
                top.panel->set_progress(1, false);
            }
            // A listener may change the stack, so the top is tested and fetched again below; the
            // earlier reference may no longer be valid.
            tooltip_solidified.emit(top.source.id, static_cast<int>(_stack.size()));
            if (_stack.empty()) return;
            Area& still_top = _stack.back();
            if (still_top.panel && !_mouse_is_active() && still_top.show_enable_cursor_label) {
                still_top.panel->show_enable_cursor_hint();
                still_top.enable_cursor_hint_shown = true;
            }
        }
    }

    // 2. Which areas the pointer still visits, top down.
    const engine::Vector2 p = _mouse_pos_at_solidification;
    int k = static_cast<int>(_stack.size()) - 1;
    bool above = false;
    // The search stops at the first area still visited, so a higher one wins over those beneath
    // it, and k ends at -1 if there is none.
    for (; k >= 0; --k) {
        const Area& area = _stack[static_cast<size_t>(k)];
        const ScreenRect r = _rect_of(area);
        if (r.has_point(cursor)) break;
        // A link that is flagged as hovered counts as visited even when the pointer is outside its
        // box.
        if (area.source.is_hovered_link && area.source.is_hovered_link()) break;
        // The anchor p and the area form a shape that covers the pointer's way to it. With an area
        // from x 100 to 200, its top at 300 and the anchor at (150, 250), a pointer at (150, 280)
        // still counts as visiting, while (110, 280) does not.
        above = p.y < r.top();
        std::vector<engine::Vector2> polygon;
        polygon.reserve(5);
        const engine::Vector2 tl{r.left(), r.top()}, tr{r.right(), r.top()}, br{r.right(), r.bottom()},
            bl{r.left(), r.bottom()};
        if (above) {
            polygon = {tl, p, tr, br, bl};
        } else {
            polygon = {tl, tr, br, p, bl};
        }
        if (polygon_has_point(polygon, cursor)) break;
    }

    // 3. The anchor follows the pointer, nudged away from the area.
    _mouse_pos_at_solidification = {std::trunc(cursor.x),
                                    std::trunc(cursor.y + (above ? -ANCHOR_NUDGE : ANCHOR_NUDGE))};

    // 4. Cut what the pointer left.
    if (k == -1 || k < _highest_tooltip_visited) _cut_above(k);
    // Set after the cut, which writes this field too. The cut needs k to fall below the old mark,
    // so a tooltip just opened above the visited area survives while the pointer rests on its
    // source.
    _highest_tooltip_visited = k;
}

void TooltipManager::touch_pressed(engine::Vector2 position) {
    if (!_options.mobile || _stack.empty()) return;
    // Only the top area is tested: a press on a lower one closes the whole stack as well.
    if (!_rect_of(_stack.back()).has_point(position)) remove_all_tooltips();
}

void TooltipManager::enable_cursor_pressed() {
    if (_stack.empty()) return;
    // The topmost panel with a hint is served first. Its flag is cleared, so a further press goes
    // to the next one down.
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) {
        if (it->panel && it->enable_cursor_hint_shown) {
            if (_options.enable_cursor) _options.enable_cursor();
            it->panel->hide_enable_cursor_hint();
            it->enable_cursor_hint_shown = false;
            return;
        }
    }
}

}  // namespace game
