/*
 * Runs the choice of a reward after a hero's level-up, from drawing the offer to applying what was
 * picked. An offer begins in show_rewards, or in load_from_file_and_show for one kept in the run's
 * state; it goes to the presenter as cards and to the run's save, so that it comes back unchanged.
 * A pressed card is gained at once or waits in _chosen until character_chosen names a hero who
 * takes it. _gain_reward then closes the panel and hands the effect's events to the shop. While
 * _open is true, exactly one interaction blocker of this class is held on the run, pushed on
 * opening and popped in _close.
 */
#include "game/shop/level_up_rewards_ui.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_gain_free_character.h"
#include "game/data/actions/character_effect_action_gain_more_rewards.h"
#include "game/data/actions/character_effect_action_gain_slot.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_reroll_one.h"
#include "game/data/actions/effect_action_context.h"
#include "game/data/character_filter.h"
#include "game/run/game_manager.h"
#include "game/run/shop_item_draw.h"
#include "game/shop/shop.h"
#include "game/shop/shop_items.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/shop_statistics.h"

namespace game {

namespace {

constexpr std::string_view LOG = "shop";

// Gives the reward's effect as a T, or null when it is of another kind or the reward has no
// effect. The pointer is borrowed from the reward and must not outlive it.
template <typename T>
const T* effect_as(const LevelUpReward& reward) {
    return dynamic_cast<const T*>(reward.effect.get());
}

bool needs_target(const LevelUpReward& reward) {
    return effect_as<CharacterEffectActionChangeStats>(reward) || effect_as<CharacterEffectActionChangeStack>(reward) ||
           effect_as<CharacterEffectActionIncreaseExperience>(reward);
}

// The drawn amounts of a stat reward, when it is one.
std::optional<std::pair<double, double>> stat_amounts(const LevelUpReward& reward) {
    const auto* stats = effect_as<CharacterEffectActionChangeStats>(reward);
    if (!stats) return std::nullopt;
    return std::make_pair(stats->attack_modifier, stats->health_modifier);
}

// Why a hero would refuse a reward that needs a target; NONE when it would take it.
Shop::Refusal refusal_of(const LevelUpReward& reward, const Character& hero) {
    // The level is tested before the filter, so a hero at its highest level who also fails the
    // filter is refused for the level.
    if (effect_as<CharacterEffectActionIncreaseExperience>(reward) && hero.data &&
        hero.get_level() >= hero.data->max_level) {
        return Shop::Refusal::MAX_LEVEL_REACHED;
    }
    // An effect without a filter takes any hero that got this far.
    if (reward.effect && reward.effect->filter && !reward.effect->filter->test_character(&hero))
        return Shop::Refusal::INVALID_HERO_FOR_REWARD;
    return Shop::Refusal::NONE;
}

// A reward for one hero can be gained only when a squad hero would take it; otherwise
// choosing it would wait for a target for good.
bool anyone_takes(const LevelUpReward& reward, const Shop::CharacterList& heroes) {
    // Rewards without a target pass even with an empty squad.
    if (!needs_target(reward)) return true;
    return std::any_of(heroes.begin(), heroes.end(),
                       [&](const auto& hero) { return hero && refusal_of(reward, *hero) == Shop::Refusal::NONE; });
}

// Finds the very same object, not an equal one: a copy of a hero gives -1.
int squad_index_of(const Shop::CharacterList& heroes, const std::shared_ptr<Character>& hero) {
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i] == hero) return static_cast<int>(i);
    return -1;
}

}  // namespace

LevelUpRewardsUI::LevelUpRewardsUI(Shop& shop) : _shop(shop) {}

void LevelUpRewardsUI::_load_pools() {
    // The pools are filled once and then kept. They share the content's own reward objects, which
    // the identity tests below rely on.
    if (!_stat_rewards.empty() || !_economy_rewards.empty() || !_stack_rewards.empty()) return;
    const GameManager& game = _shop.services().game;
    // The full game's own economy rewards follow the common ones; a demo offers none of them.
    RewardList full_game_economy;
    for (const auto& reward : game.content().group_rewards()) {
        if (!reward) continue;
        switch (reward->category) {
            case LevelupRewardCategory::STATS: _stat_rewards.push_back(reward); break;
            case LevelupRewardCategory::ECONOMY:
                (reward->is_full_game_only() ? full_game_economy : _economy_rewards).push_back(reward);
                break;
            case LevelupRewardCategory::STACKS: _stack_rewards.push_back(reward); break;
        }
    }
    if (game.is_full_game())
        _economy_rewards.insert(_economy_rewards.end(), full_game_economy.begin(), full_game_economy.end());
}

// Tells whether a reward can join the offer as it stands in _rewards. The answer changes as
// rewards are added, so the old offer must be cleared before the first test of a new one.
bool LevelUpRewardsUI::is_reward_possible(const LevelUpReward& reward) const {
    const GameManager& game = _shop.services().game;
    // Compares objects. Stat rewards enter the offer as copies and never match here; for them the
    // drawn amounts are compared in _add_reward_from.
    for (const auto& offered : _rewards)
        if (offered.get() == &reward) return false;
    if (effect_as<CharacterEffectActionGainSlot>(reward))
        return game.run().counters().slots_total.get() < GameManager::MAX_CHARACTERS_PER_GRID;
    // From 4 on, populate_rewards already draws the extra reward, so this one is no longer
    // offered.
    if (effect_as<CharacterEffectActionGainMoreRewards>(reward))
        return !game.run().state() || game.run().state()->max_level_up_rewards <= 3;
    // The free hero needs an empty slot: 4 used of 5 will do, 5 of 5 will not.
    if (effect_as<CharacterEffectActionGainFreeCharacter>(reward))
        return game.run().counters().slots_used.get() < game.run().counters().slots_total.get();
    if (effect_as<CharacterEffectActionCoinGain>(reward)) {
        // An offer holds at most one coin reward, whatever the amounts.
        return std::none_of(_rewards.begin(), _rewards.end(), [](const auto& offered) {
            return offered && effect_as<CharacterEffectActionCoinGain>(*offered);
        });
    }
    if (const auto* stack = effect_as<CharacterEffectActionChangeStack>(reward)) {
        // Two stack rewards count as the same when buff type and filter positions agree, even if
        // they differ otherwise; -1 stands for having no filter.
        const int positions = stack->filter ? stack->filter->positions : -1;
        const bool same_offered = std::any_of(_rewards.begin(), _rewards.end(), [&](const auto& offered) {
            const auto* other = offered ? effect_as<CharacterEffectActionChangeStack>(*offered) : nullptr;
            return other && other->buff_type == stack->buff_type &&
                   (other->filter ? other->filter->positions : -1) == positions;
        });
        if (same_offered) return false;
    }
    if (effect_as<CharacterEffectActionRerollOne>(reward)) {
        const auto offers = _shop.get_current_unbenched_characters();
        return std::any_of(offers.begin(), offers.end(), [](const auto& hero) { return hero != nullptr; });
    }
    // Experience also needs a hero below its highest level.
    return anyone_takes(reward, _shop.get_current_characters());
}

// Adds at most one reward from the pool to _rewards and returns whether it did. Each try draws a
// rarity by the round's odds and picks among the possible rewards of that rarity, preferring ones
// that were not in the previous offer. The draws come from the rules' generator, so adding or
// reordering them changes what a given seed yields.
bool LevelUpRewardsUI::_add_reward_from(const RewardList& pool, const RewardList& previous) {
    Shop::Services services = _shop.services();
    const int round = services.game.run().counters().rounds.get();
    auto in = [](const RewardList& list, const LevelUpReward* reward) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == reward; });
    };
    // Exact comparison is enough, as the amounts drawn below are whole numbers.
    auto same_split = [&](double attack, double health) {
        for (const RewardList* list : std::initializer_list<const RewardList*>{&_rewards, &previous}) {
            for (const auto& r : *list) {
                const auto amounts = r ? stat_amounts(*r) : std::nullopt;
                if (amounts && amounts->first == attack && amounts->second == health) return true;
            }
        }
        return false;
    };
    // Collected once for all tries, since _rewards does not change until a reward is added and the
    // method returns. The raw pointers stay valid because the pool owns the rewards.
    std::vector<const LevelUpReward*> possible;
    for (const auto& reward : pool)
        if (reward && is_reward_possible(*reward)) possible.push_back(reward.get());
    // Nothing in the pool can be offered now: the offer holds one reward fewer.
    if (possible.empty()) return false;

    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        const bool last_draw = draw == MAX_DRAWS - 1;
        const Rarity::Value rarity = GameManager::get_random_rarity_for_round(round, services.random);
        std::vector<const LevelUpReward*> candidates;
        for (const LevelUpReward* reward : possible)
            if (reward->rarity == rarity && !in(previous, reward)) candidates.push_back(reward);
        // Nothing new of this rarity is left, so one from the previous offer may come again.
        if (candidates.empty()) {
            for (const LevelUpReward* reward : possible)
                if (reward->rarity == rarity) candidates.push_back(reward);
        }
        // The round's odds keep missing the pool's rarities: any possible reward will do.
        if (candidates.empty() && last_draw) candidates = possible;
        // The next try draws another rarity.
        if (candidates.empty()) continue;
        const LevelUpReward& chosen = *candidates[services.random.pick_index(candidates.size())];
        const auto* stats = effect_as<CharacterEffectActionChangeStats>(chosen);
        if (!stats) {
            // Finds the shared pointer behind the chosen raw one, so that the offer shares the
            // reward with the pool instead of copying it.
            for (const auto& reward : pool) {
                if (reward.get() == &chosen) {
                    _rewards.push_back(reward);
                    return true;
                }
            }
            return false;
        }
        // The drawn amounts go into a copy; written to the content's reward they would stay there
        // and it would never be drawn afresh. Copying the reward still shares its effect, hence
        // the separate clone.
        auto copy = std::make_shared<LevelUpReward>(chosen);
        auto action = std::static_pointer_cast<CharacterEffectActionChangeStats>(chosen.effect->clone());
        // Both amounts at zero mean that they are to be drawn now. A reward with fixed amounts
        // skips this and keeps its description and content path.
        if (action->attack_modifier == 0 && action->health_modifier == 0) {
            const int index = static_cast<int>(chosen.rarity);
            // Rarities above COMMON count double: index 1 gives (2 + 1) * 2 = 6 points, index 2
            // gives 8.
            const int points = (2 + index) * (chosen.rarity > Rarity::COMMON ? 2 : 1);
            int attack = 0;
            int health = 0;
            // Each point falls on health or attack, so the two always add up to the points: 6 may
            // become 4 and 2, or 6 and 0.
            for (int i = 0; i < points; ++i) {
                if (services.random.randf() > 0.5) {
                    ++health;
                } else {
                    ++attack;
                }
            }
            // A split that is already in this offer or was in the previous one costs a try, and
            // the rarity is drawn again too. The last try accepts it, so that the offer does not
            // lose a reward over it.
            if (same_split(attack, health) && !last_draw) continue;
            // Translated while {0} is still in the text, since the amounts differ from draw to
            // draw; a description without the mark is kept as it is.
            std::string description = services.translate ? services.translate(chosen.description) : chosen.description;
            const size_t mark = description.find("{0}");
            if (mark != std::string::npos)
                description.replace(mark, 3, ShopItemDraw::stats_text(attack, health, services.translate));
            copy->description = std::move(description);
            action->attack_modifier = attack;
            action->health_modifier = health;
            // Made in this run: saved by its values, not by its file.
            copy->content_path.clear();
        }
        copy->effect = std::move(action);
        _rewards.push_back(std::move(copy));
        return true;
    }
    return false;
}

// Replaces the offer with a new draw, one reward from each pool where possible, then shows and
// saves it.
void LevelUpRewardsUI::populate_rewards(bool rerolled) {
    _load_pools();
    // Copied before clearing, so that the draws can avoid what was just on offer.
    const RewardList previous = _rewards;
    _rewards.clear();
    _add_reward_from(_stat_rewards, previous);
    _add_reward_from(_economy_rewards, previous);
    _add_reward_from(_stack_rewards, previous);
    const GameManager& game = _shop.services().game;
    // A run that allows 4 rewards draws one more from the three pools together. It comes last, so
    // it is tested against what the others have added.
    if (game.run().state() && game.run().state()->max_level_up_rewards >= 4) {
        RewardList all = _stat_rewards;
        all.insert(all.end(), _economy_rewards.begin(), _economy_rewards.end());
        all.insert(all.end(), _stack_rewards.begin(), _stack_rewards.end());
        _add_reward_from(all, previous);
    }
    // With nothing to offer, neither the panel nor the save is touched; show_rewards looks for the
    // empty list itself.
    if (_rewards.empty()) return;
    _show(rerolled);
    _save();
}

void LevelUpRewardsUI::_show(bool rerolled) {
    Shop::Services services = _shop.services();
    std::vector<const Character*> grid;
    for (const auto& hero : _shop.get_current_characters()) grid.push_back(hero.get());
    ShopPresenter::RewardPanel panel;
    panel.rerolls = _rerolls;
    panel.max_rerolls = MAX_REROLLS;
    panel.rerolled = rerolled;
    // Cards keep the order of _rewards, because a pressed card comes back as an index into that
    // list.
    for (const auto& reward : _rewards) {
        ShopPresenter::RewardCard card;
        card.description = reward->get_description(services.translate, grid);
        card.rarity = reward->rarity;
        card.category = reward->category;
        panel.cards.push_back(std::move(card));
    }
    services.presenter.show_level_up_rewards(panel);
}

void LevelUpRewardsUI::_save() {
    Run& run = _shop.services().game.run();
    if (!run.state()) return;
    // The hero is saved as a grid position rather than as an object; load_from_file_and_show finds
    // it again by comparing the same FORCE_PERMA position.
    run.set_level_up_offer(_rewards, _character ? _character->get_grid_pos(Character::FORCE_PERMA) : GridPos{}, _chosen,
                           _rerolls);
    run.save_game_state();
}

// Offers rewards for a hero and returns whether the offer opened. A level-up while the panel is
// open takes it over: the rerolls already used stay used, and the offer on show counts as the
// previous one.
bool LevelUpRewardsUI::show_rewards(std::shared_ptr<Character> hero) {
    if (!hero) return false;
    const std::shared_ptr<Character> before = _character;
    _character = std::move(hero);
    if (!_open) {
        _rerolls = 0;
        _rewards.clear();
    }
    // A fresh offer for the new hero: a reward that waited for the old one's target is gone.
    _chosen = -1;
    // The hero and the cleared choice must be set by now, since the new offer is saved together
    // with them in there.
    populate_rewards(false);
    if (_rewards.empty()) {
        // No reward can be offered: an empty panel would block the shop with nothing to choose.
        engine::log::info(LOG, "no level-up reward is possible; the choice does not open");
        if (!_open) _character = before;
        return false;
    }
    if (!_open) {
        // One blocker for the open panel, however many level-ups it serves.
        _open = true;
        _shop.services().game.run().push_interaction_blocker();
    }
    // A hero or item still being dragged is let go, as the panel now takes the input.
    _shop.services().presenter.end_drag();
    _shop.items().abort_drag();
    return true;
}

bool LevelUpRewardsUI::load_from_file_and_show() {
    GameManager& game = _shop.services().game;
    // A panel already open is left alone, and a run without a saved offer has nothing to bring
    // back.
    if (_open || !game.run().state() || game.run().state()->rewards.empty()) return false;
    const GameState& state = *game.run().state();
    std::shared_ptr<Character> hero;
    for (const auto& h : _shop.get_current_characters())
        if (h->get_grid_pos(Character::FORCE_PERMA) == state.rewards_character_pos) hero = h;
    if (!hero) {
        engine::log::warning(LOG, "the saved level-up rewards name no squad hero; they are dropped");
        _clear_saved_offer();
        game.run().save_game_state();
        return false;
    }
    // A reward that no squad hero would take (saved before that was ruled out) would wait for
    // its target for good: it is dropped from the offer, and a chosen one with it.
    const auto heroes = _shop.get_current_characters();
    RewardList rewards;
    int chosen = -1;
    for (size_t i = 0; i < state.rewards.size(); ++i) {
        const auto& reward = state.rewards[i];
        if (!reward || !anyone_takes(*reward, heroes)) {
            engine::log::warning(LOG, "the saved level-up reward {} can go to no squad hero; it is dropped",
                                 reward ? reward->name : std::string());
            continue;
        }
        // Dropped rewards shift the later ones down, so the choice follows its reward: with reward
        // 0 of three dropped, a chosen 2 becomes 1.
        if (static_cast<int>(i) == state.chosen_reward) chosen = static_cast<int>(rewards.size());
        rewards.push_back(reward);
    }
    if (rewards.empty()) {
        _clear_saved_offer();
        game.run().save_game_state();
        return false;
    }
    _character = std::move(hero);
    _open = true;
    game.run().push_interaction_blocker();
    // A saved count outside the allowed range is pulled back into it.
    _rerolls = std::clamp(state.rerolls, 0, MAX_REROLLS);
    // Taken before the list is moved into _rewards on the next line.
    const bool dropped = rewards.size() != state.rewards.size();
    _rewards = std::move(rewards);
    // reward_button_pressed refuses a press while a choice is set, so the saved choice is repeated
    // as a press further down.
    _chosen = -1;
    if (dropped) _save();
    // Shows the saved rewards as they are; populate_rewards would draw others.
    _show(false);
    if (chosen >= 0 && chosen < static_cast<int>(_rewards.size())) reward_button_pressed(chosen);
    _shop.services().presenter.end_drag();
    return true;
}

bool LevelUpRewardsUI::reward_button_pressed(int index) {
    // While one reward waits for its target, no other can be pressed.
    if (!_open || _chosen >= 0 || index < 0 || index >= static_cast<int>(_rewards.size())) return false;
    const LevelUpReward& reward = *_rewards[static_cast<size_t>(index)];
    if (needs_target(reward)) {
        _chosen = index;
        // Saved with the choice, so that a reloaded run is again waiting for the target.
        _save();
        _shop.services().presenter.choose_reward_target(index);
        return true;
    }
    // Without a target, the hero who levelled up receives it.
    _gain_reward(index, nullptr);
    return true;
}

// Gives the waiting reward to the hero in a squad slot. The index counts slots; the effect needs
// the hero's place in get_current_characters, which _gain_reward looks up for itself.
bool LevelUpRewardsUI::character_chosen(int squad_index) {
    if (!_open || _chosen < 0 || squad_index < 0 || squad_index >= Shop::SQUAD_SLOTS) return false;
    const std::shared_ptr<Character> hero = _shop.squad_slots()[static_cast<size_t>(squad_index)].character;
    if (!hero || !hero->data) return false;
    const Shop::Refusal refusal = refusal_of(*_rewards[static_cast<size_t>(_chosen)], *hero);
    if (refusal != Shop::Refusal::NONE) {
        _shop.show_refusal(refusal, refusal == Shop::Refusal::MAX_LEVEL_REACHED ? ShopPresenter::Icon::LEVEL
                                                                                : ShopPresenter::Icon::NONE);
        // The choice stays set, so another hero can still be picked.
        return false;
    }
    _gain_reward(_chosen, hero);
    return true;
}

bool LevelUpRewardsUI::reroll() {
    if (!can_reroll()) return false;
    // Counted first, because populate_rewards shows and saves the number.
    ++_rerolls;
    populate_rewards(true);
    return true;
}

void LevelUpRewardsUI::toggle_hidden() {
    if (!_open) return;
    // Only the display changes; the offer and its interaction blocker stay.
    _hidden = !_hidden;
    _shop.services().presenter.set_level_up_rewards_hidden(_hidden);
}

// Empties the offer held by the run. Callers that want this saved call save_game_state afterwards.
void LevelUpRewardsUI::_clear_saved_offer() {
    _shop.services().game.run().set_level_up_offer({}, GridPos{}, -1, 0);
}

void LevelUpRewardsUI::_close() {
    _chosen = -1;
    _hidden = false;
    // abort may come here with no panel open; popping then would release a blocker this class
    // never pushed.
    if (_open) {
        _open = false;
        _shop.services().presenter.close_level_up_rewards();
        _shop.services().game.run().pop_interaction_blocker();
    }
    // _rewards and _character are left to the caller, as _gain_reward still has to finish with
    // them.
    _clear_saved_offer();
}

void LevelUpRewardsUI::_gain_reward(int index, const std::shared_ptr<Character>& target) {
    Shop::Services services = _shop.services();
    // Keeps the reward alive past the clearing of _rewards; its effect runs after that.
    const std::shared_ptr<const LevelUpReward> reward = _rewards[static_cast<size_t>(index)];
    if (services.shop_statistics) services.shop_statistics->bought_reward(*reward);
    const std::shared_ptr<Character> receiver_hero = target ? target : _character;
    // The panel closes before the effect runs. Should its events lead to another level-up,
    // show_rewards then finds the panel closed and starts a fresh offer with its rerolls back at
    // 0.
    _close();
    _rewards.clear();
    _character = nullptr;
    const auto heroes = _shop.get_current_characters();
    // Looked up now, since the hero may have left the squad while the offer was open.
    const int receiver = squad_index_of(heroes, receiver_hero);
    if (!reward->effect || receiver < 0) {
        if (receiver < 0) engine::log::info(LOG, "the hero the reward was for is gone; nothing is gained");
        _shop.update_game_state();
        return;
    }
    EffectActionContext context{services.random, services.environment};
    std::vector<Event> events = reward->effect->execute(context, heroes, receiver);
    Shop::aim_events_at(events, receiver);
    _shop.resolve_events(std::move(events), {}, receiver_hero);
}

// Ends the offer without gaining anything.
void LevelUpRewardsUI::abort() {
    // Read before _close resets it; the run is saved only when an offer was really given up.
    const bool had_offer = _open;
    _close();
    _rewards.clear();
    _character = nullptr;
    if (had_offer) _shop.services().game.run().save_game_state();
}

}  // namespace game
