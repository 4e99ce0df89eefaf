/*
 * Checks how action classes are registered, built from JSON records and validated. A record's
 * "class" key selects a registry entry, whose make builds the action through a ContentReader and
 * leaves its complaints in a list of issues. Validation is also called directly on actions built
 * in code, for one action and for the action list of a level. The registry is one shared constant
 * object, while the issues and references are new for each read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_gain_free_character.h"
#include "game/data/actions/character_effect_action_increment_burn.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/character_filter.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_reader.h"

namespace game {
namespace {

using A = CharacterEffectAction;
using AT = A::AmountType;

// Reads one action record the way the loader does; the errors as texts.
const ContentClasses& standard_classes() {
    // Built on the first call and kept until the program ends, so the references handed out below
    // stay valid in loops over the entries.
    static const ContentClasses classes = ContentClasses::standard();
    return classes;
}

// The result of find_family is dereferenced at once, so the action family has to be registered
// before this is called.
const std::vector<ClassRegistry<A>::Entry>& action_classes() {
    return standard_classes().find_family<A>()->entries();
}

// Looks up the class by name and lets its entry build the action; an unknown class gives a null
// pointer. Malformed JSON or a record without "class" throws instead of adding an error. Errors
// are appended, so a caller that reads several records with one vector has to clear it in between.
// The references collected on the way are dropped with the local vector and not resolved.
std::shared_ptr<A> read_action(const std::string& text, std::vector<std::string>& errors) {
    const ContentClasses& classes = standard_classes();
    const nlohmann::json json = nlohmann::json::parse(text);
    ContentIssues issues;
    std::vector<PendingReference> references;
    ContentReader::Context context{issues, &classes, &references};
    ContentReader reader(json, "characters/test.json", context);
    const auto* family = classes.find_family<A>();
    const auto* entry = family ? family->find(json.at("class").get<std::string>()) : nullptr;
    std::shared_ptr<A> action = entry ? entry->make(reader) : nullptr;
    for (const auto& issue : issues.all()) errors.push_back(issue.text());
    return action;
}

// The least a record of the class needs to be sound.
std::string minimal_record(const std::string& name) {
    // A raw literal ends at the first parenthesis followed by a quote, so the first piece is the
    // text up to the opening quote of the class name, and the last piece begins with its closing
    // quote.
    if (name == "CharacterEffectActionSummon") return R"({"class": ")" + name + R"(", "character_type": "SKELETON"})";
    if (name == "CharacterEffectActionChangeStack" || name == "CharacterEffectActionTriggerStack") {
        return R"({"class": ")" + name + R"(", "buff_type": "POISON"})";
    }
    return R"({"class": ")" + name + R"("})";
}

// Walks the registry instead of a fixed list, so a newly registered class is covered at once. The
// two counts then have to be raised by hand: 29 classes, and 28 kinds if the new one shares a
// kind.
TEST(EffectActionClasses, EveryKindHasItsClassAndEvent) {
    ASSERT_EQ(action_classes().size(), 29u);
    std::set<int> kinds;
    for (const auto& entry : action_classes()) {
        SCOPED_TRACE(entry.name);
        std::vector<std::string> errors;
        auto action = read_action(minimal_record(entry.name), errors);
        // Stops the test here on a null action, since the lines below dereference it.
        ASSERT_NE(action, nullptr);
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(action->get_class_name(), entry.name);
        EXPECT_NE(action->get_type(), A::INVALID);
        EXPECT_TRUE(A::get_mapped_event(action->get_type()).has_value());
        kinds.insert(action->get_type());
        // A copy is of the same class and independent of the record.
        auto copy = action->clone();
        EXPECT_EQ(copy->get_class_name(), entry.name);
        // Changing the copy must leave the original at its default of 1, which shows that the two
        // share no record.
        copy->repetitions = 4;
        EXPECT_EQ(action->repetitions, 1);
    }
    // 28 runnable kinds; the free hero shares SUMMON.
    EXPECT_EQ(kinds.size(), 28u);
    // A name that is not registered yields null, the result read_action relies on to return no
    // action.
    EXPECT_EQ(standard_classes().find_family<A>()->find("CharacterEffectActionNothing"), nullptr);
    EXPECT_FALSE(A::get_mapped_event(A::INVALID).has_value());
    // Kind and event need not share a name: INCREASE_CHARGES maps to CHANGE_CHARGES and
    // TRIGGER_BURN to CHECK_FOR_BURN.
    EXPECT_EQ(A::get_mapped_event(A::INCREASE_CHARGES), Event::CHANGE_CHARGES);
    EXPECT_EQ(A::get_mapped_event(A::TRIGGER_BURN), Event::CHECK_FOR_BURN);
}

// Content refers to enumeration values by these names, so a renamed value breaks existing records.
// An unknown name gives no value and a number outside the enumeration an empty name; neither falls
// back to some valid value.
TEST(EffectActionClasses, NamesOfTheEnumerations) {
    EXPECT_EQ(A::type_name(A::BURN_TILE_AND_TRIGGER), "BURN_TILE_AND_TRIGGER");
    EXPECT_EQ(A::type_from_name("KILL_AND_ABSORB"), A::KILL_AND_ABSORB);
    EXPECT_EQ(A::amount_type_name(static_cast<int>(AT::ONE_OR_MORE_EMPTY_SLOTS)), "ONE_OR_MORE_EMPTY_SLOTS");
    EXPECT_EQ(A::amount_type_from_name("SELF_CLEANSE_DIVIDED_BY"), AT::SELF_CLEANSE_DIVIDED_BY);
    EXPECT_EQ(A::filter_selector_from_name("LOWEST_ATTACK"), A::LOWEST_ATTACK);
    EXPECT_FALSE(A::amount_type_from_name("SOMETIMES").has_value());
    EXPECT_TRUE(A::type_name(29).empty());
    using S = CharacterEffectActionSummon;
    EXPECT_EQ(S::spawn_position_type_from_name("FRONTMOST_SAME_ROW"), S::SpawnPositionType::FRONTMOST_SAME_ROW);
    // Also pins the number: TARGET has to stay at 2.
    EXPECT_EQ(S::character_selector_name(2), "TARGET");
}

// Validates without a reader, so the texts begin with the field and carry no file name, unlike the
// errors from read_action.
std::vector<std::string> issues_of(const A& action) {
    std::vector<std::string> issues;
    action.validate(issues);
    return issues;
}

TEST(EffectActionValidation, DefaultsAreSoundExceptWhereAFieldIsNeeded) {
    for (const auto& entry : action_classes()) {
        SCOPED_TRACE(entry.name);
        std::vector<std::string> errors;
        // Only the class key is given, so whatever is reported comes from the default values.
        const auto action = read_action(R"({"class": ")" + entry.name + R"("})", errors);
        if (entry.name == "CharacterEffectActionSummon") {
            // The size is asserted first because errors[0] must exist for the next line.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("character_type: a fixed summon names no hero type"), std::string::npos);
        } else if (entry.name == "CharacterEffectActionChangeStack" ||
                   entry.name == "CharacterEffectActionTriggerStack") {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("buff_type: names no stack type"), std::string::npos);
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_NE(action, nullptr);
        }
    }
}

TEST(EffectActionValidation, ContentErrorsAreReportedByField) {
    CharacterEffectActionDealDamage damage;
    // The divisor keeps its default of 0, which is an error only together with a divided type that
    // damage supports.
    damage.damage_type = AT::SELF_HEALTH_DIVIDED_BY;
    EXPECT_EQ(issues_of(damage),
              (std::vector<std::string>{"divisor: is 0 while damage_type is SELF_HEALTH_DIVIDED_BY"}));
    damage.divisor = 2;
    EXPECT_TRUE(issues_of(damage).empty());
    // A divided type the kind does not support needs no divisor.
    CharacterEffectActionIncrementBurn burn;
    // Burn computes this type as the plain modifier, so a divisor of 0 is never used.
    burn.amount_type = AT::SELF_THORNS_DIVIDED_BY;
    EXPECT_TRUE(issues_of(burn).empty());
    burn.amount_type = AT::OTHER_HEALTH;
    EXPECT_EQ(issues_of(burn),
              (std::vector<std::string>{"amount_type: OTHER_HEALTH needs another hero, which this amount never has"}));

    CharacterEffectActionChangeStats stats;
    stats.attack_type = AT::INVALID;
    // The field points to a constant filter, so the filter is filled in through a local pointer
    // first and assigned when complete.
    stats.count_filter = [] {
        auto f = std::make_shared<CharacterFilter>();
        f->count_stacks = true;
        return f;
    }();
    // Whole vectors are compared, so the order counts as well: the issue of count_filter comes
    // before that of attack_type.
    EXPECT_EQ(issues_of(stats),
              (std::vector<std::string>{"count_filter: counts stacks but names no type in stacks_allowed",
                                        "attack_type: amount type 0 is never computed"}));

    CharacterEffectActionSummon summon;
    summon.character_type = CharacterData::SKELETON;
    EXPECT_TRUE(issues_of(summon).empty());
    // A random or borrowed type needs no fixed type; the free hero never does.
    summon.random_type = true;
    EXPECT_TRUE(issues_of(summon).empty());
    EXPECT_TRUE(issues_of(CharacterEffectActionGainFreeCharacter()).empty());
    summon.override_health = true;
    summon.health_type = AT::OTHER_ATTACK;
    // Only the number of issues is checked. The summon was sound before, so the one issue comes
    // from the two health fields just set.
    EXPECT_EQ(issues_of(summon).size(), 1u);
}

TEST(EffectActionValidation, ActionListsOfALevel) {
    // The constructor copies one pointer 17 times, so all entries share a single action until two
    // are replaced.
    std::vector<std::shared_ptr<const A>> actions(17, std::make_shared<CharacterEffectActionCoinGain>());
    actions[1] = nullptr;
    actions[2] = std::make_shared<CharacterEffectActionChangeStack>();
    // The check goes on after the excess length and after the null entry, so one pass reports all
    // three, with the index put before the field name.
    EXPECT_EQ(A::validate_actions(actions),
              (std::vector<std::string>{"actions: 17 actions, at most 16 fit a level", "actions[1]: missing",
                                        "actions[2].buff_type: names no stack type"}));
    // Three entries are within the limit of 16, and the same action may stand in a list more than
    // once.
    actions.resize(3);
    actions[1] = actions[0];
    actions[2] = actions[0];
    EXPECT_TRUE(A::validate_actions(actions).empty());
}

TEST(EffectActionContent, RecordsLoadByClassName) {
    std::vector<std::string> errors;
    auto action = read_action(R"({"class": "CharacterEffectActionSummon", "character_type": "SKELETON",
        "spawn_pos": "RANDOM_FREE", "override_health": true, "health_type": "SELF_LEVEL", "health_modifier": 2,
        "experience_modifier": 1, "repetitions": 2, "filter_selector": "HIGHEST_HEALTH"})",
                              errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The cast succeeds only if the entry built this class or one derived from it; a wrong class
    // shows as null.
    auto summon = std::dynamic_pointer_cast<CharacterEffectActionSummon>(action);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->character_type, CharacterData::SKELETON);
    EXPECT_EQ(summon->spawn_pos, CharacterEffectActionSummon::SpawnPositionType::RANDOM_FREE);
    EXPECT_TRUE(summon->override_health);
    EXPECT_EQ(summon->health_type, AT::SELF_LEVEL);
    EXPECT_DOUBLE_EQ(summon->health_modifier, 2.0);
    EXPECT_DOUBLE_EQ(summon->experience_modifier, 1.0);
    EXPECT_EQ(summon->repetitions, 2);
    EXPECT_EQ(summon->filter_selector, A::HIGHEST_HEALTH);
    // Omitted keys keep their defaults.
    EXPECT_FALSE(summon->override_attack);
    EXPECT_DOUBLE_EQ(summon->attack_modifier, 1.0);

    // read_action appends, so without this an earlier error would be counted against the next
    // record.
    errors.clear();
    // No character_type is given, which a fixed summon would have to name; the free hero loads
    // without it.
    auto free = read_action(R"({"class": "CharacterEffectActionGainFreeCharacter", "random_type": true,
        "random_rarity": "EPIC"})",
                            errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(std::dynamic_pointer_cast<CharacterEffectActionGainFreeCharacter>(free), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CharacterEffectActionGainFreeCharacter>(free)->random_rarity, Rarity::EPIC);

    errors.clear();
    auto stack = read_action(R"({"class": "CharacterEffectActionChangeStack", "buff_type": "ARMOR",
        "amount_type": "FLAT", "amount_modifier": 3, "stats_mode": "FORCE_PERMA", "max_value": 10})",
                             errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto change = std::dynamic_pointer_cast<CharacterEffectActionChangeStack>(stack);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->buff_type, BuffStack::ARMOR);
    EXPECT_EQ(change->stats_mode, Character::FORCE_PERMA);
    EXPECT_EQ(change->max_value, 10);
}

TEST(EffectActionContent, ContentErrorsNameTheFile) {
    std::vector<std::string> errors;
    // The returned action is ignored, as only the error matters. Its text joins the file name
    // given to the reader with the field text from the validation.
    read_action(R"({"class": "CharacterEffectActionDealDamage", "damage_type": "SELF_ATTACK_DIVIDED_BY"})", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("characters/test.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("divisor: is 0 while damage_type is SELF_ATTACK_DIVIDED_BY"), std::string::npos)
        << errors[0];

    errors.clear();
    read_action(R"({"class": "CharacterEffectActionSummon"})", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a fixed summon names no hero type"), std::string::npos) << errors[0];

    errors.clear();
    read_action(R"({"class": "CharacterEffectActionCoinGain", "amount_type": "SOMETIMES"})", errors);
    // Any error will do here; neither its number nor its wording is fixed by this test.
    EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace game
