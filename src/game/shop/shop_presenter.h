#pragma once
// Everything the shop shows or plays, asked of the shop screen. A call that
// returns a task stands for an animation or a choice the rules wait for: the
// task ends when it is over (the headless presenter's at once). Everything
// else only shows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "game/data/character.h"
#include "game/data/grid_pos.h"
#include "game/data/level_up_rewards/levelup_reward_category.h"
#include "game/data/rarity.h"
#include "game/data/relics/relic.h"
#include "game/data/shop_items/shop_item.h"
#include "game/shop/shop_lobby.h"

namespace game {

class ShopPresenter {
public:
    // Where a rising pop-up starts.
    enum class Place { POINTER, REROLL, BUY_SLOT, SELL, SQUAD_SLOT };
    enum class Color { WHITE, RED, GREEN };
    enum class Icon { NONE, COIN, SLOT, LEVEL, REROLL };

    // One card of the level-up reward panel.
    struct RewardCard {
        // The text in tooltip mark-up.
        std::string description;
        Rarity::Value rarity = Rarity::COMMON;
        LevelupRewardCategory::Value category = LevelupRewardCategory::STATS;
    };
    // The panel as it stands: the cards in order, the rerolls used of `max_rerolls`.
    struct RewardPanel {
        std::vector<RewardCard> cards;
        int rerolls = 0;
        int max_rerolls = 2;
        // The cards come after a reroll: the first enters at once, without the panel's roll.
        bool rerolled = false;
    };
    // One card of the relic choice.
    struct RelicCard {
        std::shared_ptr<const RelicData> relic;
        // The translated description with its placeholders filled.
        std::string description;
    };
    // The developer panel of debug builds and cheat builds, as it stands now.
    struct DeveloperPanel {
        // The upload box and the squad id field.
        bool debug_part = false;
        // The buttons that change the run.
        bool cheat_part = false;
        bool upload_ticked = false;
    };
    // Counters of the heads-up display that can play their loss animation.
    enum class Counter { COINS, SLOTS };

    struct Popup {
        std::string text;
        Place place = Place::POINTER;
        // The squad slot for SQUAD_SLOT.
        int slot = -1;
        Color color = Color::WHITE;
        Icon icon = Icon::NONE;
        // Rise height in screen units.
        int rise = 0;
        // Shown one second late (scaled by the animation speed when `scaled`).
        bool delayed = false;
        // Durations follow the animation-speed setting.
        bool scaled = true;

        static Popup rising(std::string text, Place place, Color color, Icon icon, int rise, int slot = -1) {
            Popup popup;
            popup.text = std::move(text);
            popup.place = place;
            popup.color = color;
            popup.icon = icon;
            popup.rise = rise;
            popup.slot = slot;
            return popup;
        }
    };

    virtual ~ShopPresenter() = default;

    // A replaced offer walks off (up, out by 5 - index walk-out times, down) while the new one
    // walks in; ends when the new one stands in its place.
    virtual engine::Task<> walk_in_offer(int offer, std::shared_ptr<Character> old_hero,
                                         std::shared_ptr<Character> new_hero) = 0;
    // The offer's figure moves to its bench place (frozen) or back (not frozen) in 0.25 s.
    virtual engine::Task<> move_to_bench(int offer, bool frozen) = 0;
    // The squad walks out of the shop towards the battle, row 0 last to leave.
    virtual engine::Task<> walk_out_squad() = 0;
    // The squad walks back from the battle into its slots.
    virtual engine::Task<> walk_back_squad() = 0;
    // The life-back pop-up; ends when the player closed it.
    virtual engine::Task<> show_life_back() = 0;
    // The coins-left warning: true when the player goes on to battle, false when its back button
    // returns to the shop. Closed without an answer (the round's time ran out), it never ends.
    virtual engine::Task<bool> confirm_unspent_resources(bool coins_lost, bool rerolls_lost) = 0;

    virtual void show_popup(const Popup& popup) = 0;
    virtual void play_lose_animation(Counter counter) = 0;
    // The shop's music: "tavern", or "survival" in the survival rounds.
    virtual void play_music(const std::string& track) = 0;
    // A sound effect by its content name (INPUT_ERROR, SHOP_REROLL, DROP, LEVEL_UP, ...).
    virtual void play_sound(const std::string& name) = 0;
    // A squad or offer slot changed its hero or figure: the screen redraws it from the hero.
    virtual void refresh_slot(bool is_offer, int index) = 0;
    // The level-up glow of an offer that would level a squad hero.
    virtual void set_levelup_particles(int offer, bool on) = 0;
    // The hero's figure shows its new experience; with `may_open_rewards` the level-up
    // animation ends in the reward choice.
    virtual void set_experience(const std::shared_ptr<Character>& hero, bool may_open_rewards) = 0;
    // A hero drag in progress ends (its preview goes, its figure's tint returns).
    virtual void end_drag() = 0;
    // The buttons' usability changed: the screen asks the shop's predicates again.
    virtual void refresh_buttons() = 0;

    // ---- Items ----
    // How many item places the counter shows (0 in the demo build, 1, or 2 from round 5).
    virtual void show_item_places(int count) = 0;
    // A new item display grows in at its place: on the bench place when frozen. An item
    // already shown there is replaced.
    virtual void show_shop_item(int place, const std::shared_ptr<ShopItem>& item, bool frozen) = 0;
    // The place's display is removed; the place stays empty until the next draw.
    virtual void remove_shop_item(int place) = 0;
    // The item's discount changed: the sparkle follows it.
    virtual void refresh_shop_item(int place) = 0;
    // The item moves to its bench place (frozen) or back in 0.25 s.
    virtual engine::Task<> move_item_to_bench(int place, bool frozen) = 0;
    // The item's drag ends: its preview goes and its tint returns.
    virtual void end_item_drag() = 0;
    // The free-reroll icon shows `count` and is visible while it is above 0.
    virtual void show_free_rerolls(int count) = 0;

    // ---- Level-up rewards ----
    // The reward panel opens, or shows a new offer when open, with every card clickable.
    virtual void show_level_up_rewards(const RewardPanel& panel) = 0;
    // The card of `index` waits for its target: the offer area and the hide button go, the
    // card stands in the chosen-card holder and the targeting line follows the pointer.
    virtual void choose_reward_target(int index) = 0;
    // The offer area is hidden so that the board can be seen, or shown again.
    virtual void set_level_up_rewards_hidden(bool hidden) = 0;
    virtual void close_level_up_rewards() = 0;

    // ---- Relics ----
    // The relic choice overlay shows its cards (with skip and hide buttons).
    virtual void show_relic_choice(const std::vector<RelicCard>& cards) = 0;
    virtual void set_relic_choice_hidden(bool hidden) = 0;
    virtual void close_relic_choice() = 0;
    // The owned relics changed (a gain or a count): the heads-up display rebuilds its row, one
    // view per relic in list order.
    virtual void refresh_relics(const std::vector<Relic>& relics) = 0;
    // The round's opponent arrived: the end-turn button's tooltip shows it.
    virtual void enemy_squad_received() = 0;
    // The music fades out (on the way into battle, or back to the main menu).
    virtual void fade_out_music() = 0;

    // ---- Online lobbies ----
    // The round's clock as "%02d:%02d"; `urgent` from ten seconds left (drawn orange-red).
    virtual void show_countdown(const std::string& text, bool urgent) = 0;
    // The clock's ticking sound, started once per shop from ten seconds left.
    virtual void start_countdown_ticking() = 0;
    // The ticking fades out over the seconds given as the squad leaves for battle.
    virtual void fade_countdown_ticking(double seconds) = 0;
    // The lobby's players, in the order given (the list is rebuilt each time).
    virtual void show_lobby_players(const std::vector<ShopLobby::Member>& players) = 0;
    // The lobby game is over: its end panel; ends when its main-menu button is pressed.
    virtual engine::Task<> show_lobby_game_end() = 0;
    // The coins-left warning closes without an answer: the round's time ran out.
    virtual void close_unspent_resources_confirmation() = 0;

    // ---- Developer panel ----
    // Shown, or shown anew after a change; never called in builds without one.
    virtual void show_developer_panel(const DeveloperPanel& panel) = 0;
};

}  // namespace game
