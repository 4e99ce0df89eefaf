#pragma once
// The shop presenter of tests and tools: every animation ends at once and
// every call is noted as one line, so that a whole shop phase runs in order
// without a window.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/shop/shop_presenter.h"

namespace game {

class HeadlessShopPresenter : public ShopPresenter {
public:
    engine::Task<> walk_in_offer(int offer, std::shared_ptr<Character> old_hero,
                                 std::shared_ptr<Character> new_hero) override;
    engine::Task<> move_to_bench(int offer, bool frozen) override;
    engine::Task<> walk_out_squad() override;
    engine::Task<> walk_back_squad() override;
    engine::Task<> show_life_back() override;
    engine::Task<bool> confirm_unspent_resources(bool coins_lost, bool rerolls_lost) override;
    void show_popup(const Popup& popup) override;
    void play_lose_animation(Counter counter) override;
    void play_music(const std::string& track) override { log.push_back("music " + track); }
    void play_sound(const std::string& name) override;
    void refresh_slot(bool, int) override {}
    void set_levelup_particles(int offer, bool on) override;
    void set_experience(const std::shared_ptr<Character>& hero, bool may_open_rewards) override;
    void end_drag() override;
    void refresh_buttons() override {}
    void show_item_places(int count) override;
    void show_shop_item(int place, const std::shared_ptr<ShopItem>& item, bool frozen) override;
    void remove_shop_item(int place) override;
    void refresh_shop_item(int) override {}
    engine::Task<> move_item_to_bench(int place, bool frozen) override;
    void end_item_drag() override { log.push_back("end item drag"); }
    void show_free_rerolls(int count) override { free_rerolls = count; }
    void show_level_up_rewards(const RewardPanel& panel) override;
    void choose_reward_target(int index) override;
    void set_level_up_rewards_hidden(bool hidden) override { rewards_hidden = hidden; }
    void close_level_up_rewards() override;
    void show_relic_choice(const std::vector<RelicCard>& cards) override;
    void set_relic_choice_hidden(bool hidden) override { relic_choice_hidden = hidden; }
    void close_relic_choice() override;
    void refresh_relics(const std::vector<Relic>& relics) override;
    void enemy_squad_received() override { log.push_back("enemy squad"); }
    void fade_out_music() override { log.push_back("music fades"); }
    void show_countdown(const std::string& text, bool urgent) override;
    void start_countdown_ticking() override { log.push_back("ticking"); }
    void fade_countdown_ticking(double seconds) override;
    void show_lobby_players(const std::vector<ShopLobby::Member>& players) override;
    engine::Task<> show_lobby_game_end() override;
    void close_unspent_resources_confirmation() override;
    void show_developer_panel(const DeveloperPanel& panel) override { developer_panel = panel; }

    // Whether the coins-left warning goes on to battle (the player's answer); with
    // `hold_confirmation` it stays open, unanswered, until the shop closes it.
    bool confirm_battle = true;
    bool hold_confirmation = false;
    bool confirmation_open = false;
    // Answers the held warning (true goes on to battle).
    engine::Signal<bool> answer_confirmation;
    // Whether the lobby's end panel presses its main-menu button at once; else a press is this.
    bool press_main_menu = true;
    engine::Signal<> main_menu_pressed;
    // The clock as last shown, and whether it was urgent.
    std::string countdown;
    bool countdown_urgent = false;
    // The lobby's players as last listed.
    std::vector<ShopLobby::Member> lobby_players;
    // One line per call that shows something, in order.
    std::vector<std::string> log;
    // The texts of every pop-up, in order.
    std::vector<std::string> popups;
    // What is shown now.
    int free_rerolls = 0;
    // The reward panel while open.
    std::optional<RewardPanel> reward_panel;
    int reward_target = -1;
    bool rewards_hidden = false;
    std::vector<RelicCard> relic_cards;
    bool relic_choice_hidden = false;
    // The developer panel as last shown; none in builds without one.
    std::optional<DeveloperPanel> developer_panel;
    // The relic row: each relic's name and count.
    std::vector<std::string> relic_row;
};

}  // namespace game
