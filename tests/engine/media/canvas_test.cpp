/*
 * Builds small scene trees and checks which items Canvas draws or routes events to, and in what
 * order. Probe items write "draw name" or "input name" into a journal owned by the test, so
 * comparing that one list shows order, omissions and repeats together. The drawing tests go from
 * the plain sorted list to ranges, single subtrees, and the tints and transforms handed down the
 * tree. The routing tests send events through dispatch, which asks items from the top of the
 * drawing order downwards until one handles the event.
 */
#include "engine/media/canvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/draw_context.h"
#include "engine/media/node_2d.h"
#include "engine/media/routed_event.h"
#include "offscreen.h"

namespace engine {
namespace {

// Records what it is drawn with and which events reach it.
class Probe : public Node2D {
public:
    // The journal is borrowed. Several tests declare it after the tree, so it is destroyed before
    // the probes; that works because a probe touches it only while being drawn or receiving input.
    Probe(std::string name, std::vector<std::string>* journal, bool handles = false)
        : Node2D(std::move(name)), _journal(journal), _handles(handles) {}

    Color drawn_modulate;
    Transform2D drawn_transform;
    // Overwritten by each event that arrives, so an event without a position empties it again.
    std::optional<Vector2> last_local;

protected:
    void on_draw(DrawContext& context) override {
        drawn_modulate = context.modulate;
        drawn_transform = context.transform;
        _journal->push_back("draw " + name());
    }
    void on_input(RoutedEvent& event) override {
        _journal->push_back("input " + name());
        last_local = event.local_position();
        // Comes after the journal entry, so the item that ends the routing is still listed as
        // having seen the event.
        if (_handles) event.set_handled();
    }

private:
    std::vector<std::string>* _journal;
    bool _handles;
};

std::vector<std::string> names(const std::vector<CanvasItem*>& items) {
    std::vector<std::string> out;
    for (auto* item : items) out.push_back(item->name());
    return out;
}

TEST(Canvas, OrdersByLayerThenZThenTree) {
    SceneTree tree;
    std::vector<std::string> journal;
    Node& root = tree.root();
    // Added first but expected last: the layer outweighs the place in the tree.
    auto* top = root.emplace_child<CanvasLayer>("top", CanvasLayer::TOP);
    top->emplace_child<Probe>("t", &journal);
    auto* a = root.emplace_child<Probe>("a", &journal);
    a->set_z_index(5);
    auto* b = root.emplace_child<Probe>("b", &journal);
    b->emplace_child<Probe>("b1", &journal)->set_z_index(-6);  // relative: 0 + -6
    auto* c = b->emplace_child<Probe>("b2", &journal);
    c->set_z_index(5);  // same z as a: tree order keeps a first
    auto* absolute = a->emplace_child<Probe>("a1", &journal);
    absolute->set_z_as_relative(false);  // 0, not 5
    auto* world = root.emplace_child<CanvasLayer>("world", CanvasLayer::WORLD);
    // z sorts only within one layer's items. With -100, w still comes after b2 at z 5, because b2
    // lies outside the world layer.
    world->emplace_child<Probe>("w", &journal)->set_z_index(-100);
    auto* hidden = root.emplace_child<Probe>("hidden", &journal);
    hidden->emplace_child<Probe>("under hidden", &journal);
    // Hiding an item takes its whole subtree out of the order, so neither "hidden" nor "under
    // hidden" is expected. The rest sorts by z as b1 (-6), a1 (0), b (0), a (5), b2 (5); tree
    // order settles both ties.
    hidden->hide();

    Canvas canvas;
    // Items outside any layer first (layer 0), then the world layer (also 0), then top.
    EXPECT_EQ(names(canvas.draw_order(root)), (std::vector<std::string>{"b1", "a1", "b", "a", "b2", "w", "t"}));
}

// The tests on this fixture read the journal and not the pixels, so a tiny target is enough for
// the renderer that drawing needs.
class DrawRange : public testing::Offscreen {
protected:
    void SetUp() override { open(8, 8); }
};

TEST_F(DrawRange, DrawsThoseItemsOfTheDrawingOrderAndNoOthers) {
    SceneTree tree;
    std::vector<std::string> journal;
    auto* top = tree.root().emplace_child<CanvasLayer>("top", CanvasLayer::TOP);
    top->emplace_child<Probe>("t", &journal);
    tree.root().emplace_child<Probe>("a", &journal)->emplace_child<Probe>("a1", &journal);
    tree.root().emplace_child<Probe>("b", &journal);
    Canvas canvas;
    ASSERT_EQ(names(canvas.draw_order(tree.root())), (std::vector<std::string>{"a", "a1", "b", "t"}));
    struct Case {
        size_t begin, end;
        std::vector<std::string> drawn;
    };
    // Positions count through the order a, a1, b, t, and the end is exclusive: 1 to 3 draws a1 and
    // b. An end past the last item stops at the last one, and equal bounds draw nothing.
    for (const Case& c : {Case{1, 3, {"draw a1", "draw b"}}, Case{3, 100, {"draw t"}}, Case{2, 2, {}},
                          Case{0, 4, {"draw a", "draw a1", "draw b", "draw t"}}}) {
        journal.clear();
        canvas.draw_range(tree.root(), *renderer, c.begin, c.end);
        EXPECT_EQ(journal, c.drawn) << c.begin << ".." << c.end;
    }
}

// An item that says it hides the whole screen while `hides` is set.
class Cover : public Probe {
public:
    using Probe::Probe;
    // Public so that a test can switch it between two draws of the same tree.
    bool hides = true;

protected:
    // Ignores the transform, tint and screen size it is given, so a test decides the answer
    // without having to build an item that really fills the target.
    bool hides_screen(const Transform2D&, Color, Vector2) const override { return hides; }
};

// Clips what lies under it to its own few pixels.
class Clipping : public Probe {
public:
    using Probe::Probe;
    // Much smaller than the 8x8 target, so nothing clipped to it can cover the screen.
    std::optional<RectI> clip_children_rect() const override { return RectI{0, 0, 2, 2}; }
};

// The full order is a, a1, b, clipped cover, cover, popup. A whole frame can start at the cover,
// since what comes before it would not be seen; popup is its child, comes after it and must stay.
TEST_F(DrawRange, AWholeFrameLeavesOutWhatLiesBelowAnItemThatHidesTheScreen) {
    SceneTree tree;
    std::vector<std::string> journal;
    auto* top = tree.root().emplace_child<CanvasLayer>("top", CanvasLayer::TOP);
    auto* cover = top->emplace_child<Cover>("cover", &journal);
    cover->emplace_child<Probe>("popup", &journal);
    tree.root().emplace_child<Probe>("a", &journal)->emplace_child<Probe>("a1", &journal);
    auto* clipping = tree.root().emplace_child<Clipping>("b", &journal);
    // A cover limited by a clip above it hides no more than that clip.
    clipping->emplace_child<Cover>("clipped cover", &journal);
    Canvas canvas;
    canvas.draw(tree.root(), *renderer);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw cover", "draw popup"}));

    // Parts of the order and single subtrees are drawn as asked, hidden or not.
    journal.clear();
    canvas.draw_range(tree.root(), *renderer, 0, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw a", "draw a1"}));
    journal.clear();
    canvas.draw_only(tree.root(), *clipping, *renderer);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw b", "draw clipped cover"}));

    // From here only the clipped cover claims to hide the screen. a, a1 and b are drawn all the
    // same, which shows that its claim does not count under the 2x2 clip.
    cover->hides = false;
    journal.clear();
    canvas.draw(tree.root(), *renderer);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw a", "draw a1", "draw b", "draw clipped cover", "draw cover",
                                                 "draw popup"}));
}

TEST(Canvas, TintsMultiplyDownTheTreeAndOwnTintStaysOwn) {
    SceneTree tree;
    std::vector<std::string> journal;
    auto* parent = tree.root().emplace_child<Probe>("parent", &journal);
    // This tint is inherited, while the self tint on the next line is not. The parent is drawn
    // with (1, 0.5, 1, 1) times (0, 1, 1, 1), giving (0, 0.5, 1, 1). The child keeps red at 1,
    // because it multiplies only the inherited tint with its own: (1, 0.5, 0.5, 0.5).
    parent->set_modulate({1, 0.5f, 1, 1});
    parent->set_self_modulate({0, 1, 1, 1});
    auto* child = parent->emplace_child<Probe>("child", &journal);
    child->set_modulate({1, 1, 0.5f, 0.5f});
    child->set_position({3, 4});
    // Moved after the child was placed; the child must still be drawn at 10 + 3 = 13 across and 4
    // down.
    parent->set_position({10, 0});

    auto renderer = Renderer::create_offscreen(4, 4);
    ASSERT_TRUE(renderer);
    Canvas canvas;
    canvas.draw(tree.root(), *renderer);
    EXPECT_TRUE(parent->drawn_modulate.is_equal_approx({0, 0.5f, 1, 1}));
    EXPECT_TRUE(child->drawn_modulate.is_equal_approx({1, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(child->drawn_transform.is_equal_approx(Transform2D::translation({13, 4})));
}

TEST(Canvas, DrawOnlyDrawsOneSubtreeWithTheTransformsAndTintsOfTheWholeTree) {
    SceneTree tree;
    std::vector<std::string> journal;
    auto* layer = tree.root().emplace_child<CanvasLayer>("top", CanvasLayer::TOP);
    auto* parent = layer->emplace_child<Probe>("parent", &journal);
    parent->set_position({10, 0});
    parent->set_modulate({1, 0.5f, 1, 1});
    auto* chosen = parent->emplace_child<Probe>("chosen", &journal);
    chosen->set_position({3, 4});
    chosen->emplace_child<Probe>("under chosen", &journal);
    parent->emplace_child<Probe>("sibling", &journal);
    tree.root().emplace_child<Probe>("outside", &journal);

    auto renderer = Renderer::create_offscreen(4, 4);
    ASSERT_TRUE(renderer);
    Canvas canvas;
    // The parent is not drawn itself, yet its offset and tint must reach the chosen item: (10, 0)
    // + (3, 4) = (13, 4), and green halved.
    canvas.draw_only(tree.root(), *chosen, *renderer);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw chosen", "draw under chosen"}));
    EXPECT_TRUE(chosen->drawn_transform.is_equal_approx(Transform2D::translation({13, 4})));
    EXPECT_TRUE(chosen->drawn_modulate.is_equal_approx({1, 0.5f, 1, 1}));
}

class Routing : public ::testing::Test {
protected:
    Routing() {
        world = tree.root().emplace_child<CanvasLayer>("world", CanvasLayer::WORLD);
        overlay = tree.root().emplace_child<CanvasLayer>("overlay", CanvasLayer::OVERLAY);
        // The only probe here that handles events. It lies lowest of the three, so by default an
        // event passes menu and front before it stops.
        back = world->emplace_child<Probe>("back", &journal, true);
        front = world->emplace_child<Probe>("front", &journal);
        menu = overlay->emplace_child<Probe>("menu", &journal);
    }

    SceneTree tree;
    std::vector<std::string> journal;
    CanvasLayer* world;
    CanvasLayer* overlay;
    // These pointers are borrowed from the tree and dangle once their item is freed.
    Probe* back;
    Probe* front;
    Probe* menu;
    Canvas canvas;
};

TEST_F(Routing, TopMostFirstUntilHandled) {
    // The result tells whether some item handled the event; here back did.
    EXPECT_TRUE(canvas.dispatch(tree.root(), MouseButtonEvent{1, 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"input menu", "input front", "input back"}));

    // Raising back above front lets it take the event before front sees it.
    journal.clear();
    back->set_z_index(1);
    EXPECT_TRUE(canvas.dispatch(tree.root(), KeyEvent{}));
    EXPECT_EQ(journal, (std::vector<std::string>{"input menu", "input back"}));
}

TEST_F(Routing, HiddenAndPausedItemsDoNotReceive) {
    menu->hide();
    // While the tree is paused, a PAUSABLE item is passed over and an ALWAYS item still receives.
    // With menu hidden, that leaves back alone.
    front->set_pause_mode(Node::PauseMode::PAUSABLE);
    back->set_pause_mode(Node::PauseMode::ALWAYS);
    tree.set_paused(true);
    EXPECT_TRUE(canvas.dispatch(tree.root(), MouseMotionEvent{}));
    EXPECT_EQ(journal, (std::vector<std::string>{"input back"}));
}

TEST_F(Routing, UnhandledEventsReportSo) {
    back->queue_free();
    // The step lets the queued removal take effect before the dispatch. back must not be used
    // after it.
    tree.step(0.016);
    EXPECT_FALSE(canvas.dispatch(tree.root(), ControllerButtonEvent{}));
    EXPECT_EQ(journal, (std::vector<std::string>{"input menu", "input front"}));
}

TEST_F(Routing, MousePositionArrivesInLocalCoordinates) {
    auto* camera = tree.root().emplace_child<Camera2D>("camera");
    camera->set_position({100, 0});
    world->set_camera(camera);
    front->set_position({50, 50});
    front->set_scale({2, 2});
    menu->set_position({50, 50});
    canvas.dispatch(tree.root(), MouseButtonEvent{60, 70});
    // The world is seen from x 100: the screen point (60, 70) is world (160, 70).
    ASSERT_TRUE(front->last_local);
    // World (160, 70) less the position (50, 50) is (110, 20), and halved by the scale of 2 it is
    // (55, 10).
    EXPECT_NEAR(front->last_local->x, 55, 1e-3);
    EXPECT_NEAR(front->last_local->y, 10, 1e-3);
    ASSERT_TRUE(menu->last_local);
    // The overlay has no camera, so the screen point is used directly: (60, 70) less (50, 50) is
    // (10, 20).
    EXPECT_NEAR(menu->last_local->x, 10, 1e-3);
    EXPECT_NEAR(menu->last_local->y, 20, 1e-3);

    journal.clear();
    canvas.dispatch(tree.root(), KeyEvent{});
    // menu did get the key event, but a key has no position, so the earlier (10, 20) must be gone.
    EXPECT_FALSE(menu->last_local);
}

// An item that removes another while handling an event.
class Remover : public Node2D {
public:
    explicit Remover(Node* victim) : Node2D("remover"), _victim(victim) {}

protected:
    void on_input(RoutedEvent&) override {
        // Keeping the returned owner holds the removed node alive while the event is still being
        // routed; dropping it would destroy the node in the middle of the dispatch. Clearing the
        // victim makes any further event do nothing.
        if (_victim) _kept = _victim->parent()->remove_child(_victim);
        _victim = nullptr;
    }

private:
    Node* _victim;
    std::unique_ptr<Node> _kept;
};

TEST_F(Routing, ItemRemovedDuringRoutingIsSkipped) {
    // front is taken out of the tree before its turn.
    auto* remover = overlay->emplace_child<Remover>(front);
    (void)remover;
    // The remover lies in the overlay, above the world layer, so it acts before front is reached.
    // It leaves the event unhandled, and back still gets it.
    EXPECT_TRUE(canvas.dispatch(tree.root(), KeyEvent{}));
    EXPECT_EQ(journal, (std::vector<std::string>{"input menu", "input back"}));
}

}  // namespace
}  // namespace engine
