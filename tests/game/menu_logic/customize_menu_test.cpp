// The customise menu's rules over the game's own cosmetics: what each level
// and rating unlocks, one pressed button per tab, the arena and frame that
// cannot be let go, locked presses undone, and Back saving the profile.
#include "game/menu_logic/customize_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/content/content_set.h"
#include "game/menu_logic/menu_fixture.h"

namespace game {
namespace {

using Tab = CustomizeMenu::Tab;
using test_support::MenuGame;
using test_support::real_content;

// Stands in for the screen and writes down what the menu asks of it. Layer orders and frames go
// into lists of their own, so a test can compare each exactly; the order between the lists is not
// kept.
struct RecordingPresenter : CustomizeMenuPresenter {
    std::vector<std::string> calls;
    std::vector<int> top_layer;
    std::vector<int> frames_shown;  // -1: none
    void build_tabs() override { calls.push_back("build"); }
    // Not recorded, because the tests read the state of the buttons from the menu's own entries.
    void show_entry(Tab, size_t) override {}
    void set_top_layer_order(int order) override { top_layer.push_back(order); }
    void update_frame(const FrameData* frame) override { frames_shown.push_back(frame ? int(frame->type) : -1); }
    void focus_on_open() override { calls.push_back("focus_on_open"); }
    void focus_first(Tab tab) override { calls.push_back("focus " + std::to_string(int(tab))); }
    void close() override { calls.push_back("close"); }
};

// Holds a game with the real cosmetics and the menu over it. The constructor only prepares the
// profile, and the menu is built in open(), so a test can still change the profile between the
// two.
struct Menu {
    explicit Menu(int level = 1, int elo = 0, int highest_elo = 0) : g(BuildFeatures{}, real_content) {
        g.profile.set_level(level);
        // The order matters: the profile remembers the highest rating it was given, and the second
        // call sets the present one. Menu(1, 1000, 1250) ends at 1000 with 1250 as its highest;
        // the other way round the player would stand at 1250.
        g.profile.set_elo(highest_elo);
        g.profile.set_elo(elo);
    }
    CustomizeMenu& open() {
        menu.emplace(g.context(), presenter);
        // Connected before open(), so anything announced while opening is recorded as well; tests
        // that look at a single press clear the list first. An entry reads tab, type and sign,
        // such as "1:3+" for type 3 pressed in tab 1.
        connection = menu->toggled.connect([this](Tab tab, int type, bool pressed) {
            announced.push_back(std::to_string(int(tab)) + ":" + std::to_string(type) + (pressed ? "+" : "-"));
        });
        menu->open();
        return *menu;
    }
    // The index of the entry of that type in the tab.
    size_t at(Tab tab, int type) const {
        const auto& list = menu->entries(tab);
        const auto it = std::find_if(list.begin(), list.end(), [type](const auto& e) { return e.type == type; });
        EXPECT_NE(it, list.end()) << "no entry of type " << type;
        return static_cast<size_t>(it - list.begin());
    }
    // The types of the pressed buttons in the order of the tab. Returning all of them lets a test
    // see both a missing choice and two buttons pressed at once.
    std::vector<int> pressed(Tab tab) const {
        std::vector<int> out;
        for (const auto& e : menu->entries(tab)) {
            if (e.pressed) out.push_back(e.type);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the connection goes first, then the list it
    // writes to, then the menu, and only after it the presenter and the game the menu works on.
    // Keep this order when adding members.
    MenuGame g;
    RecordingPresenter presenter;
    std::optional<CustomizeMenu> menu;
    std::vector<std::string> announced;
    engine::Connection connection;
};

TEST(CustomizeMenu, TheSharedListsAndTheTabsAreInTheOrderOfUnlocking) {
    Menu m;
    const ContentDatabase& content = m.g.game().content();
    auto levels = [](const auto& list) {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(r->unlock_level);
        return out;
    };
    // The files come in name order, which is not the order of unlocking; the shared lists are.
    ContentSet files;
    // Loads the content a second time into a plain set, which keeps the order of the files for
    // comparison with the game's sorted lists.
    real_content(files);
    // If the files were already in order of unlocking, the checks for sorted lists below would
    // prove nothing, so the test stops here in that case.
    ASSERT_FALSE(std::ranges::is_sorted(levels(files.backgrounds)));
    ASSERT_FALSE(std::ranges::is_sorted(levels(files.avatars)));
    m.open();
    EXPECT_TRUE(std::ranges::is_sorted(levels(content.group_backgrounds())));
    EXPECT_TRUE(std::ranges::is_sorted(levels(content.group_avatars())));
    std::vector<int> ratings;
    for (const auto& f : content.group_frames()) ratings.push_back(f->unlock_elo);
    EXPECT_TRUE(std::ranges::is_sorted(ratings));
    // The tabs show the lists in that order; name colours and flairs keep the content's.
    ASSERT_EQ(m.menu->entries(Tab::BACKGROUNDS).size(), content.group_backgrounds().size());
    // The sizes were asserted equal just before, so the index is valid in both lists.
    for (size_t i = 0; i < content.group_backgrounds().size(); ++i)
        EXPECT_EQ(m.menu->entries(Tab::BACKGROUNDS)[i].type, content.group_backgrounds()[i]->type);
    ASSERT_EQ(m.menu->entries(Tab::FRAMES).size(), content.group_frames().size());
    for (size_t i = 0; i < content.group_frames().size(); ++i)
        EXPECT_EQ(m.menu->entries(Tab::FRAMES)[i].type, content.group_frames()[i]->type);
    ASSERT_EQ(m.menu->entries(Tab::NAME_COLORS).size(), files.name_colors.size());
    for (size_t i = 0; i < files.name_colors.size(); ++i)
        EXPECT_EQ(m.menu->entries(Tab::NAME_COLORS)[i].type, files.name_colors[i]->type);
    EXPECT_EQ(m.presenter.top_layer, std::vector<int>{CustomizeMenu::TOP_LAYER_OPEN});
    // The tabs have to be built before the focus can go to one of their buttons.
    EXPECT_EQ(m.presenter.calls, (std::vector<std::string>{"build", "focus_on_open"}));
}

TEST(CustomizeMenu, ALevelOnePlayerSeesTheLevelOfEveryLockAndThePlatformAvatarOpen) {
    Menu m(1);
    m.open();
    int locked = 0;
    for (Tab tab : {Tab::BACKGROUNDS, Tab::AVATARS}) {
        const auto& list = m.menu->entries(tab);
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            SCOPED_TRACE(std::to_string(int(tab)) + ":" + std::to_string(e.type));
            // At level 1 a record is locked when it asks for more than level 1, with one
            // exception: the platform's avatar is open whatever its unlock value.
            EXPECT_EQ(e.locked, e.unlock_value > 1 && !e.platform_avatar);
            const CustomizeMenu::LockText text = m.menu->lock_text(tab, i);
            if (!e.locked) {
                EXPECT_TRUE(text.markup.empty());
                continue;
            }
            ++locked;
            // The markup keeps its placeholder, and the name and number to fill in come beside it.
            // The text can then be translated first and the number put in afterwards.
            EXPECT_EQ(text.markup, "Unlocked at player level {level}");
            EXPECT_EQ(text.value_name, "level");
            EXPECT_EQ(text.value, e.unlock_value);
        }
    }
    // Makes sure that the loop really met locked records; with none, its checks of the lock text
    // would never have run.
    EXPECT_GE(locked, 8) << "arenas from level 2 and avatars from level 3 on";
    EXPECT_FALSE(m.menu->entries(Tab::AVATARS)[m.at(Tab::AVATARS, AvatarData::PLATFORM)].locked);
    for (Tab tab : {Tab::NAME_COLORS, Tab::BANNER_FLAIRS}) {
        for (const auto& e : m.menu->entries(tab)) EXPECT_FALSE(e.locked) << "name colours and flairs are free";
    }
}

TEST(CustomizeMenu, FramesFollowTheHighestRatingEverReached) {
    // The rating fell from 1250 to 1000: the frames up to 1250 stay open.
    Menu m(1, 1000, 1250);
    m.open();
    // Forgets the frame shown on opening, so that the last check sees only the one from the press.
    m.presenter.frames_shown.clear();
    const auto& frames = m.menu->entries(Tab::FRAMES);
    EXPECT_FALSE(frames[m.at(Tab::FRAMES, FrameData::SILVER)].locked);
    EXPECT_FALSE(frames[m.at(Tab::FRAMES, FrameData::PLATINUM)].locked) << "1200 lies between 1000 and 1250";
    const size_t diamond = m.at(Tab::FRAMES, FrameData::DIAMOND);
    EXPECT_TRUE(frames[diamond].locked);
    const CustomizeMenu::LockText text = m.menu->lock_text(Tab::FRAMES, diamond);
    EXPECT_EQ(text.markup, "Unlocked at {amount} {MMR}");
    EXPECT_EQ(text.value_name, "amount");
    // 1300 is above the highest rating of 1250, so this frame stays locked, and its text names the
    // rating to reach.
    EXPECT_EQ(text.value, 1300);
    // Choosing the platinum frame shows it on the panel at once.
    m.menu->press(Tab::FRAMES, m.at(Tab::FRAMES, FrameData::PLATINUM));
    EXPECT_EQ(m.g.profile.selected_frame(), FrameData::PLATINUM);
    EXPECT_EQ(m.presenter.frames_shown, std::vector<int>{FrameData::PLATINUM});
}

TEST(CustomizeMenu, TheChosenArenaAndFrameCannotBeLetGo) {
    for (Tab tab : {Tab::BACKGROUNDS, Tab::FRAMES}) {
        SCOPED_TRACE(int(tab));
        // Level 10 and a rating of 2000 are high enough to open the entries at index 1 and 2 in
        // both tabs; a locked one would refuse the press.
        Menu m(10, 2000, 2000);
        m.open();
        const int first = m.menu->entries(tab)[1].type, second = m.menu->entries(tab)[2].type;
        m.menu->press(tab, 1);
        EXPECT_EQ(m.pressed(tab), std::vector<int>{first});
        // A second choice releases the first.
        m.menu->press(tab, 2);
        EXPECT_EQ(m.pressed(tab), std::vector<int>{second});
        // Pressing the chosen one again leaves it chosen and marked.
        m.menu->press(tab, 2);
        EXPECT_EQ(m.pressed(tab), std::vector<int>{second});
        // Arena and frame are kept in separate fields of the profile, so the check reads the one
        // that belongs to the tab.
        const int chosen =
            tab == Tab::BACKGROUNDS ? int(m.g.profile.background_type()) : int(m.g.profile.selected_frame());
        EXPECT_EQ(chosen, second);
    }
}

TEST(CustomizeMenu, OtherTabsLetTheChosenButtonGoWhileTheProfileKeepsIt) {
    struct Case {
        Tab tab;
        int type;
        // Reads this tab's choice from the profile as an int, since each kind of cosmetic has its
        // own type.
        std::function<int(const PlayerProfile&)> choice;
    };
    const Case cases[] = {
        {Tab::AVATARS, AvatarData::DOC, [](const PlayerProfile& p) { return int(p.avatar_type()); }},
        {Tab::NAME_COLORS, NameColorData::FROST, [](const PlayerProfile& p) { return int(p.name_color_type()); }},
        {Tab::BANNER_FLAIRS, BannerFlairData::SNOW, [](const PlayerProfile& p) { return int(p.banner_flair_type()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tab));
        Menu m(10);
        m.open();
        ASSERT_EQ(m.pressed(c.tab).size(), 1u) << "the profile's choice is pressed on opening";
        m.announced.clear();
        const size_t i = m.at(c.tab, c.type);
        m.menu->press(c.tab, i);
        EXPECT_EQ(m.pressed(c.tab), std::vector<int>{c.type}) << "one pressed button per tab";
        EXPECT_EQ(c.choice(m.g.profile), c.type);
        // Exactly one announcement is expected, for the button pressed. The old choice is released
        // as well, but without a "-" entry of its own.
        EXPECT_EQ(m.announced,
                  std::vector<std::string>{std::to_string(int(c.tab)) + ":" + std::to_string(c.type) + "+"});
        m.menu->press(c.tab, i);
        // The second press takes the marker away, while the profile keeps the type as its choice.
        EXPECT_TRUE(m.pressed(c.tab).empty());
        EXPECT_EQ(c.choice(m.g.profile), c.type);
    }
}

TEST(CustomizeMenu, ALockedRecordNeverBecomesTheChoice) {
    Menu m(1);
    // A choice that is locked now (set by other code) shows no marker.
    m.g.profile.set_background_type(BackgroundData::SNOWY);
    m.open();
    EXPECT_TRUE(m.pressed(Tab::BACKGROUNDS).empty());
    // Back to an arena the player may use, so that the checks at the end can tell whether a locked
    // press changed it.
    m.g.profile.set_background_type(BackgroundData::DUNGEON);
    m.announced.clear();
    m.presenter.frames_shown.clear();
    for (Tab tab : {Tab::BACKGROUNDS, Tab::AVATARS, Tab::FRAMES}) {
        const auto& list = m.menu->entries(tab);
        const auto locked = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.locked; });
        // Each of the three tabs needs a locked record at this level; without one there would be
        // nothing to press.
        ASSERT_NE(locked, list.end());
        m.menu->press(tab, size_t(locked - list.begin()));
        EXPECT_FALSE(locked->pressed);
    }
    // A refused press is silent: nothing is announced, the profile keeps its three choices and no
    // frame is shown.
    EXPECT_TRUE(m.announced.empty());
    EXPECT_EQ(m.g.profile.background_type(), BackgroundData::DUNGEON);
    EXPECT_EQ(m.g.profile.avatar_type(), AvatarData::PLATFORM);
    EXPECT_EQ(m.g.profile.selected_frame(), FrameData::NONE);
    EXPECT_TRUE(m.presenter.frames_shown.empty());
}

TEST(CustomizeMenu, BackLowersTheTopLayerSavesTheChoicesAndClosesOnce) {
    Menu m(10);
    m.open();
    int closed = 0;
    engine::Connection c = m.menu->closed.connect([&] { ++closed; });
    m.menu->press(Tab::NAME_COLORS, m.at(Tab::NAME_COLORS, NameColorData::GOLD));
    m.menu->press(Tab::BACKGROUNDS, m.at(Tab::BACKGROUNDS, BackgroundData::DESERT));
    // Nothing is written while the menu is open.
    EXPECT_NE(m.g.run.files.load(PlayerProfile::SAVE_PATH).data.value("name_color_type", -1), int(NameColorData::GOLD));
    m.menu->back();
    // The second call must do nothing, so the signal, the lower layer and the presenter's close
    // each appear once below.
    m.menu->back();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(m.presenter.top_layer,
              (std::vector<int>{CustomizeMenu::TOP_LAYER_OPEN, CustomizeMenu::TOP_LAYER_CLOSED}));
    EXPECT_EQ(std::count(m.presenter.calls.begin(), m.presenter.calls.end(), "close"), 1);
    // Read back from the saved file rather than from the profile in memory, which held the choices
    // before Back too. The default of -1 makes a missing entry fail.
    const auto saved = m.g.run.files.load(PlayerProfile::SAVE_PATH).data;
    EXPECT_EQ(saved.value("name_color_type", -1), int(NameColorData::GOLD));
    EXPECT_EQ(saved.value("background_type", -1), int(BackgroundData::DESERT));
}

TEST(CustomizeMenu, ANewTabMovesTheFocusToItsFirstButton) {
    Menu m;
    m.open();
    m.presenter.calls.clear();
    m.menu->tab_changed(Tab::FRAMES);
    // Reporting the tab that is already current must not move the focus again, so three calls
    // leave two focus entries: 2 for the frames and 0 for the arenas.
    m.menu->tab_changed(Tab::FRAMES);
    m.menu->tab_changed(Tab::BACKGROUNDS);
    EXPECT_EQ(m.presenter.calls, (std::vector<std::string>{"focus 2", "focus 0"}));
    EXPECT_EQ(m.menu->current_tab(), Tab::BACKGROUNDS);
}

}  // namespace
}  // namespace game
