// The on-screen keyboard's rules, with a presenter that records what it is asked to show.
#include "game/ui/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using Kind = OnScreenKeyboard::KeyKind;

// Keeps texts, full flags and shift states in the order received, so tests can check the last
// display as well as the number of updates.
struct Shown : OnScreenKeyboardPresenter {
    std::vector<std::string> texts;
    std::vector<bool> full;
    std::vector<bool> shifts;
    int closed = 0;
    void show_text(const std::string& s, bool f) override {
        texts.push_back(s);
        full.push_back(f);
    }
    void show_shift(bool s) override { shifts.push_back(s); }
    void close() override { ++closed; }
};

// The position of the key that types `c`, or of the first key of a kind.
std::pair<size_t, size_t> find(const OnScreenKeyboard& k, Kind kind, const std::string& c = {}) {
    const auto& layout = k.layout();
    for (size_t r = 0; r < layout.size(); ++r) {
        for (size_t col = 0; col < layout[r].size(); ++col) {
            if (layout[r][col].kind == kind && (c.empty() || layout[r][col].lower == c)) return {r, col};
        }
    }
    // ADD_FAILURE marks the test as failed without stopping it, so a position must still be
    // returned.
    ADD_FAILURE() << "no key " << c;
    return {0, 0};
}

struct KeyboardTest : ::testing::Test {
    Shown shown;
    std::vector<std::string> submitted;
    int cancelled = 0;
    std::optional<OnScreenKeyboard> keyboard;

    // Attaching shows the starting text at once, which is why shown.texts holds "Al" before the
    // first key. The field takes the text, the password flag and the maximum length, where 0 means
    // twenty.
    OnScreenKeyboard& open(OnScreenKeyboard::Field field) {
        keyboard.emplace(
            std::move(field), [this](const std::string& t) { submitted.push_back(t); }, [this] { ++cancelled; });
        keyboard->attach(&shown);
        return *keyboard;
    }
    void press(Kind kind, const std::string& c = {}) {
        auto [r, col] = find(*keyboard, kind, c);
        keyboard->press(r, col);
    }
};

// SHIFT then e types E, and x comes out small because the letter switches shift off again and
// reports it. Two backspaces cut "AlEx 7" to "AlEx". DONE closes the keyboard, and later keys,
// submit() and cancel() must neither change the text nor run a callback.
TEST_F(KeyboardTest, KeysTypeShiftHoldsForOneLetterAndDoneHandsTheTextBack) {
    auto& k = open({"Al", false, 0});
    EXPECT_EQ(shown.texts, std::vector<std::string>{"Al"});
    press(Kind::SHIFT);
    press(Kind::CHARACTER, "e");
    press(Kind::CHARACTER, "x");
    press(Kind::SPACE);
    press(Kind::CHARACTER, "7");
    EXPECT_EQ(k.text(), "AlEx 7");
    EXPECT_EQ(shown.shifts, (std::vector<bool>{true, false}));
    press(Kind::BACKSPACE);
    press(Kind::BACKSPACE);
    EXPECT_EQ(shown.texts.back(), "AlEx");

    press(Kind::DONE);
    EXPECT_EQ(submitted, std::vector<std::string>{"AlEx"});
    EXPECT_EQ(shown.closed, 1);
    EXPECT_FALSE(k.is_open());
    // Nothing more happens once it has closed.
    press(Kind::CHARACTER, "q");
    k.submit();
    k.cancel();
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(k.text(), "AlEx");
}

// The typed z never reaches the caller: cancelling runs its own callback and not the one that
// receives the text.
TEST_F(KeyboardTest, CancelLeavesTheFieldAsItWas) {
    open({"keep", false, 0});
    press(Kind::CHARACTER, "z");
    press(Kind::CANCEL);
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(shown.closed, 1);
}

TEST_F(KeyboardTest, TheLengthIsTheFieldsOrTwentyAndCountsCharactersNotBytes) {
    struct Case {
        const char* name;
        OnScreenKeyboard::Field field;
        std::string typed;
        std::string expected;
    };
    // Four two-byte letters with a maximum of 3 leave three letters, six bytes. In the last case
    // the lone C3 goes but the bracket after it stays, and the unfinished E2 82 at the end goes
    // too.
    const std::vector<Case> cases = {
        {"no maximum takes twenty", {"", false, 0}, std::string(25, 'a'), std::string(20, 'a')},
        {"the field's maximum", {"ab", false, 4}, "cdef", "abcd"},
        {"a longer starting text is cut", {"abcdef", false, 3}, "", "abc"},
        {"accented letters are one each",
         {"", false, 3},
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"control characters are dropped", {"", false, 0}, "a\nb\tc\x7F", "abc"},
        {"bytes that are no UTF-8 are dropped", {"", false, 0}, "a\xFF\xC3(b\xE2\x82", "a(b"},
    };
    for (const Case& c : cases) {
        Shown s;
        OnScreenKeyboard k(c.field, {});
        k.attach(&s);
        k.type(c.typed);
        EXPECT_EQ(k.text(), c.expected) << c.name;
        // The last full flag must agree with the length: "abcdef" with a maximum of 3 is already
        // cut to "abc" and shows as full.
        EXPECT_EQ(s.full.back(), k.length() == k.max_length()) << c.name;
    }
    // Deleting takes a whole character.
    OnScreenKeyboard k({"a\xC3\xA9", false, 0}, {});
    k.backspace();
    EXPECT_EQ(k.text(), "a");
    k.backspace();
    // The text is empty by now, so this backspace must do nothing.
    k.backspace();
    EXPECT_EQ(k.text(), "");
}

// The text ends as four characters in five bytes, so four dashes prove that characters are
// counted. submit() passes on the real text, not the dashes.
TEST_F(KeyboardTest, APasswordShowsOneDashPerCharacterAndHandsBackTheText) {
    auto& k = open({"pw", true, 0});
    press(Kind::CHARACTER, "1");
    k.type("\xC3\xA9");
    EXPECT_EQ(shown.texts.back(), "----");
    EXPECT_EQ(k.shown_text(), "----");
    k.submit();
    EXPECT_EQ(submitted, std::vector<std::string>{"pw1\xC3\xA9"});
}

}  // namespace
}  // namespace game
