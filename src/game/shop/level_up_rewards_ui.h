#pragma once
// The rules of the level-up reward choice: when a squad hero levels up in the
// shop, three (or four) rewards are drawn from the stat, economy and stack
// pools by the round's odds; the offer can be rerolled twice; a reward that
// acts on one hero waits for a target. The open offer, its rerolls and a
// reward waiting for its target are saved with the run. The Shop owns one;
// what is seen goes through the ShopPresenter.

#include <memory>
#include <vector>

#include "game/data/character.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/run/game_state.h"

namespace game {

class Shop;

class LevelUpRewardsUI {
public:
    using RewardList = std::vector<std::shared_ptr<const LevelUpReward>>;

    static constexpr int MAX_REROLLS = GameState::MAX_REWARD_REROLLS;
    // Rarity draws of one reward before any possible reward of the pool is taken.
    static constexpr int MAX_DRAWS = 100;

    explicit LevelUpRewardsUI(Shop& shop);

    bool is_open() const { return _open; }
    // A reward waits for its target hero.
    bool choosing_character() const { return _chosen >= 0; }
    const std::shared_ptr<Character>& current_character() const { return _character; }
    const RewardList& current_rewards() const { return _rewards; }
    // The index of the reward waiting for its target, -1 when none.
    int chosen_reward() const { return _chosen; }
    int rerolls() const { return _rerolls; }

    // A squad hero levelled up: opens the choice, or draws a fresh offer for it in the open
    // panel. False (and nothing opens) when no reward is possible.
    bool show_rewards(std::shared_ptr<Character> hero);
    // Restores the run's saved offer, re-entering the target choice when a reward waited.
    bool load_from_file_and_show();
    // Draws and saves a new offer (the open one becomes the previous offer).
    void populate_rewards(bool rerolled);
    bool is_reward_possible(const LevelUpReward& reward) const;

    // A card was clicked: a reward for one hero waits for its target, any other is gained.
    bool reward_button_pressed(int index);
    // A squad slot was pressed while a reward waits: the reward is gained for its hero, or
    // refused with the choice left open. An empty slot does nothing.
    bool character_chosen(int squad_index);
    bool can_reroll() const { return _open && _chosen < 0 && _rerolls < MAX_REROLLS; }
    bool reroll();
    // The hide button: the offer area is hidden or shown again.
    void toggle_hidden();
    // The turn ends: the panel closes without a reward and the open offer is lost.
    void abort();

    // The pools, in the order the offer draws from them.
    const RewardList& stat_rewards() const { return _stat_rewards; }
    const RewardList& economy_rewards() const { return _economy_rewards; }
    const RewardList& stack_rewards() const { return _stack_rewards; }

private:
    bool _add_reward_from(const RewardList& pool, const RewardList& previous);
    void _gain_reward(int index, const std::shared_ptr<Character>& target);
    void _close();
    void _clear_saved_offer();
    void _show(bool rerolled);
    void _save();
    void _load_pools();

    Shop& _shop;
    RewardList _stat_rewards;
    RewardList _economy_rewards;
    RewardList _stack_rewards;
    bool _open = false;
    bool _hidden = false;
    std::shared_ptr<Character> _character;
    RewardList _rewards;
    int _chosen = -1;
    int _rerolls = 0;
};

}  // namespace game
