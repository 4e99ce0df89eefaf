// The game-wide notifications of the shop, heard while the real shop screen
// is played by mouse at screen positions: each is announced once where it
// happens, with the slots and coins it names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/run/event_bus.h"
#include "shop_scene_fixture.h"
#include "support/run_state.h"

namespace game::shop_scene_test {
namespace {

// Every notification of the bus as one line, slots named by their place in the shop.
class BusLog {
public:
    // Takes a reference to the caller's pointer, not its value, because the log has to listen
    // before the shop screen exists. The handlers keep `this`, so the log must not be moved or
    // copied once built.
    BusLog(EventBus& bus, const ShopScene*& shop) : _shop(shop) {
        // Makes a handler for signals without arguments. The inner lambda holds its own copy of
        // the text, as the parameter is gone by the time the signal fires.
        auto line = [this](std::string text) { return [this, text] { lines.push_back(text); }; };
        _c +=
            bus.character_bought.connect([this](ShopCharacterSlot* from, ShopCharacterSlot* to, bool empty, int cost) {
                lines.push_back("bought " + name(from) + " -> " + name(to) + (empty ? " empty " : " taken ") +
                                std::to_string(cost));
            });
        _c += bus.character_sold.connect([this](ShopCharacterSlot* slot, int value) {
            lines.push_back("sold " + name(slot) + " " + std::to_string(value));
        });
        _c += bus.end_turn_pressed.connect(line("end turn"));
        _c += bus.characters_merged.connect(line("merged"));
        _c += bus.shop_rolled.connect(line("rolled"));
        _c += bus.character_slot_bought.connect(line("slot bought"));
        _c += bus.character_benched.connect(line("benched"));
        _c += bus.walk_in_finished.connect(line("walked in"));
        _c += bus.poison_cloud_activated.connect(line("poison cloud"));
        _c += bus.language_changed.connect(line("language"));
        // Connected by hand because this signal carries an argument, which the handlers made by
        // `line` don't accept.
        _c += bus.joined_lobby.connect([this](Lobby*) { lines.push_back("joined lobby"); });
    }
    std::vector<std::string> lines;

private:
    // Finds a slot by its address among the shop's offers, then its squad places. It gives "?"
    // while the shop pointer is still null and "unknown" for a slot in neither list, so a wrong
    // slot shows up in the compared text.
    std::string name(const ShopCharacterSlot* slot) const {
        if (!_shop) return "?";
        // The cast is there only to call `shop()` through a pointer to const; the rules are just
        // read here.
        const Shop& rules = const_cast<ShopScene*>(_shop)->shop();
        for (size_t i = 0; i < rules.offer_slots().size(); ++i)
            if (&rules.offer_slots()[i] == slot) return "offer " + std::to_string(i);
        for (size_t i = 0; i < rules.squad_slots().size(); ++i)
            if (&rules.squad_slots()[i] == slot) return "squad " + std::to_string(i);
        return "unknown";
    }
    // The pointer referred to must outlive the log. In the fixture below `shown` is declared
    // before `log`, so it is destroyed after it.
    const ShopScene*& _shop;
    engine::ConnectionList _c;
};

// The lambdas in the table of cases are not members of the fixture, so whatever they use has to be
// public here.
class ShopNotifications : public ShopSceneTest {
public:
    // What the table of cases plays with.
    using ShopSceneTest::centre;
    using ShopSceneTest::click;
    using ShopSceneTest::drag;
    using ShopSceneTest::game;
    // The shop of round 1, over what `before` puts into the new run.
    void open(const std::function<void(ShopNotifications&)>& before = {}) {
        start_run(1);
        if (before) before(*this);
        // The order matters: connecting after `before` keeps the setup out of the log, and
        // connecting ahead of the screen lets the opening walk-ins be heard. `shown` is set last,
        // so a slot announced during the opening would be logged as "?".
        log.emplace(services->event_bus(), shown);
        shown = &open_scene();
    }
    ShopScene& shop() { return *scene; }
    // Places a lasting knight in the run's squad and counts its slot by hand, as adding the
    // character does not do that. Meant for `before`, so that the shop opens with the knight
    // already standing.
    std::shared_ptr<Character> knight_at(GridPos pos) {
        auto knight = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
        knight->set_grid_pos(pos, Character::FORCE_PERMA);
        test_support::add_active_character(game().run(), knight);
        game().run().counters().slots_used.change_by(1);
        return knight;
    }
    // Read from a fresh knight, so the expected cost does not depend on what a merge has left in
    // the slot.
    int knight_cost() {
        return Character::create(game().content().get_character_data(CharacterData::KNIGHT))->get_cost();
    }
    const ShopScene* shown = nullptr;
    std::optional<BusLog> log;
};

TEST_F(ShopNotifications, TheOpeningWalkInIsAnnouncedOncePerOffer) {
    open();
    // Three offer places in round 1 are what the three "walked in" lines below rest on.
    ASSERT_EQ(shop().shop().shop_tile_count(), 3);
    EXPECT_EQ(log->lines, (std::vector<std::string>(3, "walked in")));
}

TEST_F(ShopNotifications, AChangeOfLanguageIsAnnouncedOnceAndTheHudsPlayerNameFollowsIt) {
    open();
    const engine::Control& name = shop().hud().player().name_label();
    const float english = name.custom_minimum_size().y;
    log->lines.clear();
    Settings& settings = services->settings();
    // The setter returns the locale now in force, so the test stops here if Japanese was not taken
    // up.
    ASSERT_EQ(settings.set_active_locale("ja_JP"), "ja_JP");
    EXPECT_EQ(log->lines, std::vector<std::string>{"language"});
    EXPECT_GT(name.custom_minimum_size().y, english) << "the smaller font's name takes more height";
    settings.set_active_locale("ja_JP");
    EXPECT_EQ(log->lines.size(), 1u) << "the same language again is no change";
    settings.set_active_locale("en");
    EXPECT_EQ(log->lines, (std::vector<std::string>{"language", "language"}));
    // Going back must restore the exact height, so nothing may add up over repeated changes.
    EXPECT_EQ(name.custom_minimum_size().y, english);
}

struct ActionCase {
    const char* what;
    // What the run holds before the shop opens; may be empty.
    std::function<void(ShopNotifications&)> before;
    // Played by mouse on the open shop.
    std::function<void(ShopNotifications&)> act;
    // A function rather than a fixed list, because costs and sell values come from the running
    // game. It is called after `act`, so it can also read what the action left behind.
    std::function<std::vector<std::string>(ShopNotifications&)> expected;
};
class ShopActionNotifications : public ShopNotifications, public ::testing::WithParamInterface<ActionCase> {};

const int SLOT_00 = Shop::squad_slot_index({0, 0});
// Must come after `SLOT_00`, since constants in one file are initialised in the order they are
// declared. The text has to match what `BusLog::name` builds for a squad place.
const std::string SQUAD_00 = "squad " + std::to_string(SLOT_00);

const ActionCase ACTION_CASES[] = {
    {"purchase",
     {},
     [](ShopNotifications& t) { t.drag(t.centre(t.shop().offer_slot(0)), t.centre(t.shop().squad_slot(SLOT_00))); },
     [](ShopNotifications& t) {
         // The first offer is whatever the round drew, so the cost is read from the hero now
         // standing in the squad slot.
         const int cost = t.shop().shop().squad_slots()[static_cast<size_t>(SLOT_00)].character->get_cost();
         return std::vector<std::string>{"bought offer 0 -> " + SQUAD_00 + " empty " + std::to_string(cost)};
     }},
    {"merge",
     [](ShopNotifications& t) {
         // The same type in the squad and on the first offer place makes the drop a merge.
         t.knight_at({0, 0});
         t.game().run().set_frozen_shop_characters(
             {Character::create(t.game().content().get_character_data(CharacterData::KNIGHT))});
     },
     // The frozen knight is picked up from its bench, where it stands.
     [](ShopNotifications& t) { t.drag(ShopScene::offer_position(0, true), t.centre(t.shop().squad_slot(SLOT_00))); },
     [](ShopNotifications& t) {
         // The target already held a hero, hence "taken". The order is checked too: the purchase
         // is announced before the merge.
         return std::vector<std::string>{"bought offer 0 -> " + SQUAD_00 + " taken " + std::to_string(t.knight_cost()),
                                         "merged"};
     }},
    {"sale",
     [](ShopNotifications& t) {
         t.knight_at({0, 0});
     },
     [](ShopNotifications& t) { t.drag(t.centre(t.shop().squad_slot(SLOT_00)), t.centre(t.shop().sell_button())); },
     [](ShopNotifications& t) {
         // The sold knight has left its slot by now, so the value comes from a fresh one.
         const int value =
             Character::create(t.game().content().get_character_data(CharacterData::KNIGHT))->get_sell_value();
         return std::vector<std::string>{"sold " + SQUAD_00 + " " + std::to_string(value)};
     }},
    {"reroll",
     {},
     [](ShopNotifications& t) { t.click(t.centre(t.shop().reroll_button())); },
     [](ShopNotifications&) {
         // One roll brings three new offers, and each walks in: one line, then three.
         return std::vector<std::string>{"rolled", "walked in", "walked in", "walked in"};
     }},
    {"slot",
     {},
     [](ShopNotifications& t) { t.click(t.centre(t.shop().buy_slot_button())); },
     [](ShopNotifications&) { return std::vector<std::string>{"slot bought"}; }},
    // Only the way onto the bench is announced.
    {"bench_and_back",
     {},
     [](ShopNotifications& t) {
         // The first click puts the second offer on the bench and the second click takes it off.
         // Two clicks must therefore leave a single line.
         t.click(t.centre(t.shop().freeze_button(1)));
         t.click(t.centre(t.shop().freeze_button(1)));
     },
     [](ShopNotifications&) { return std::vector<std::string>{"benched"}; }},
    {"end_turn",
     {},
     [](ShopNotifications& t) { t.click(t.centre(t.shop().end_turn_button())); },
     [](ShopNotifications&) { return std::vector<std::string>{"end turn"}; }},
};

TEST_P(ShopActionNotifications, AreHeardOnceWithWhatTheActionDid) {
    const ActionCase& c = GetParam();
    open(c.before);
    // Drops the three opening walk-ins, so that only what the action causes is compared.
    log->lines.clear();
    c.act(*this);
    // The walk-ins after a reroll come later than the click, so the screen must come to rest
    // before the log is read.
    settle();
    EXPECT_EQ(log->lines, c.expected(*this));
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shop, ShopActionNotifications, ::testing::ValuesIn(ACTION_CASES),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game::shop_scene_test
