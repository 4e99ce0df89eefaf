// Kept minimum sizes: every change a measure reads reaches the top of the
// tree, each level is measured again once, and a tree that did not change is
// not measured again at all.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/label.h"
#include "fake_font.h"

namespace engine {
namespace {

// A leaf whose needs are set by hand; counts its measures.
class Leaf : public Control {
public:
    explicit Leaf(Vector2 needs) : _needs(needs) {}
    void set_needs(Vector2 needs) {
        _needs = needs;
        minimum_size_changed();
    }
    mutable int measures = 0;

protected:
    Vector2 content_minimum_size() const override {
        ++measures;
        return _needs;
    }

private:
    Vector2 _needs;
};

class CountedBox : public BoxContainer {
public:
    explicit CountedBox(bool vertical) : BoxContainer(vertical) { set_separation(0); }
    mutable int measures = 0;
    int layouts = 0;

protected:
    Vector2 content_minimum_size() const override {
        ++measures;
        return BoxContainer::content_minimum_size();
    }
    void sort_children() override {
        ++layouts;
        BoxContainer::sort_children();
    }
};

// Every letter twice as wide as the fake font's.
class WideFont : public testing::FakeFont {
public:
    float advance(char32_t c) const override { return 2 * FakeFont::advance(c); }
};
class WideFonts : public FontSource {
public:
    const Font& get(bool, int) const override { return _font; }

private:
    WideFont _font;
};

class MinimumSizeCache : public ::testing::Test {
protected:
    void SetUp() override {
        screen = tree.root().emplace_child<Control>();
        auto theme = std::make_shared<Theme>();
        theme->fonts = &fonts;
        screen->set_theme(theme);
    }
    // A column of boxes, each holding two leaves and the next box.
    std::vector<CountedBox*> chain(int depth) {
        std::vector<CountedBox*> boxes;
        Node* parent = screen;
        for (int i = 0; i < depth; ++i) {
            auto* box = parent->emplace_child<CountedBox>(true);
            box->emplace_child<Leaf>(Vector2{10, 10});
            box->emplace_child<Leaf>(Vector2{10, 10});
            boxes.push_back(box);
            parent = box;
        }
        return boxes;
    }
    static Leaf* first_leaf(const CountedBox& box) { return dynamic_cast<Leaf*>(box.child(0)); }

    testing::FakeFonts fonts;
    SceneTree tree;
    Control* screen = nullptr;
};

TEST_F(MinimumSizeCache, ADeepChangeReachesTheTopAndMeasuresEachLevelOnce) {
    const auto boxes = chain(12);
    CountedBox& top = *boxes.front();
    ASSERT_EQ(top.minimum_size(), Vector2(10, 10 * 2 * 12));
    for (CountedBox* box : boxes) box->measures = 0;
    for (CountedBox* box : boxes) first_leaf(*box)->measures = 0;

    first_leaf(*boxes.back())->set_needs({300, 10});
    EXPECT_EQ(top.minimum_size(), Vector2(300, 10 * 2 * 12));
    EXPECT_EQ(top.size().x, 300) << "the top grows to its new minimum";
    for (size_t level = 0; level < boxes.size(); ++level) {
        EXPECT_EQ(boxes[level]->measures, 1) << "level " << level;
        EXPECT_EQ(first_leaf(*boxes[level])->measures, level + 1 == boxes.size() ? 1 : 0) << "level " << level;
    }
}

// Each level laid out again once, whether the change makes the tree grow or fits in its room:
// laying out below again at every level on the way up costs the depth squared.
TEST_F(MinimumSizeCache, ADeepChangeLaysOutEachLevelOnce) {
    for (const Vector2 room : {Vector2{0, 0}, Vector2{400, 400}}) {
        SCOPED_TRACE(room.x);
        const auto boxes = chain(12);
        CountedBox& top = *boxes.front();
        top.set_size(room);
        for (CountedBox* box : boxes) box->layouts = 0;

        first_leaf(*boxes.back())->set_needs({300, 10});
        for (size_t level = 0; level < boxes.size(); ++level) {
            EXPECT_EQ(boxes[level]->layouts, 1) << "level " << level;
            EXPECT_GE(boxes[level]->size().x, 300) << "level " << level;
        }
        EXPECT_GE(first_leaf(*boxes.back())->size().x, 300);
        screen->remove_child(&top);
    }
}

TEST_F(MinimumSizeCache, AnUnchangedTreeIsNotMeasuredAgain) {
    const auto boxes = chain(12);
    CountedBox& top = *boxes.front();
    top.set_size({400, 400});
    for (CountedBox* box : boxes) box->measures = 0;
    for (CountedBox* box : boxes) first_leaf(*box)->measures = 0;

    top.queue_sort();
    top.set_size({500, 600});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(top.minimum_size(), Vector2(10, 240));
    for (size_t level = 0; level < boxes.size(); ++level) {
        EXPECT_EQ(boxes[level]->measures, 0) << "level " << level;
        EXPECT_EQ(first_leaf(*boxes[level])->measures, 0) << "level " << level;
    }
    EXPECT_EQ(boxes.back()->size().x, 500) << "laid out all the same";
}

// top: a column of a label and a row; the row holds leaves a and b and a grid of two columns.
struct Tree {
    CountedBox* top;
    Label* label;
    CountedBox* row;
    Leaf* a;
    Leaf* b;
    GridContainer* grid;
    std::vector<Leaf*> cells;
};

TEST_F(MinimumSizeCache, EveryChangeAMeasureReadsReachesTheTop) {
    WideFonts wide;
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        Vector2 top;
    };
    const Case cases[] = {
        {"nothing", [](Tree&) {}, {100, 26}},
        {"a leaf needs more",
         [](Tree& t) {
             t.b->set_needs({120, 10});
         },
         {200, 26}},
        {"a custom minimum",
         [](Tree& t) {
             t.cells[0]->set_custom_minimum_size({0, 50});
         },
         {100, 71}},
        {"the label's text", [](Tree& t) { t.label->set_text("abcdefghjklm"); }, {120, 26}},
        {"a leaf hidden", [](Tree& t) { t.b->hide(); }, {80, 26}},
        {"a leaf hidden while its row was, then the row shown",
         [](Tree& t) {
             t.row->hide();
             t.b->hide();
             t.row->show();
         },
         {80, 26}},
        {"a leaf added",
         [](Tree& t) {
             t.row->emplace_child<Leaf>(Vector2{50, 40});
         },
         {150, 56}},
        {"a leaf removed", [](Tree& t) { t.row->remove_child(t.a); }, {90, 26}},
        {"a leaf freed", [](Tree& t) { t.a->queue_free(); }, {90, 26}},
        {"a cell moved to another column", [](Tree& t) { t.grid->move_child(t.cells[2], 0); }, {80, 26}},
        {"a theme with wider letters",
         [&wide](Tree& t) {
             auto theme = std::make_shared<Theme>();
             theme->fonts = &wide;
             t.top->set_theme(theme);
         },
         {160, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        t.top = screen->emplace_child<CountedBox>(true);
        t.label = t.top->emplace_child<Label>("abcdefgh");
        t.row = t.top->emplace_child<CountedBox>(false);
        t.a = t.row->emplace_child<Leaf>(Vector2{10, 10});
        t.b = t.row->emplace_child<Leaf>(Vector2{20, 10});
        t.grid = t.row->emplace_child<GridContainer>(2);
        t.grid->set_separation(0, 0);
        for (float width : {10, 30, 40}) t.cells.push_back(t.grid->emplace_child<Leaf>(Vector2{width, 5}));
        // Measured once before the change, so that every level keeps a size.
        ASSERT_EQ(t.top->minimum_size(), Vector2(100, 26));
        c.change(t);
        EXPECT_EQ(t.top->minimum_size(), c.top);
        screen->remove_child(t.top);
    }
}

// Text is measured with the theme of the nearest control above it that has one, also after a
// theme above was set or taken away and after the text moved under another control.
TEST_F(MinimumSizeCache, TextIsMeasuredWithTheThemeNearestAboveIt) {
    WideFonts wide;
    auto wide_theme = std::make_shared<Theme>();
    wide_theme->fonts = &wide;
    auto* outer = screen->emplace_child<CountedBox>(true);
    auto* inner = outer->emplace_child<CountedBox>(true);
    auto* label = inner->emplace_child<Label>("abcd");
    const float narrow = label->minimum_size().x;
    ASSERT_GT(narrow, 0);
    outer->set_theme(wide_theme);
    EXPECT_EQ(label->minimum_size().x, 2 * narrow) << "a theme set above after the text entered";
    outer->set_theme(nullptr);
    EXPECT_EQ(label->minimum_size().x, narrow) << "the theme above taken away";
    auto* wide_box = screen->emplace_child<CountedBox>(true);
    wide_box->set_theme(wide_theme);
    wide_box->add_child(inner->remove_child(label));
    EXPECT_EQ(label->minimum_size().x, 2 * narrow) << "moved under another theme";
    screen->remove_child(outer);
    EXPECT_EQ(label->minimum_size().x, 2 * narrow) << "its old place gone";
    const std::unique_ptr<Node> out = screen->remove_child(wide_box);
    EXPECT_EQ(label->minimum_size().x, 2 * narrow) << "outside the tree";
}

TEST_F(MinimumSizeCache, WrappedTextIsMeasuredAgainAtItsNewWidth) {
    auto* top = screen->emplace_child<CountedBox>(true);
    top->emplace_child<Leaf>(Vector2{100, 26});
    auto* text = top->emplace_child<Label>("aaaa bbbb cccc");
    text->set_wrap(true);
    text->set_fit_content(true);
    text->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    // One line at 200 wide; the spare height goes to the text.
    top->set_size({200, 58});
    ASSERT_EQ(top->minimum_size().y, 26 + 16);
    ASSERT_EQ(text->size().y, 32);
    // Two lines at 100 wide: exactly the height it had, so the text itself announces nothing.
    top->set_size({100, 58});
    ASSERT_EQ(text->size(), Vector2(100, 32));
    EXPECT_EQ(top->minimum_size().y, 26 + 32);
}

// Reads a value that nothing announces.
class Restless : public Control {
public:
    explicit Restless(const float& width) : _width(width) {}

protected:
    Vector2 content_minimum_size() const override { return {_width, 10}; }
    bool caches_minimum_size() const override { return false; }

private:
    const float& _width;
};

TEST_F(MinimumSizeCache, AControlThatCannotKeepItsMeasureKeepsNoneAboveIt) {
    float width = 10;
    const auto boxes = chain(3);
    boxes.back()->emplace_child<Restless>(width);
    EXPECT_EQ(boxes.front()->minimum_size().x, 10);
    width = 70;
    EXPECT_EQ(boxes.front()->minimum_size().x, 70);
    EXPECT_GT(boxes.front()->measures, 1);
}

}  // namespace
}  // namespace engine
