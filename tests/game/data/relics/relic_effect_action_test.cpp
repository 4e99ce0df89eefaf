// Relic effect actions: each kind's event, and records naming them load by
// class while a class that is not a relic action is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "game/data/relics/relic_data.h"
#include "game/data/relics/relic_effect_action_gain_coin.h"
#include "game/data/relics/relic_effect_action_give_health.h"
#include "game/data/relics/relic_effect_action_give_reroll.h"

namespace game {
namespace {

// The arguments change places in the event: execute(2, 3) puts 3 in the first number and 2 in the
// third, while the second and fourth stay -1.
TEST(RelicEffectAction, EachKindMakesOneEventForTheRelic) {
    const RelicEffectActionGainCoin coin;
    const RelicEffectActionGiveHealth health;
    const RelicEffectActionGiveReroll reroll;
    const struct {
        const RelicEffectAction* action;
        Event expected;
    } cases[] = {
        {&coin, Event(Event::RELIC_GAIN_COIN, 3, -1, 2, -1)},
        {&health, Event(Event::RELIC_GIVE_HEALTH, 3, -1, 2, -1)},
        {&reroll, Event(Event::RELIC_GIVE_REROLL, 3, -1, 2, -1)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.action->execute(2, 3), c.expected) << c.action->get_class_name();
    // Zero is passed on as a value and does not turn into the -1 of the unused numbers.
    EXPECT_EQ(coin.execute(0, 1), Event(Event::RELIC_GAIN_COIN, 1, -1, 0, -1));
}

// Gives each test its own content folder on disk, which write() fills and load() reads through the
// real loader.
class RelicFolder : public ::testing::Test {
protected:
    RelicFolder() {
        // The test framework creates a new fixture object for each test, so the counter keeps
        // tests of one process apart, and the process id keeps parallel runs apart.
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("ninefold_relics_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(_root / "relics");
    }
    ~RelicFolder() override { std::filesystem::remove_all(_root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() runs.
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(_root / "relics" / file) << text;
    }
    // The class table and the loader end with this call, while the returned set is used
    // afterwards. Problems go into the caller's list.
    ContentSet load(ContentIssues& issues) const {
        const ContentClasses classes = ContentClasses::standard();
        return ContentLoader(classes).load(_root, issues);
    }

private:
    std::filesystem::path _root;
};

// The relics are expected in the order of their file names, so index 0 is a.json and index 3 is
// d.json.
TEST_F(RelicFolder, RecordsNameTheirActionByClass) {
    write("a.json", R"({"type": "COINS", "name": "Bank", "effect": {"class": "RelicEffectActionGainCoin"}})");
    write("b.json", R"({"type": "BULK_UP", "name": "Sack", "effect": {"class": "RelicEffectActionGiveHealth"}})");
    write("c.json", R"({"type": "FREE_REROLL", "name": "Die", "effect": {"class": "RelicEffectActionGiveReroll"}})");
    write("d.json", R"({"type": "FUNDING", "name": "Chest"})");
    ContentIssues issues;
    const ContentSet set = load(issues);
    ASSERT_TRUE(issues.empty());
    ASSERT_EQ(set.relics.size(), 4u);
    EXPECT_EQ(set.relics[0]->effect->get_event_type(), Event::RELIC_GAIN_COIN);
    EXPECT_EQ(set.relics[1]->effect->get_event_type(), Event::RELIC_GIVE_HEALTH);
    EXPECT_EQ(set.relics[2]->effect->get_event_type(), Event::RELIC_GIVE_REROLL);
    // A relic without an effect is accepted without an issue, and its pointer stays null.
    EXPECT_FALSE(set.relics[3]->effect);
}

// The first record names an action class that exists but belongs to heroes; the second names a
// relic action but adds a key it does not know. Each is left out with one issue, and the first
// does not stop the second from being read.
TEST_F(RelicFolder, AHeroActionOrAnUnknownKeyIsNoRelicAction) {
    write("a.json", R"({"type": "COINS", "name": "Bank", "effect": {"class": "CharacterEffectActionCoinGain"}})");
    write("b.json",
          R"({"type": "COINS", "name": "Vault", "effect": {"class": "RelicEffectActionGainCoin", "amount": 2}})");
    ContentIssues issues;
    const ContentSet set = load(issues);
    EXPECT_TRUE(set.relics.empty());
    ASSERT_EQ(issues.size(), 2u);
    // The issue text has to name the file, so that a content author can find the record.
    EXPECT_NE(issues.all()[0].text().find("relics/a.json"), std::string::npos) << issues.all()[0].text();
    EXPECT_NE(issues.all()[1].text().find("relics/b.json"), std::string::npos) << issues.all()[1].text();
}

}  // namespace
}  // namespace game
