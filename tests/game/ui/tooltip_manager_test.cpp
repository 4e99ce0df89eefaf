// The tooltip stack: delay, snap and slide, the pointer's visit with its
// keep-open triangle, nesting through links, placement, and what closes tooltips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/tooltip_manager.h"

namespace game {
namespace {

using engine::Vector2;

struct PanelState {
    Vector2 position;
    Vector2 size{200, 100};
    bool visible = true;
    double progress = 0;
    bool progress_visible = true;
    bool closed = false;
    bool hint = false;
    bool pointer_through = false;
    std::string hotkey;
};

class FakePanel : public TooltipPanel {
public:
    explicit FakePanel(std::shared_ptr<PanelState> s) : state(std::move(s)) {}
    Vector2 size() const override { return state->size; }
    ScreenRect screen_rect() const override { return {state->position, state->size}; }
    void set_position(Vector2 p) override { state->position = p; }
    void set_visible(bool v) override { state->visible = v; }
    void set_progress(double v, bool visible) override {
        state->progress = v;
        state->progress_visible = visible;
    }
    void show_hotkey(const std::string& glyph) override { state->hotkey = glyph; }
    void show_enable_cursor_hint() override { state->hint = true; }
    void hide_enable_cursor_hint() override { state->hint = false; }
    void let_pointer_through() override { state->pointer_through = true; }
    void close() override { state->closed = true; }
    std::shared_ptr<PanelState> state;
};

class FakePresenter : public TooltipPresenter {
public:
    std::unique_ptr<TooltipPanel> open_panel(std::unique_ptr<TooltipContent> content, int draw_order) override {
        (void)draw_order;
        if (content) content->closed();  // the fake frees the content at once
        panels.push_back(std::make_shared<PanelState>());
        panels.back()->size = next_size;
        return std::make_unique<FakePanel>(panels.back());
    }
    Vector2 screen_size() const override { return {1920, 1080}; }
    std::vector<std::shared_ptr<PanelState>> panels;
    Vector2 next_size{200, 100};
};

class CursorContent : public TooltipContent {
public:
    bool show_enable_cursor_label() const override { return true; }
};

std::unique_ptr<TooltipContent> content() {
    return std::make_unique<TextTooltip>(TooltipText{});
}

class TooltipStack : public ::testing::Test {
protected:
    TooltipStack() { make_manager({}); }

    void make_manager(TooltipManager::Options options) {
        options.snap_duration = [this] { return snap; };
        if (!options.mouse_is_active) options.mouse_is_active = [this] { return mouse; };
        manager = std::make_unique<TooltipManager>(options);
        manager->set_presenter(&presenter);
    }

    TooltipSource source(const void* id, ScreenRect rect) {
        return {id, [rect] { return rect; }};
    }
    // Frames of `step` seconds with the pointer standing at `cursor`.
    void run(double seconds, Vector2 cursor, double step = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += step) manager->process(step, cursor);
    }
    void hover(const void* id, ScreenRect rect, Vector2 cursor) {
        manager->process(0, cursor);
        manager->add_tooltip(source(id, rect), content());
    }

    double snap = 0.5;
    bool mouse = true;
    FakePresenter presenter;
    std::unique_ptr<TooltipManager> manager;
    const int hero = 0, other = 0;
    // A hero near the screen's middle: its panel opens above it.
    ScreenRect hero_rect{{900, 500}, {100, 100}};
    Vector2 on_hero{950, 550};
};

TEST_F(TooltipStack, ATooltipWaitsFillsSlidesAndBecomesSolid) {
    std::vector<std::pair<const void*, int>> solidified;
    auto connection = manager->tooltip_solidified.connect([&](const void* s, int n) { solidified.emplace_back(s, n); });
    hover(&hero, hero_rect, on_hero);
    ASSERT_EQ(presenter.panels.size(), 1u);
    auto panel = presenter.panels[0];
    EXPECT_FALSE(panel->visible);
    EXPECT_DOUBLE_EQ(manager->tooltip_timer(), 0.6);
    // Above the hero, starting 20 px higher.
    EXPECT_EQ(manager->solid_position_at(0), Vector2(850, 400));
    EXPECT_EQ(panel->position, Vector2(850, 380));

    run(0.05, on_hero);
    EXPECT_FALSE(panel->visible);
    run(0.3, on_hero);  // 0.35 s in: half the snap
    EXPECT_TRUE(panel->visible);
    EXPECT_NEAR(panel->progress, 0.5, 0.05);
    EXPECT_TRUE(solidified.empty());

    run(0.3, on_hero);  // the timer has run out: the slide began
    ASSERT_EQ(solidified.size(), 1u);
    EXPECT_EQ(solidified[0].first, &hero);
    EXPECT_EQ(solidified[0].second, 1);
    EXPECT_FALSE(panel->progress_visible);
    EXPECT_EQ(manager->stack_size(), 1u);

    run(0.25, on_hero);
    EXPECT_EQ(panel->position, Vector2(850, 400));
    ASSERT_EQ(manager->stack_size(), 2u);  // the solid area of the panel
    EXPECT_EQ(manager->source_at(1), manager->panel_at(0));
}

TEST_F(TooltipStack, ASnapOfZeroShowsAfterTheDelayAndSlidesAtOnce) {
    snap = 0;
    int solidified = 0;
    auto connection = manager->tooltip_solidified.connect([&](const void*, int) { ++solidified; });
    hover(&hero, hero_rect, on_hero);
    run(0.08, on_hero, 0.02);
    EXPECT_FALSE(presenter.panels[0]->visible);
    run(0.04, on_hero, 0.02);
    EXPECT_TRUE(presenter.panels[0]->visible);
    EXPECT_EQ(solidified, 1);
    EXPECT_DOUBLE_EQ(presenter.panels[0]->progress, 1.0);
}

TEST_F(TooltipStack, LeavingTheSourceBeforeItIsSolidClosesTheTooltip) {
    hover(&hero, hero_rect, on_hero);
    run(0.3, on_hero);
    run(0.1, {950, 700});  // away below the hero
    EXPECT_EQ(manager->stack_size(), 0u);
    EXPECT_TRUE(presenter.panels[0]->closed);
}

TEST_F(TooltipStack, ASolidTooltipStaysWhileThePointerTravelsToItAndBack) {
    hover(&hero, hero_rect, on_hero);
    run(1.0, on_hero);
    ASSERT_EQ(manager->stack_size(), 2u);
    // Up from the hero's centre into the panel (400..500 high), along the triangle.
    for (float y = 550; y >= 450; y -= 10) run(1.0 / 60, {950, y});
    EXPECT_EQ(manager->stack_size(), 2u);
    EXPECT_EQ(manager->highest_tooltip_visited(), 1);
    // Back down onto the hero: the tooltip stays.
    for (float y = 450; y <= 560; y += 10) run(1.0 / 60, {950, y});
    EXPECT_EQ(manager->stack_size(), 2u);
    EXPECT_FALSE(presenter.panels[0]->closed);
    // Off to the side of both: everything closes.
    run(0.05, {100, 900});
    EXPECT_EQ(manager->stack_size(), 0u);
}

TEST_F(TooltipStack, ALinkInsideASolidTooltipNestsAChildAndLeavingTheLinkClosesIt) {
    hover(&hero, hero_rect, on_hero);
    run(1.0, on_hero);
    for (float y = 550; y >= 450; y -= 10) run(1.0 / 60, {950, y});
    TooltipLinkTarget armor;
    armor.title = "Armor";
    auto link = std::make_shared<RichTextIcon>(&armor, false);
    link->rect = {{900, 430}, {36, 36}};
    manager->process(1.0 / 60, {910, 440});
    manager->meta_hover_started(link);
    ASSERT_EQ(manager->stack_size(), 3u);
    EXPECT_TRUE(manager->has_tooltip_from_source(link.get()));
    // Hovering the link again opens nothing more.
    manager->meta_hover_started(link);
    EXPECT_EQ(manager->stack_size(), 3u);
    run(1.0, {910, 440});
    EXPECT_EQ(manager->stack_size(), 4u);  // the child became solid
    // Back into the parent panel, away from the link: the child goes, the parent stays.
    manager->meta_hover_ended(*link);
    run(0.05, {1040, 480});
    EXPECT_EQ(manager->stack_size(), 2u);
    EXPECT_FALSE(presenter.panels[0]->closed);
    EXPECT_TRUE(presenter.panels[1]->closed);
}

TEST_F(TooltipStack, OneTooltipPerSource) {
    hover(&hero, hero_rect, on_hero);
    manager->add_tooltip(source(&hero, hero_rect), content());
    manager->add_new_tooltip(source(&hero, hero_rect), content());
    EXPECT_EQ(manager->stack_size(), 1u);
    EXPECT_EQ(presenter.panels.size(), 1u);
    EXPECT_TRUE(manager->has_tooltip_from_source(&hero));
    EXPECT_FALSE(manager->has_tooltip_from_source(&other));
    // Another source by add_new_tooltip replaces it.
    manager->add_new_tooltip(source(&other, {{0, 500}, {50, 50}}), content());
    EXPECT_EQ(manager->stack_size(), 1u);
    EXPECT_TRUE(presenter.panels[0]->closed);
    EXPECT_FALSE(manager->has_tooltip_from_source(&hero));
}

TEST_F(TooltipStack, PlacementPrefersAboveThenBelowRightAndLeft) {
    const Vector2 screen{1920, 1080};
    const Vector2 size{200, 100};
    struct Case {
        ScreenRect source;
        Vector2 position;
        Vector2 offset;
    };
    const std::vector<Case> cases = {
        {{{900, 500}, {100, 100}}, {850, 400}, {0, -20}},    // above
        {{{0, 300}, {40, 40}}, {0, 200}, {0, -20}},          // above, clamped to the left edge
        {{{1900, 300}, {40, 40}}, {1720, 200}, {0, -20}},    // above, clamped to the right edge
        {{{900, 50}, {100, 100}}, {850, 150}, {0, 20}},      // no room above: below
        {{{100, 10}, {100, 1000}}, {200, 460}, {20, 0}},     // neither: right
        {{{1800, 10}, {100, 1000}}, {1600, 460}, {-20, 0}},  // nor right: left
        {{{100, -100}, {100, 1300}}, {200, 500}, {20, 0}},   // vertical clamp keeps it on screen
    };
    for (const auto& c : cases) {
        auto p = TooltipManager::place(c.source, size, screen);
        EXPECT_EQ(p.position, c.position) << c.source.position.x << "," << c.source.position.y;
        EXPECT_EQ(p.start_offset, c.offset);
    }
    // A panel wider than the screen rests at 0 instead of an inverted clamp.
    EXPECT_EQ(TooltipManager::place({{900, 500}, {100, 100}}, {2500, 100}, screen).position, Vector2(0, 400));
}

TEST_F(TooltipStack, UnstackedTooltipsShowAtOnceAboveOrBelow) {
    auto panel = manager->add_unstacked_tooltip([] { return ScreenRect{{900, 500}, {100, 100}}; }, content());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(presenter.panels[0]->visible);
    EXPECT_EQ(presenter.panels[0]->position, Vector2(850, 380));
    EXPECT_EQ(manager->stack_size(), 0u);
    EXPECT_EQ(TooltipManager::place_unstacked({{900, 60}, {100, 100}}, {200, 100}, {1920, 1080}), Vector2(850, 180));
    EXPECT_EQ(manager->add_unstacked_tooltip([] { return ScreenRect{}; }, nullptr), nullptr);
}

// A hero's flash while it acts and the tooltip the player opens over it: one is read at a time.
// The flash gives way while the player's panel would overlap it and comes back when that one goes;
// beside a panel elsewhere it stays; hidden for an overlay, it stays hidden.
TEST_F(TooltipStack, AnUnstackedTooltipGivesWayToAPanelOfTheStackItWouldOverlap) {
    auto flash = manager->add_unstacked_tooltip([this] { return hero_rect; }, content());
    ASSERT_TRUE(flash);
    const std::shared_ptr<PanelState> shown = presenter.panels[0];
    EXPECT_TRUE(shown->visible);
    EXPECT_TRUE(shown->pointer_through) << "what lies under a flash stays in reach";
    EXPECT_EQ(manager->unstacked_count(), 1u);

    // A stack icon on the hero: its panel opens above the icon, over the flash.
    const int icon = 0;
    const ScreenRect icon_rect{{960, 520}, {30, 30}};
    hover(&icon, icon_rect, {975, 535});
    run(1.0 / 60, {975, 535});
    ASSERT_EQ(manager->stack_size(), 1u);
    ASSERT_TRUE(manager->panel_at(0)->screen_rect().overlaps(flash->screen_rect()));
    EXPECT_FALSE(shown->visible) << "both are drawn one over the other";
    run(1.0, {975, 535});
    EXPECT_FALSE(shown->visible);
    // A second flash that opens over the player's panel opens hidden.
    auto second = manager->add_unstacked_tooltip([this] { return hero_rect; }, content());
    ASSERT_TRUE(second);
    EXPECT_FALSE(presenter.panels.back()->visible);
    second.reset();
    EXPECT_EQ(manager->unstacked_count(), 1u);
    // The pointer leaves: the player's panel goes and the flash shows again.
    run(0.1, {100, 1000});
    EXPECT_EQ(manager->stack_size(), 0u);
    EXPECT_TRUE(shown->visible);

    // A panel that stands clear of it leaves it as it is.
    const ScreenRect far_rect{{100, 800}, {100, 100}};
    hover(&other, far_rect, {150, 850});
    run(0.5, {150, 850});
    ASSERT_EQ(manager->stack_size(), 1u);
    EXPECT_TRUE(shown->visible);

    // Hidden under an overlay, it is not brought back when the stack empties.
    manager->remove_all_tooltips();
    manager->hide_unstacked_tooltips();
    run(0.1, {100, 1000});
    EXPECT_FALSE(shown->visible);

    // Closed by its owner, the manager forgets it; a flash outliving the manager closes safely.
    flash->close();
    EXPECT_TRUE(shown->closed);
    EXPECT_EQ(manager->unstacked_count(), 0u);
    auto late = manager->add_unstacked_tooltip([this] { return hero_rect; }, content());
    ASSERT_TRUE(late);
    manager.reset();
    late->close();
    EXPECT_TRUE(presenter.panels.back()->closed);
}

TEST_F(TooltipStack, DragsSceneChangesAndLeavingSourcesCloseTooltips) {
    bool dragging = false;
    TooltipManager::Options options;
    options.drag_running = [&] { return dragging; };
    options.mobile = true;
    make_manager(options);

    hover(&hero, hero_rect, on_hero);
    manager->drag_started();
    EXPECT_EQ(manager->stack_size(), 0u);

    dragging = true;
    hover(&hero, hero_rect, on_hero);
    EXPECT_EQ(manager->stack_size(), 0u);  // refused during the drag
    TooltipSource sell = source(&other, hero_rect);
    sell.focusable_when_dragged = true;
    manager->add_tooltip(sell, content());
    EXPECT_EQ(manager->stack_size(), 1u);
    dragging = false;

    manager->scene_change_started();
    EXPECT_EQ(manager->stack_size(), 0u);

    hover(&hero, hero_rect, on_hero);
    manager->touch_pressed(on_hero);
    EXPECT_EQ(manager->stack_size(), 1u);  // inside the top area
    manager->touch_pressed({10, 10});
    EXPECT_EQ(manager->stack_size(), 0u);

    hover(&hero, hero_rect, on_hero);
    run(1.0, on_hero);
    ASSERT_EQ(manager->stack_size(), 2u);
    manager->source_exited(&hero);
    EXPECT_EQ(manager->stack_size(), 0u);
}

TEST_F(TooltipStack, TheKeyGlyphShowsWithTheMouseAndTheCursorHintWithAController) {
    TooltipSource button = source(&hero, hero_rect);
    button.hotkey_glyph = "glyphs/r.png";
    manager->add_tooltip(button, content());
    EXPECT_EQ(presenter.panels[0]->hotkey, "glyphs/r.png");
    manager->remove_all_tooltips();

    int freed = 0;
    mouse = false;
    TooltipManager::Options options;
    options.enable_cursor = [&] { ++freed; };
    make_manager(options);
    manager->process(0, on_hero);
    manager->add_tooltip(button, std::make_unique<CursorContent>());
    EXPECT_TRUE(presenter.panels.back()->hotkey.empty());
    run(0.7, on_hero);
    EXPECT_TRUE(presenter.panels.back()->hint);
    manager->enable_cursor_pressed();
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(presenter.panels.back()->hint);
}

TEST(TooltipPolygon, EdgesAndInsideCount) {
    const std::vector<Vector2> triangle = {{0, 0}, {10, 0}, {5, 10}};
    EXPECT_TRUE(TooltipManager::polygon_has_point(triangle, {5, 5}));
    EXPECT_TRUE(TooltipManager::polygon_has_point(triangle, {5, 0}));
    EXPECT_FALSE(TooltipManager::polygon_has_point(triangle, {9, 9}));
    EXPECT_FALSE(TooltipManager::polygon_has_point({{0, 0}, {1, 1}}, {0, 0}));
}

TEST(RichTextIconBox, IconsTakeTheGlyphBoxAndTextGrowsAlongItsGlyphs) {
    RichTextIcon icon(static_cast<const TooltipLinkTarget*>(nullptr), false);
    icon.observe_glyph({100, 200}, 0, true);
    EXPECT_EQ(icon.get_rect(), (ScreenRect{{100, 174}, {36, 36}}));
    RichTextIcon text(static_cast<const TooltipLinkTarget*>(nullptr), true);
    text.observe_glyph({100, 200}, 0, false);
    text.observe_glyph({110, 200}, 1, false);
    EXPECT_EQ(text.get_rect().size.x, 46);
    text.observe_glyph({105, 200}, 1, false);  // inside the box: no change
    EXPECT_EQ(text.get_rect().size.x, 46);
    text.observe_glyph({150, 200}, 2, false);
    EXPECT_EQ(text.get_rect(), (ScreenRect{{100, 174}, {86, 36}}));
    // Drawn again elsewhere (the label moved): the box follows.
    text.observe_glyph({300, 400}, 0, false);
    EXPECT_EQ(text.get_rect(), (ScreenRect{{300, 374}, {36, 36}}));
}

}  // namespace
}  // namespace game
