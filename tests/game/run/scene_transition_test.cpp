/*
 * Drives scene changes frame by frame and checks the order of what happens. A change announces its
 * start, optionally fades to black, swaps the scenes under the root, fades back and announces its
 * end. Scenes, signals and loading callbacks all write to one journal, so their order can be
 * compared as a list. The tests also cover a paused tree, a caller that dies with the old scene,
 * an unknown scene and a service destroyed halfway.
 */
#include "game/run/scene_transition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace {

using engine::Node;
using engine::SceneTree;
using game::FadeOverlay;
using game::SceneTransition;

// Twenty frames make one second, the length of a whole fade.
constexpr double FRAME = 0.05;

// A scene that writes when it enters and leaves the tree.
class Screen : public Node {
public:
    // The journal is borrowed and is written to on exit too, so it has to outlive the tree that
    // holds the screen.
    Screen(std::string name, std::vector<std::string>* journal) : Node(std::move(name)), _journal(journal) {}

protected:
    void on_enter_tree() override { _journal->push_back("enter " + name()); }
    void on_exit_tree() override { _journal->push_back("exit " + name()); }

private:
    std::vector<std::string>* _journal;
};

class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() {
        SceneTransition::Options options;
        options.make_scene = [this](std::string_view location) -> std::unique_ptr<Node> {
            // Any other name yields null, which is how the unknown scene is brought about.
            if (location != "main_menu" && location != "shop" && location != "battle") return nullptr;
            return std::make_unique<Screen>(std::string(location), &journal);
        };
        options.make_overlay = [this] {
            auto o = std::make_unique<FadeOverlay>();
            // The handle doesn't own the overlay and tests false once it is gone, so the callbacks
            // below can note -1 for "no overlay" and not read a dead node.
            last_overlay = engine::Handle<FadeOverlay>(o.get());
            return o;
        };
        options.loading_started = [this] {
            journal.push_back("loading started");
            alpha_at_loading.push_back(last_overlay ? last_overlay->color().a : -1.0f);
        };
        options.loading_finished = [this] {
            journal.push_back("loading finished");
            alpha_at_loading.push_back(last_overlay ? last_overlay->color().a : -1.0f);
        };
        transition = std::make_unique<SceneTransition>(tree, std::move(options));
        connections += transition->scene_change_started.connect([this] { journal.push_back("started"); });
        connections += transition->scene_change_finished.connect([this] {
            journal.push_back("finished");
            alpha_at_finish = last_overlay ? last_overlay->color().a : -1.0f;
        });
    }

    FadeOverlay* overlay() {
        for (size_t i = 0; i < tree.root().child_count(); ++i) {
            // A node queued for deletion is still a child until it is freed, so it is skipped
            // here.
            if (auto* o = dynamic_cast<FadeOverlay*>(tree.root().child(i)); o && !o->is_queued_for_deletion()) return o;
        }
        return nullptr;
    }
    // Runs frames until the waiting task has its answer (at most `limit` seconds).
    void run_until(const std::optional<bool>& result, double limit = 5.0) {
        // Unscaled time goes on while the tree is paused, so the limit also works there. When it
        // runs out the result stays empty and the caller's check fails.
        const double begin = tree.unscaled_time();
        while (!result && tree.unscaled_time() - begin < limit) tree.step(FRAME);
    }
    // Starts a change and keeps its result.
    void start(std::string location, bool fade, std::optional<bool>& result) {
        // The lambda captures nothing on purpose: it is a temporary, and captures would die with
        // it while the coroutine is still suspended. Parameters are kept in the coroutine's frame.
        // The result is a reference, so it must outlive the task.
        waiter.start([](SceneTransition& t, std::string l, bool f, std::optional<bool>& r) -> engine::Task<> {
            r = co_await t.change_scene(std::move(l), f);
        }(*transition, std::move(location), fade, result));
    }

    std::vector<std::string> journal;  // outlives the tree, which logs exits
    SceneTree tree;
    std::unique_ptr<SceneTransition> transition;
    engine::ConnectionList connections;
    engine::TaskList waiter;
    engine::Handle<FadeOverlay> last_overlay;
    std::vector<float> alpha_at_loading;
    float alpha_at_finish = -1.0f;
};

TEST_F(SceneTransitionTest, FadeTakesASecondThroughBlackAndLeavesNoOverlay) {
    // A first change without a fade puts a scene in place, so that the fade under test has one to
    // leave.
    std::optional<bool> first;
    start("main_menu", false, first);
    run_until(first);
    ASSERT_EQ(first, true);
    journal.clear();

    std::optional<bool> result;
    const double begin = tree.unscaled_time();
    // The task runs up to its first wait inside this call, so the start is already in the journal
    // before any frame has passed.
    start("shop", true, result);
    // Started before the screen darkens.
    ASSERT_EQ(journal, std::vector<std::string>{"started"});
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->color(), engine::Color::black().with_alpha(0.0f));
    EXPECT_EQ(overlay()->parent(), &tree.root());

    float darkest = 0.0f;
    double black_at = -1.0;
    while (!result && tree.unscaled_time() - begin < 5.0) {
        tree.step(FRAME);
        if (FadeOverlay* o = overlay()) {
            EXPECT_EQ(o, tree.root().child(tree.root().child_count() - 1)) << "the overlay stays on top";
            darkest = std::max(darkest, o->color().a);
            // Keeps just the first moment of full black, which should come halfway, after about
            // 0.5 s.
            if (o->color().a >= 1.0f && black_at < 0) black_at = tree.unscaled_time() - begin;
        }
    }
    ASSERT_EQ(result, true);
    const double took = tree.unscaled_time() - begin;
    // The tiny allowance covers rounding, as 0.05 has no exact binary form and is added up some
    // twenty times. The upper bound leaves four frames, 0.2 s, for the steps between the fades.
    EXPECT_GE(took, 1.0 - 1e-9);
    EXPECT_LT(took, 1.0 + 4 * FRAME);
    EXPECT_FLOAT_EQ(darkest, 1.0f);
    EXPECT_NEAR(black_at, 0.5, 2 * FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "loading started", "exit main_menu", "enter shop",
                                                 "loading finished", "finished"}));
    // The screens are swapped behind full black, and finished comes once it is clear again.
    EXPECT_EQ(alpha_at_loading, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(alpha_at_finish, 0.0f);
    EXPECT_EQ(transition->current_scene()->name(), "shop");
    tree.step(FRAME);
    EXPECT_EQ(overlay(), nullptr);
    // overlay() already ignores a node queued for deletion, so only the child count shows that it
    // has really been freed.
    EXPECT_EQ(tree.root().child_count(), 1u);
    EXPECT_EQ(transition->changes_running(), 0u);
}

TEST_F(SceneTransitionTest, WithoutFadeThePlatformIsNotTold) {
    std::optional<bool> menu, shop;
    start("main_menu", false, menu);
    run_until(menu);
    start("shop", false, shop);
    run_until(shop);
    EXPECT_EQ(shop, true);
    // No "loading started" or "loading finished" appears: those callbacks belong to the change
    // with a fade.
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "enter main_menu", "finished", "started", "exit main_menu",
                                                 "enter shop", "finished"}));
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(SceneTransitionTest, FadesWhilePaused) {
    std::optional<bool> menu, result;
    start("main_menu", false, menu);
    run_until(menu);
    // If the fade obeyed the pause, run_until would reach its limit and leave the result empty.
    tree.set_paused(true);  // from the pause menu
    start("battle", true, result);
    run_until(result);
    EXPECT_EQ(result, true);
    EXPECT_EQ(transition->current_scene()->name(), "battle");
}

TEST_F(SceneTransitionTest, FinishesWhenTheCallerBelongsToTheOldScene) {
    std::optional<bool> menu;
    start("main_menu", false, menu);
    run_until(menu);
    // The menu's own task asks for the change and dies with the menu.
    bool caller_resumed = false;
    // The task belongs to the menu node and is destroyed when the menu leaves. The change must
    // therefore be carried by the transition itself, or it would stop halfway under a black
    // screen.
    transition->current_scene()->start([](SceneTransition& t, bool& resumed) -> engine::Task<> {
        co_await t.change_scene("shop");
        resumed = true;
    }(*transition, caller_resumed));
    // There is no result to wait for, so a fixed time is run: 40 frames are two seconds, twice the
    // length of a fade.
    for (int i = 0; i < 40; ++i) tree.step(FRAME);
    EXPECT_FALSE(caller_resumed);
    EXPECT_EQ(transition->current_scene()->name(), "shop");
    EXPECT_EQ(journal.back(), "finished");
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(SceneTransitionTest, UnknownSceneKeepsTheCurrentOne) {
    std::optional<bool> menu, other;
    start("main_menu", false, menu);
    run_until(menu);
    engine::log::Capture capture;
    start("credits_of_nowhere", true, other);
    run_until(other);
    // The failed change answers false but still announces its end, so listeners that reacted to
    // the start are not left waiting.
    EXPECT_EQ(other, false);
    EXPECT_TRUE(capture.contains("There is no scene \"credits_of_nowhere\""));
    EXPECT_EQ(transition->current_scene()->name(), "main_menu");
    EXPECT_EQ(journal.back(), "finished");
}

TEST_F(SceneTransitionTest, WaitersOfAChangeCutShortAreReleased) {
    std::optional<bool> result;
    bool ended = false;
    waiter.start([](SceneTransition& t, bool& done) -> engine::Task<> {
        // The destructor runs whether the coroutine finishes or is destroyed while suspended, so
        // it marks the end of the waiter in both cases.
        struct Mark {
            bool* done;
            ~Mark() { *done = true; }
        } mark{&done};
        co_await t.change_scene("shop");
    }(*transition, ended));
    // One frame of 0.05 s is well short of the half second to black, so the change is surely still
    // under way.
    tree.step(FRAME);
    transition.reset();  // the service goes away in the middle of the fade
    EXPECT_TRUE(ended);
    // The task list must not keep the finished waiter either.
    EXPECT_EQ(waiter.size(), 0u);
}

}  // namespace
