/*
 * Builds the glossary's three tabs once from fixed key lists and the tooltip records, then only
 * moves an index over them. The constructor goes through the lists, asks find() for each key and
 * stores the translated caption and title with the record's icon and content. Since the text is
 * translated there, a change of language needs a new Legend. The key lists are function statics
 * built on first use, so pointers to them stay valid.
 */
#include "game/menu_logic/legend.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "game/data/text_mark.h"
#include "game/data/tooltip_link_target.h"
#include "game/ui/tooltip_manager.h"

namespace game {

namespace {

// The glossary's words where the game's keyword records name the same thing otherwise.
constexpr std::pair<std::string_view, std::string_view> ALIASES[] = {
    {"active", "passive"},
    {"armor lost", "armor broken"},
    {"hero flung", "flung"},
    {"damage dealt", "damage"},
    {"dies", "death"},
    {"empty slot ahead", "path clear"},
    {"battle survived", "battle end"},
    {"end of turn", "turn end"},
    {"gained armor", "armor gained"},
    {"gained buff", "buff"},
    {"gained cleanse", "cleanse gained"},
    {"gained debuff", "debuff"},
    {"health gained", "healed"},
    {"leveled up", "level up"},
    {"other death effect triggered", "echo"},
    {"row activated", "row turn"},
    {"start of battle", "battle start"},
    {"start of turn", "turn start"},
};

// The unsigned char parameter matters: tolower() is undefined for most negative values, which a
// plain char above 0x7F may hold.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

const std::vector<std::string_view>& Legend::general_keys() {
    static const std::vector<std::string_view> keys{"bench hero",  "bench item",  "coins",  "lives",    "rarity",
                                                    "free reroll", "reroll shop", "rounds", "survival", "wins"};
    return keys;
}

const std::vector<std::string_view>& Legend::attribute_keys() {
    static const std::vector<std::string_view> keys{
        "ally",   "applicable buffs", "armor", "attack",     "burn",       "burning", "charges",  "cleanse",
        "damage", "effect strength",  "enemy", "enemy slot", "experience", "freeze",  "freezing", "health",
        "hero",   "hero slots",       "level", "level 1",    "level 2",    "level 3", "poison",   "poisoning",
        "thorns"};
    return keys;
}

// Capitals in a key do not affect the lookup, since find() lowers it first; the spelling here
// still shows in the log line for a missing record.
const std::vector<std::string_view>& Legend::trigger_keys() {
    static const std::vector<std::string_view> keys{"active",          "after attack",  "armor lost",
                                                    "attack gained",   "before attack", "buy",
                                                    "burned",          "hero flung",    "coins gained",
                                                    "damage dealt",    "dies",          "empty slot ahead",
                                                    "battle survived", "end of turn",   "frozen",
                                                    "gained armor",    "gained buff",   "gained cleanse",
                                                    "gained debuff",   "health gained", "hurt",
                                                    "on kill",         "leveled up",    "Other Death Effect Triggered",
                                                    "row activated",   "sell",          "start of battle",
                                                    "start of turn",   "summon",        "summon in battle",
                                                    "charge used",     "cleanse used",  "thorns used",
                                                    "thorns gained"};
    return keys;
}

const TooltipLinkTarget* Legend::find(const TooltipManager& tooltips, std::string_view key) {
    const std::string wanted = lower(key);
    if (const TooltipLinkTarget* target = tooltips.find_link_target(wanted)) return target;
    // Reached only when the word has no record of its own; "Other Death Effect Triggered", lowered
    // by now, is then looked up as "echo". The words in ALIASES must be lower case to match, and
    // an alias is not followed on to another.
    for (const auto& [word, ours] : ALIASES) {
        if (word == wanted) return tooltips.find_link_target(ours);
    }
    return nullptr;
}

Legend::Legend(const TooltipManager& tooltips) {
    // The order here is the order of the tabs, and so decides which tab an index in select_tab()
    // means.
    const std::pair<std::string_view, const std::vector<std::string_view>*> lists[] = {
        {mark_text("General"), &general_keys()},
        {mark_text("Attributes"), &attribute_keys()},
        {mark_text("Triggers"), &trigger_keys()}};
    for (const auto& [caption, keys] : lists) {
        Tab tab;
        tab.caption = tooltips.translate(caption);
        for (std::string_view key : *keys) {
            const TooltipLinkTarget* target = find(tooltips, key);
            if (target == nullptr) {
                engine::log::info("ui", "legend: no keyword record for \"{}\"", key);
                continue;
            }
            tab.lines.push_back({target->icon, tooltips.translate(target->title), target->content});
        }
        // Added even when none of its keys had a record, so the number of tabs and their indices
        // do not depend on the content.
        _tabs.push_back(std::move(tab));
    }
}

void Legend::previous_tab() {
    select_tab(_current - 1);
}

void Legend::next_tab() {
    select_tab(_current + 1);
}

void Legend::select_tab(int index) {
    // This test is what keeps previous_tab() and next_tab() from wrapping: from tab 0 the index -1
    // is ignored and the current tab stays.
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
    _current = index;
}

}  // namespace game
