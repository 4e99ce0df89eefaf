#pragma once
// The shop presenter of tests and tools: every animation ends at once and
// every call is noted as one line, so that a whole shop phase runs in order
// without a window.

#include <string>
#include <vector>

#include "game/shop/shop_presenter.h"

namespace game {

class HeadlessShopPresenter : public ShopPresenter {
public:
    void walk_in_offer(int offer, const std::shared_ptr<Character>& old_hero,
                       const std::shared_ptr<Character>& new_hero, Done done) override;
    void move_to_bench(int offer, bool frozen, Done done) override;
    void walk_out_squad(Done done) override;
    void walk_back_squad(Done done) override;
    void show_life_back(Done done) override;
    void confirm_unspent_resources(bool coins_lost, bool rerolls_lost, Done confirmed) override;
    void show_popup(const Popup& popup) override;
    void play_lose_animation(Counter counter) override;
    void play_music(const std::string& track) override { log.push_back("music " + track); }
    void play_sound(const std::string& name) override;
    void refresh_slot(bool, int) override {}
    void set_levelup_particles(int offer, bool on) override;
    void set_experience(const std::shared_ptr<Character>& hero, bool may_open_rewards) override;
    void end_drag() override;
    void refresh_buttons() override {}

    // Whether the coins-left warning goes on to battle (the player's answer).
    bool confirm_battle = true;
    // One line per call that shows something, in order.
    std::vector<std::string> log;
    // The texts of every pop-up, in order.
    std::vector<std::string> popups;
};

}  // namespace game
