/*
 * Runs one editing session on a deck: open() loads or makes up a title, an icon type and a list of
 * heroes, presses change them, and save() or cancel() ends the session through _finish().
 * _selected_chars is the selection itself, while _per_rarity is derived from it and feeds count(),
 * so a change to the first must be followed by _rebuild_per_rarity() before the presenter
 * refreshes. The deck being edited is left alone until save(), which builds a separate deck first.
 * Once _closed is set, choosing, unlocking, randomising and saving are refused until the next
 * open(). The tables at the top decide which heroes a filter shows.
 */
#include "game/menu_logic/deck_creation.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/actions/character_effect_action_burn_tile.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_increase_buffs.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_satyr.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/text_mark.h"
#include "game/online/achievements.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"

namespace game {

namespace {

constexpr std::string_view LOG = "menus";

using Trigger = EffectTrigger::Trigger;
using Action = CharacterEffectAction;

// Whether an action is of one class (or a class derived from it).
using ActionTest = bool (*)(const Action&);
template <typename T>
bool is_a(const Action& action) {
    return dynamic_cast<const T*>(&action) != nullptr;
}

// What a theme looks for in a hero's first effect; a hero has the theme when any of it is there.
struct Theme {
    // The number that set_filter() receives; FILTER_ENTRIES pairs the same number with its label.
    int id;
    // Searched for in the lower-cased description format, so a token must be written in lower
    // case, with its braces.
    std::initializer_list<std::string_view> tokens;
    std::initializer_list<ActionTest> actions;
    std::initializer_list<Trigger> triggers;
    // Compared only with the buff type of a change-stack action. An is_a test for that class would
    // match whichever buff it changes, so the type needs its own list.
    std::initializer_list<BuffStack::Type> stacks;
};

// Rows overlap on purpose of the matching: a first effect triggered by ON_BUFF_GAINED has themes
// 4, 15, 17, 18, 19 and 21 at once. The arrays behind the initializer lists live as long as this
// table because it is brace-initialised in place; a Theme given its lists by later assignment
// would point at arrays that are gone.
const Theme THEMES[] = {
    {1, {"{attack}", "{health}"}, {is_a<CharacterEffectActionChangeStats>}, {EffectTrigger::ON_ATTACK_GAINED}, {}},
    {2, {"{damage}"}, {is_a<CharacterEffectActionDealDamage>}, {}, {}},
    {3, {"{charges}"}, {is_a<CharacterEffectActionIncreaseCharges>}, {EffectTrigger::ON_CHARGES_REDUCED}, {}},
    {4,
     {"{poison}", "{poisoning}", "{applicable buffs}"},
     {is_a<CharacterEffectActionIncreaseBuffs>, is_a<CharacterEffectActionSatyr>},
     {EffectTrigger::ON_DEBUFF_GAINED, EffectTrigger::ON_BUFF_GAINED},
     {BuffStack::POISON, BuffStack::POISONING}},
    {5, {"{ally}"}, {}, {}, {}},
    {6, {}, {}, {EffectTrigger::ON_DEATH}, {}},
    {7, {"{enemy}"}, {}, {}, {}},
    {8, {}, {}, {EffectTrigger::ON_START_OF_TURN}, {}},
    {9, {}, {is_a<CharacterEffectActionSummon>}, {EffectTrigger::ON_SUMMONED, EffectTrigger::ON_CHARACTER_FLUNG}, {}},
    {10, {"{hero slots}", "{enemy slot}"}, {}, {}, {}},
    {11, {}, {}, {EffectTrigger::ON_START_OF_BATTLE}, {}},
    {12, {}, {}, {EffectTrigger::ON_DAMAGE_DEALT, EffectTrigger::ON_THORNS_DAMAGE_DEALT}, {}},
    {14, {}, {}, {EffectTrigger::ON_ATTACK}, {}},
    {15,
     {"{armor}"},
     {is_a<CharacterEffectActionIncreaseBuffs>},
     {EffectTrigger::ON_ARMOR_REDUCED, EffectTrigger::ON_ARMOR_GAINED, EffectTrigger::ON_BUFF_GAINED},
     {BuffStack::ARMOR}},
    {16, {}, {}, {EffectTrigger::ON_AFTER_ATTACK}, {}},
    {17,
     {"{thorns}"},
     {is_a<CharacterEffectActionIncreaseBuffs>},
     {EffectTrigger::ON_THORNS_REDUCED, EffectTrigger::ON_THORNS_GAINED, EffectTrigger::ON_THORNS_DAMAGE_DEALT,
      EffectTrigger::ON_BUFF_GAINED},
     {BuffStack::THORNS}},
    {18,
     {"{cleanse}"},
     {is_a<CharacterEffectActionIncreaseBuffs>},
     {EffectTrigger::ON_CLEANSE_GAINED, EffectTrigger::ON_CLEANSE_REDUCED, EffectTrigger::ON_BUFF_GAINED},
     {BuffStack::CLEANSE}},
    {19,
     {"{freeze}", "{freezing}", "{applicable buffs}"},
     {is_a<CharacterEffectActionIncreaseBuffs>, is_a<CharacterEffectActionSatyr>},
     {EffectTrigger::ON_FROZEN, EffectTrigger::ON_DEBUFF_GAINED, EffectTrigger::ON_BUFF_GAINED},
     {BuffStack::FREEZE, BuffStack::FREEZING}},
    {20, {"{experience}"}, {is_a<CharacterEffectActionIncreaseExperience>}, {}, {}},
    {21,
     {"{burn}", "{burning}", "{applicable buffs}"},
     {is_a<CharacterEffectActionBurnTile>, is_a<CharacterEffectActionIncreaseBuffs>, is_a<CharacterEffectActionSatyr>},
     {EffectTrigger::ON_CHARACTER_BURNED, EffectTrigger::ON_DEBUFF_GAINED, EffectTrigger::ON_BUFF_GAINED},
     {BuffStack::BURNING}},
    {22, {}, {}, {EffectTrigger::ON_END_OF_TURN}, {}},
    {23,
     {},
     {is_a<CharacterEffectActionCoinGain>},
     {EffectTrigger::ON_BOUGHT, EffectTrigger::ON_SOLD, EffectTrigger::ON_SHOP_ROLLED, EffectTrigger::ON_COINS_GAINED,
      EffectTrigger::ON_COINS_SPENT},
     {}},
    {24, {}, {}, {EffectTrigger::ON_ROW_ACTIVATED}, {}},
};

// Pairs filter numbers with labels. The numbers must agree with THEMES, because an entry whose
// number has no theme there shows every hero. Both tables go from 12 to 14.
constexpr DeckCreation::FilterEntry FILTER_ENTRIES[] = {
    {DeckCreation::ALL_HEROES, mark_text("All heroes")},
    {1, mark_text("Attack and health")},
    {2, mark_text("Damage")},
    {3, mark_text("Charges")},
    {4, mark_text("Poison")},
    {5, mark_text("Allies")},
    {6, mark_text("On death")},
    {7, mark_text("Enemies")},
    {8, mark_text("Start of turn")},
    {9, mark_text("Summons")},
    {10, mark_text("Hero slots")},
    {11, mark_text("Start of battle")},
    {12, mark_text("Damage dealt")},
    {14, mark_text("On attack")},
    {15, mark_text("Armor")},
    {16, mark_text("After attack")},
    {17, mark_text("Thorns")},
    {18, mark_text("Cleanse")},
    {19, mark_text("Freeze")},
    {20, mark_text("Experience")},
    {21, mark_text("Burn")},
    {22, mark_text("End of turn")},
    {23, mark_text("Coins")},
    {24, mark_text("Row activated")},
};

// Null for a number without a theme, which the callers take to mean that nothing is filtered. The
// pointer leads into the static table, so it stays valid.
const Theme* theme_of(int filter) {
    const auto theme =
        std::find_if(std::begin(THEMES), std::end(THEMES), [&](const Theme& t) { return t.id == filter; });
    return theme == std::end(THEMES) ? nullptr : &*theme;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the cast. The text is changed byte by byte, which is
    // enough for the ASCII tokens.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const DeckCreation::FilterEntry> DeckCreation::filter_entries() {
    return FILTER_ENTRIES;
}

// Looks at the hero's first effect only and stops at the first hit, going from description tokens
// to the trigger to the actions. With filter 3, a description containing "{Charges}" matches after
// lower-casing without a look at the actions; failing that, an ON_CHARGES_REDUCED trigger or an
// action that increases charges will do.
bool DeckCreation::matches_filter(const CharacterData& hero, int filter) {
    const Theme* theme = theme_of(filter);
    // A number without a theme lets every hero through, even one without effects; with a theme, a
    // hero without effects never matches.
    if (!theme) return true;
    if (hero.effects.empty()) return false;
    const CharacterEffect& effect = hero.effects.front();
    const std::string format = lower(effect.description_format);
    for (std::string_view token : theme->tokens) {
        if (format.find(token) != std::string::npos) return true;
    }
    if (effect.effect_trigger) {
        for (Trigger trigger : theme->triggers) {
            if (effect.effect_trigger->trigger == trigger) return true;
        }
    }
    // The tokens and the trigger have been tried by now, so an effect without a base can still
    // match through those.
    if (!effect.base) return false;
    for (const auto& action : effect.base->actions) {
        if (!action) continue;
        for (ActionTest test : theme->actions) {
            if (test(*action)) return true;
        }
        // Covers effects that change a stack directly: under filter 15 an action on the ARMOR
        // stack matches, one on POISON does not.
        if (const auto* change = dynamic_cast<const CharacterEffectActionChangeStack*>(action.get())) {
            for (BuffStack::Type stack : theme->stacks) {
                if (change->buff_type == stack) return true;
            }
        }
    }
    return false;
}

DeckCreation::DeckCreation(const MenuContext& context, Presenter& presenter)
    : _context(context), _presenter(presenter), _random(context.random) {
    // The context's generator is used when there is one; otherwise the editor seeds its own.
    // _random then points into this object, so a plain copy of the editor would point at the
    // generator of another one.
    if (!_random) _random = &_own_random.emplace(engine::Random::from_entropy());
    _rebuild_per_rarity();
}

void DeckCreation::open(State state) {
    _state = state;
    _closed = false;
    // CREATE ignores a deck the manager may still hold. If the manager has none to give in another
    // state, the editor starts like a new deck.
    _deck = state == State::CREATE || !_context.decks ? nullptr : _context.decks->edit_deck();
    _selected_chars.clear();
    _initial_deck_name.clear();
    if (_deck) {
        _title = _deck->title;
        // Kept apart from _title, which set_title() changes, so the name at opening can still be
        // shown.
        _initial_deck_name = _deck->title;
        _char_type = _deck->type;
        for (const Hero& hero : _deck->characters) {
            // A deck file may name a hero twice; it counts once.
            if (hero && !is_selected(*hero)) _selected_chars.push_back(hero);
        }
    } else {
        const size_t custom = _context.decks ? _context.decks->custom_decks().size() : 0;
        // With three custom decks the proposal is "Deck 4". It is only a proposal: title_valid()
        // still checks it against the existing titles.
        _title = _context.translate("Deck") + " " + std::to_string(custom + 1);
        const auto& heroes = _context.game.content().all_characters();
        // A random hero serves as the icon until set_icon() picks another; without content there
        // is nothing to draw from and the type stays INVALID.
        _char_type = heroes.empty() ? CharacterData::INVALID : _random->pick(heroes)->type;
    }
    _rebuild_per_rarity();
    _presenter.refresh();
}

DeckCreation::Hero DeckCreation::icon_hero() const {
    for (const auto& hero : _context.game.content().all_characters()) {
        if (hero->type == _char_type) return hero;
    }
    return nullptr;
}

const std::vector<DeckCreation::Hero>& DeckCreation::heroes_of(Rarity::Value rarity) const {
    // The method returns a reference, so a rarity without heroes needs an empty list that outlives
    // the call.
    static const std::vector<Hero> NONE;
    const auto& all = _context.game.content().all_characters_per_rarity();
    auto it = all.find(rarity);
    return it == all.end() ? NONE : it->second;
}

// Reads the derived map, so the number is right only after _rebuild_per_rarity() has followed the
// last change of the selection.
int DeckCreation::count(Rarity::Value rarity) const {
    auto it = _per_rarity.find(rarity);
    return it == _per_rarity.end() ? 0 : static_cast<int>(it->second.size());
}

// Compares types rather than pointers, so two objects describing the same hero count as one. It
// scans _selected_chars directly and therefore needs no rebuild.
bool DeckCreation::is_selected(const CharacterData& hero) const {
    return std::any_of(_selected_chars.begin(), _selected_chars.end(),
                       [&](const Hero& h) { return h->type == hero.type; });
}

// Without a deck manager there is no record of unlocks and every hero counts as locked.
bool DeckCreation::is_locked(const CharacterData& hero) const {
    return !_context.decks || !_context.decks->is_character_unlocked(hero.type);
}

bool DeckCreation::is_enabled(const CharacterData& hero) const {
    // In a full rarity the chosen heroes stay enabled so that one can be dropped to make room.
    if (count(hero.rarity) >= get_characters_per_rarity()) return is_selected(hero);
    return !is_locked(hero);
}

int DeckCreation::keys() const {
    return _context.profile ? _context.profile->unlocks() : 0;
}

void DeckCreation::set_filter(int filter) {
    if (filter == _filter) return;
    _filter = filter;
    _presenter.refresh();
}

int DeckCreation::placeholders(Rarity::Value rarity) const {
    if (_context.game.is_full_game() || theme_of(_filter)) return 0;
    const int heroes = static_cast<int>(heroes_of(rarity).size());
    return std::max(0, HIDDEN_CHARS_PER_RARITY[static_cast<size_t>(rarity)] - heroes);
}

bool DeckCreation::shows_advert_for_key() const {
    return _context.supports_ads() && _context.profile;
}

void DeckCreation::watch_advert_for_key() {
    if (_closed || !shows_advert_for_key() || !_context.platform) return;
    // The callback holds the profile pointer and not the editor, so the profile has to outlive the
    // request.
    PlayerProfile* profile = _context.profile;
    // The key is the player's even when the editor closed while the advert ran.
    _context.platform->request_rewarded_ad([profile] {
        profile->set_unlocks(profile->unlocks() + 1);
        profile->save_to_file();
    });
}

bool DeckCreation::shows_wishlist() const {
    return !_context.game.is_full_game() && _context.profile && !_context.profile->is_wishlisted();
}

void DeckCreation::wishlist() {
    if (_closed || !shows_wishlist() || !_context.online) return;
    _context.online->wishlist("deck_creation");
}

// Only an edited deck already stands in the manager's lists. A duplicate is a new object there, so
// title_valid() must not exempt it.
DeckManager::DeckPtr DeckCreation::_edited_in_list() const {
    return _state == State::EDIT ? _deck : nullptr;
}

// Titles are compared exactly, so case counts. An edited deck may keep its own title because it is
// skipped by pointer; a duplicate opens with the title of its source and cannot be saved until
// that is changed.
bool DeckCreation::title_valid() const {
    if (_title.empty()) return false;
    if (!_context.decks) return true;
    const DeckManager& decks = *_context.decks;
    const DeckManager::DeckPtr edited = _edited_in_list();
    for (const auto& deck : decks.custom_decks()) {
        if (deck != edited && deck->title == _title) return false;
    }
    for (const auto& deck : decks.builtin_decks()) {
        if (deck != edited && deck->title == _title) return false;
    }
    return !(decks.weekly_deck() && decks.weekly_deck()->title == _title);
}

// Each rarity must hold exactly the required number, so one hero too many makes the deck
// incomplete just as one too few does.
bool DeckCreation::incomplete() const {
    for (int r = 0; r < Rarity::COUNT; ++r) {
        if (!rarity_complete(static_cast<Rarity::Value>(r))) return true;
    }
    return false;
}

void DeckCreation::set_title(std::string title) {
    if (title == _title) return;
    _title = std::move(title);
    _presenter.refresh();
}

void DeckCreation::set_icon(CharacterData::Type type) {
    // A type without a definition is ignored, which keeps the previous icon.
    if (!_context.game.content().get_character_data(type)) return;
    _char_type = type;
    _presenter.refresh();
}

void DeckCreation::_rebuild_per_rarity() {
    _per_rarity = Deck::generate_per_rarity(_selected_chars);
}

bool DeckCreation::toggle(const Hero& hero, bool on) {
    if (!hero || _closed) return false;
    // Asking for the state the hero is already in changes nothing and causes no refresh.
    if (on == is_selected(*hero)) return false;
    if (on) {
        // The press is spent on unlocking, so the result is false even when a key was used: the
        // selection has not changed, and choosing the hero takes another press.
        if (is_locked(*hero)) {
            unlock(hero);
            return false;
        }
        if (count(hero->rarity) >= get_characters_per_rarity()) return false;
        _selected_chars.push_back(hero);
    } else {
        std::erase_if(_selected_chars, [&](const Hero& h) { return h->type == hero->type; });
    }
    _rebuild_per_rarity();
    _presenter.refresh();
    return true;
}

bool DeckCreation::unlock(const Hero& hero) {
    if (!hero || _closed || !_context.profile || !_context.decks) return false;
    if (!is_locked(*hero) || keys() <= 0) return false;
    PlayerProfile& profile = *_context.profile;
    DeckManager& decks = *_context.decks;
    // The key is taken and the profile written before the hero is unlocked.
    profile.set_unlocks(profile.unlocks() - 1);
    profile.save_to_file();
    decks.unlock_character(hero->type);
    _presenter.show_key_spent(*hero);
    const auto& table = decks.character_unlocks();
    // Checked after unlock_character(), so the hero just unlocked is part of the answer.
    const bool all = std::all_of(table.begin(), table.end(), [](const auto& entry) { return entry.second; });
    if (all && _context.platform) _context.platform->set_achievement(Achievements::UNLOCK_ALL_HEROES);
    _presenter.refresh();
    return true;
}

void DeckCreation::randomise() {
    if (_closed) return;
    // The lists are built anew with every hero shown, whatever the filter's entry says.
    _filter = ALL_HEROES;
    _selected_chars.clear();
    for (int r = 0; r < Rarity::COUNT; ++r) {
        const std::vector<Hero>& heroes = heroes_of(static_cast<Rarity::Value>(r));
        // Counting first bounds the draw below: with 14 unlocked heroes it takes ten, with none it
        // takes none and pick() is not called on an empty list.
        const auto unlocked =
            std::count_if(heroes.begin(), heroes.end(), [&](const Hero& h) { return !is_locked(*h); });
        // Content always unlocks ten of each; fewer would never end the draw.
        const int wanted = static_cast<int>(std::min<std::ptrdiff_t>(unlocked, get_characters_per_rarity()));
        int chosen = 0;
        while (chosen < wanted) {
            const Hero& hero = _random->pick(heroes);
            // A locked or already chosen hero is drawn again without being counted. is_selected()
            // sees the heroes pushed in this same loop, so no type is taken twice.
            if (is_locked(*hero) || is_selected(*hero)) continue;
            _selected_chars.push_back(hero);
            ++chosen;
        }
    }
    _rebuild_per_rarity();
    _presenter.refresh();
}

bool DeckCreation::save() {
    if (_closed || !can_save() || !_context.decks) return false;
    DeckManager& decks = *_context.decks;
    // Starting from a copy keeps the fields of the source deck that are not set below, and leaves
    // the source itself unchanged should the write fail.
    Deck built = _deck ? *_deck : Deck();
    built.is_custom = true;
    built.category = std::string(Deck::CATEGORY_CUSTOM);
    built.title = _title;
    built.type = _char_type;
    built.characters.clear();
    // Each chosen hero as the one definition of its type.
    for (const Hero& hero : _selected_chars) {
        if (auto definition = _context.game.content().get_character_data(hero->type))
            built.characters.push_back(definition);
    }
    // Both derived parts follow the new hero list, so they have to come after it is filled.
    built.update_per_rarity();
    built.update_is_valid(decks.character_unlocks());
    DeckManager::DeckPtr saved;
    bool ok = false;
    if (_state == State::EDIT && _deck) {
        // The new file first; the old one goes only once that write worked.
        ok = decks.update_custom_deck(_deck, built);
        saved = _deck;
    } else {
        saved = _deck ? _deck : std::make_shared<Deck>();
        Deck before = *saved;
        *saved = built;
        ok = decks.save_custom_deck(saved);
        if (!ok) *saved = before;
    }
    // Leaves without _finish(), so _closed stays false and the player can change something or try
    // again.
    if (!ok) {
        engine::log::error(LOG, "The deck could not be saved");
        _presenter.show_save_failed(_context.translate("The deck could not be saved."));
        return false;
    }
    // A deck that is not valid under the current unlocks is saved but does not become the active
    // one.
    if (saved->is_valid) decks.set_active_deck(saved, "custom");
    return _finish();
}

void DeckCreation::cancel() {
    if (_closed) return;
    _finish();
}

bool DeckCreation::_finish() {
    // Set before the signal, so a handler that calls save() or cancel() again is turned away and
    // close is not emitted twice.
    _closed = true;
    close.emit();
    return true;
}

}  // namespace game
