// Entrances and hover reactions of the animation component on a plain target:
// cascades with their delays, the paused game, a detached component, the
// switches a screen changes before set-up, and the endless bounce.
#include "game/ui/animation_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/ui/bouncing_component.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using Settings = AnimationComponent::Settings;

// One simulated frame. Times in these tests are reached in whole steps of this length, 12 of them
// for 0.2 s, so tolerances are written as multiples of it.
constexpr double FRAME = 1.0 / 60;
// White with zero alpha, so a fade from here to white moves alpha alone and a half-done fade shows
// as an alpha between 0 and 1.
const Color CLEAR = Color::white().with_alpha(0.0f);

// Holds what a target would show on screen. It lives apart from the target because the component
// takes ownership of the target, while the tests still need to read the values.
struct TargetState {
    Vector2 position{100, 50};
    Vector2 scale{1, 1};
    float rotation = 0;
    Vector2 size{200, 80};
    Color self_modulate = Color::white();
    Color modulate = Color::white();
    Vector2 pivot;
    bool visible = true;
    bool linear = false;
};

// Every getter and setter goes straight to the shared TargetState, so a test sees a value as soon
// as the component writes it, without a real control or any drawing.
class FakeTarget : public AnimationTarget {
public:
    explicit FakeTarget(TargetState& s) : state(s) {}
    Vector2 position() const override { return state.position; }
    void set_position(Vector2 p) override { state.position = p; }
    Vector2 scale() const override { return state.scale; }
    void set_scale(Vector2 s) override { state.scale = s; }
    float rotation() const override { return state.rotation; }
    void set_rotation(float r) override { state.rotation = r; }
    Vector2 size() const override { return state.size; }
    void set_size(Vector2 s) override { state.size = s; }
    Color self_modulate() const override { return state.self_modulate; }
    void set_self_modulate(Color c) override { state.self_modulate = c; }
    Color modulate() const override { return state.modulate; }
    void set_modulate(Color c) override { state.modulate = c; }
    // Half the size is stored as the pivot: the default 200 by 80 gives (100, 40), the value the
    // pivot checks expect.
    void center_pivot() override { state.pivot = state.size / 2; }
    bool visible() const override { return state.visible; }
    void set_visible(bool v) override {
        // Setting the value it already has must not emit, or a repeated call would look like a
        // second showing or hiding to the component.
        if (v == state.visible) return;
        state.visible = v;
        // Emitted after the state is written, so a handler that asks visible() gets the new value.
        visibility_changed.emit();
    }
    void set_linear_filter(bool linear) override { state.linear = linear; }
    // A reference, not a copy: the fixture's state() returns it, so both sides look at the same
    // object.
    TargetState& state;
};

class AnimationComponentTest : public ::testing::Test {
protected:
    // A component on a target of its own, joined to the screen at once.
    AnimationComponent* add(const Settings& settings, engine::Node* parent = nullptr) {
        // Each state sits in its own heap allocation, because the FakeTarget keeps a reference to
        // it and growing the vector would otherwise move the states.
        states.push_back(std::make_unique<TargetState>());
        auto component = std::make_unique<AnimationComponent>(std::make_unique<FakeTarget>(*states.back()), settings);
        // Without a parent the component goes under the root. The tree owns it from here on; the
        // returned raw pointer is for observing and for changing settings.
        return (parent ? *parent : tree.root()).add_child(std::move(component));
    }
    TargetState& state(const AnimationComponent* component) {
        // The downcast holds because add() builds each component with a FakeTarget. The const_cast
        // lets callers pass a const pointer even though the target is reached through a non-const
        // component.
        return static_cast<FakeTarget&>(const_cast<AnimationComponent*>(component)->target()).state;
    }
    void run(double seconds) {
        // Runs whole frames until the time is covered. The small margin absorbs rounding: twelve
        // additions of 1/60 may end a hair below 0.2, and without it a thirteenth frame would run.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            tree.step(FRAME);
            // Advanced after the step, so a handler called during a step reads the time at which
            // that frame began; in the first frame it reads 0.
            now += FRAME;
        }
    }
    // The enter values are where the entrance starts, and it ends at the values the target already
    // has. Here the target fades from CLEAR to its own white.
    static Settings fading_in(double time = 0.2, double delay = 0.0) {
        Settings s = AnimationComponent::entrance(time, delay);
        s.enter.modulate = CLEAR;
        return s;
    }

    engine::SceneTree tree;
    std::vector<std::unique_ptr<TargetState>> states;
    double now = 0;
};

TEST_F(AnimationComponentTest, WithoutEntranceItEntersAtSetUpAndReactsToThePointerAtOnce) {
    Settings s;
    s.mouse_hover = true;
    s.hover.scale = {1.2f, 1.2f};
    s.hover.position = {0, -10};
    s.hover.rotation = 90;
    AnimationComponent* c = add(s);
    int entered = 0;
    // Connected before the first step. Set-up happens at the end of that frame and reports entered
    // there, so a later connection would miss it.
    c->entered.connect([&] { ++entered; }).detach();
    EXPECT_FALSE(c->is_set_up()) << "set-up waits for the end of the frame";
    run(FRAME);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(state(c).pivot, Vector2(100, 40)) << "centred by default";
    c->target().pointer_entered.emit();
    run(0.2);
    EXPECT_EQ(state(c).scale, Vector2(1.2f, 1.2f));
    // The rest position is (100, 50), and the hover offset (0, -10) makes it (100, 40). Leaving
    // must bring back exactly (100, 50), with no offset left over.
    EXPECT_EQ(state(c).position, Vector2(100, 40)) << "the offset is added to the rest position";
    EXPECT_NEAR(state(c).rotation, std::numbers::pi / 2, 1e-5) << "degrees become radians";
    c->target().pointer_exited.emit();
    run(0.2);
    EXPECT_EQ(state(c).scale, Vector2(1, 1));
    EXPECT_EQ(state(c).position, Vector2(100, 50));
    EXPECT_FLOAT_EQ(state(c).rotation, 0);
    EXPECT_EQ(entered, 1) << "hovering never reports entered";
}

TEST_F(AnimationComponentTest, HoverTakesItsTimeAndDelayAndSwitchesTheFilter) {
    Settings s;
    s.mouse_hover = true;
    s.hover_time = 0.5;
    s.hover_delay = 0.25;
    s.hover_linear_filter = true;
    s.hover.modulate_self = Color(1, 0, 0, 1);
    AnimationComponent* c = add(s);
    run(FRAME);
    c->target().pointer_entered.emit();
    // Checked without a step in between: the filter switches as the pointer arrives and does not
    // wait for hover_delay.
    EXPECT_TRUE(state(c).linear);
    run(0.2);
    EXPECT_EQ(state(c).self_modulate, Color::white()) << "still waiting for the delay";
    // Now 0.5 s after the pointer arrived: 0.25 s of delay and about half of the 0.5 s change have
    // passed.
    run(0.3);
    // From white to red, green falls from 1 to 0 while red stays at 1, so green tells how far the
    // change has come.
    EXPECT_GT(state(c).self_modulate.g, 0.0f) << "on its way";
    EXPECT_LT(state(c).self_modulate.g, 1.0f);
    // At 0.8 s the delay and the change, 0.75 s together, are over.
    run(0.3);
    EXPECT_EQ(state(c).self_modulate, Color(1, 0, 0, 1));
    c->target().pointer_exited.emit();
    EXPECT_FALSE(state(c).linear) << "the parent's filtering comes back at once";
}

TEST_F(AnimationComponentTest, ACascadeEntersInOrderEachAfterItsDelay) {
    AnimationComponent* menu = add(fading_in(0.2));
    Settings second = fading_in(0.2, 0.1);
    // The link is made through the component returned by add(), so a predecessor has to be created
    // before the one that follows it.
    second.enter_after = menu;
    AnimationComponent* entry = add(second);
    Settings third = fading_in(0.1);
    third.enter_after = entry;
    third.enter.scale = {0.5f, 0.5f};
    AnimationComponent* button = add(third);
    std::vector<std::pair<std::string, double>> order;
    // One shared list records who entered and when, so both the order and the gaps can be checked.
    // The name is copied into the handler, which outlives the loop variable.
    for (auto [name, c] : {std::pair{"menu", menu}, {"entry", entry}, {"button", button}}) {
        c->entered.connect([&order, this, name = std::string(name)] { order.emplace_back(name, now); }).detach();
    }
    run(FRAME);
    EXPECT_EQ(state(entry).modulate, CLEAR) << "a chained entrance starts from its start values";
    EXPECT_EQ(state(button).scale, Vector2(0.5f, 0.5f));
    // About 0.27 s in all: the menu entered near 0.2 s, and the entry's delay of 0.1 s lasts until
    // about 0.3 s.
    run(0.25);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(state(entry).modulate, CLEAR) << "its own delay is still running";
    run(1.0);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].first, "menu");
    EXPECT_EQ(order[1].first, "entry");
    EXPECT_EQ(order[2].first, "button");
    // Each starts when the one before has entered: 0.2, then 0.1 + 0.2, then 0.1.
    EXPECT_NEAR(order[0].second, 0.2, 3 * FRAME);
    // Gaps are measured between neighbours, so a frame lost in one link does not add up in the
    // next. The tolerance of three frames is 0.05 s.
    EXPECT_NEAR(order[1].second - order[0].second, 0.3, 3 * FRAME);
    EXPECT_NEAR(order[2].second - order[1].second, 0.1, 3 * FRAME);
    EXPECT_EQ(state(button).scale, Vector2(1, 1));
    EXPECT_EQ(state(entry).modulate, Color::white());
}

TEST_F(AnimationComponentTest, ChainedToOneThatNeverEntersItStaysAtItsStartAndIgnoresThePointer) {
    Settings never = fading_in();
    // The target is visible from the start and nothing changes that, so the moment this component
    // waits for does not come.
    never.enter_when_becoming_visible = true;
    AnimationComponent* waiting = add(never);
    Settings s = fading_in();
    s.enter_after = waiting;
    s.mouse_hover = true;
    s.hover.scale = {2, 2};
    AnimationComponent* c = add(s);
    run(1.0);
    EXPECT_FALSE(c->has_entered());
    EXPECT_EQ(state(c).modulate, CLEAR);
    // Hover stays off until the component has entered. Otherwise the scale would go to 2 while the
    // target is still at its entrance start.
    c->target().pointer_entered.emit();
    run(0.5);
    EXPECT_EQ(state(c).scale, Vector2(1, 1));
}

TEST_F(AnimationComponentTest, AChainLinkSetUpAfterItsPredecessorEnteredStillEnters) {
    AnimationComponent* first = add(Settings{});
    // The first one has no entrance and enters in this frame, before its follower exists. A
    // follower that merely waited for the signal would miss it and stay clear, so the state of the
    // predecessor has to count too.
    run(FRAME);
    ASSERT_TRUE(first->has_entered());
    Settings s = fading_in(0.1);
    s.enter_after = first;
    AnimationComponent* late = add(s);
    run(0.3);
    EXPECT_TRUE(late->has_entered());
    EXPECT_EQ(state(late).modulate, Color::white());
}

TEST_F(AnimationComponentTest, SwitchingTheEntranceOffBeforeSetUpShowsTheRestValuesAtOnce) {
    Settings s = fading_in();
    s.enter.position = {0, 300};
    AnimationComponent* c = add(s);
    // Possible because set-up waits for the end of the frame: a change made between add() and the
    // first step still decides how the component starts.
    c->settings().enter_animation = false;
    run(FRAME);
    EXPECT_TRUE(c->has_entered());
    EXPECT_EQ(state(c).modulate, Color::white());
    // The start offset of 300 must not show anywhere: with the entrance off, the target keeps its
    // own position.
    EXPECT_EQ(state(c).position, Vector2(100, 50));
}

TEST_F(AnimationComponentTest, AHiddenTargetEntersWhenShownAndAgainAfterBeingHidden) {
    Settings s = fading_in(0.2);
    s.enter_when_becoming_visible = true;
    s.visible_at_start = false;
    AnimationComponent* c = add(s);
    int entered = 0;
    c->entered.connect([&] { ++entered; }).detach();
    run(0.5);
    EXPECT_FALSE(state(c).visible) << "hidden at set-up";
    EXPECT_EQ(state(c).modulate, CLEAR);
    EXPECT_EQ(entered, 0);
    // Going from hidden to visible emits visibility_changed, which is what starts the entrance
    // here.
    c->target().set_visible(true);
    // Half of the 0.2 s fade, so alpha lies strictly between its ends.
    run(0.1);
    EXPECT_GT(state(c).modulate.a, 0.0f);
    EXPECT_LT(state(c).modulate.a, 1.0f);
    run(0.2);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(state(c).modulate, Color::white());
    c->target().set_visible(false);
    // No step is run after hiding: the start values return at once, so the next showing begins
    // clear instead of flashing the finished look.
    EXPECT_EQ(state(c).modulate, CLEAR);
    c->target().set_visible(true);
    run(0.3);
    EXPECT_EQ(entered, 2);
}

TEST_F(AnimationComponentTest, OneAfterTheOtherThreePropertiesTakeThreeTimesTheEnterTime) {
    Settings s = fading_in(0.2);
    // Modulate, scale and position now run in turn. Each takes the full enter time, so 3 times 0.2
    // s gives 0.6 s.
    s.parallel_animations = false;
    s.enter.scale = {0, 0};
    s.enter.position = {-50, 0};
    AnimationComponent* c = add(s);
    // A negative time marks that entered has not been reported, since the clock starts at 0.
    double at = -1;
    c->entered.connect([&] { at = now; }).detach();
    run(0.5);
    EXPECT_LT(at, 0) << "three steps of 0.2 s are not over after 0.5 s";
    run(0.2);
    EXPECT_NEAR(at, 0.6, 3 * FRAME);
    EXPECT_EQ(state(c).position, Vector2(100, 50));
    EXPECT_EQ(state(c).scale, Vector2(1, 1));
}

TEST_F(AnimationComponentTest, EntrancesAndTheirDelaysRunWhileTheGameIsPaused) {
    // Paused before the component is added, so set-up, the 0.3 s delay and the 0.2 s fade all have
    // to run in a paused tree. They need 0.5 s of the 0.6 s given.
    tree.set_paused(true);
    AnimationComponent* c = add(fading_in(0.2, 0.3));
    run(0.6);
    EXPECT_TRUE(c->has_entered());
    EXPECT_EQ(state(c).modulate, Color::white());
}

TEST_F(AnimationComponentTest, ADetachedComponentAnimatesNothing) {
    Settings s;
    s.mouse_hover = true;
    s.hover.scale = {2, 2};
    // A parent of its own lets the test take the component off the tree indirectly, as happens
    // when a whole screen is removed.
    auto* holder = tree.root().emplace_child<engine::Node>();
    AnimationComponent* c = add(s, holder);
    run(FRAME);
    // The returned pointer keeps the holder and the component alive while they are outside the
    // tree, so the same objects can be put back later.
    std::unique_ptr<engine::Node> detached = tree.root().remove_child(holder);
    // The target can still emit while detached. This hover must neither change the scale now nor
    // be left half done.
    c->target().pointer_entered.emit();
    run(0.5);
    EXPECT_EQ(state(c).scale, Vector2(1, 1));
    // Back on screen it reacts again.
    tree.root().add_child(std::move(detached));
    c->target().pointer_entered.emit();
    run(0.5);
    EXPECT_EQ(state(c).scale, Vector2(2, 2));
}

TEST(BouncingComponentTest, PulsesAroundItsCentreForeverBackToTheScaleItHad) {
    engine::SceneTree tree;
    TargetState s;
    auto* bounce = tree.root().add_child(
        std::make_unique<BouncingComponent>(std::make_unique<FakeTarget>(s), BouncingComponent::Settings{}));
    // Checked before any step: the pivot is centred as soon as the component joins the tree.
    EXPECT_EQ(s.pivot, Vector2(100, 40));
    std::vector<float> scales;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        tree.step(FRAME);
        // Sampled after the step, so index 59 is the scale at 1.0 s and index 30 the scale just
        // past the half second.
        scales.push_back(s.scale.x);
    }
    // Up in the first half second, back in the second, and again in every later second.
    for (int second = 0; second < 3; ++second) {
        EXPECT_NEAR(scales[static_cast<size_t>(60 * second + 30)], 1.1f, 0.01f) << second;
        EXPECT_NEAR(scales[static_cast<size_t>(60 * second + 59)], 1.0f, 0.01f) << second;
    }
    // The two bounds cover every frame, not just the sampled peaks, so an overshoot or a drift
    // from one pulse to the next would show.
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.1f + 1e-4f);
    EXPECT_GE(*std::min_element(scales.begin(), scales.end()), 1.0f - 1e-4f);
    EXPECT_TRUE(bounce->is_bouncing());
}

}  // namespace
}  // namespace game
