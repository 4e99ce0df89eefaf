/*
 * Turns the calls a shop makes to its presenter into lines of text and a few remembered values
 * that can be read afterwards. The coroutines finish without suspending, except that two can be
 * made to wait: the unspent-resources warning while hold_confirmation is set, and the lobby's end
 * panel while press_main_menu is false. Each of those resumes when its signal is emitted. The log
 * keeps the order of the calls it notes, whereas members such as countdown, lobby_players and
 * reward_panel hold only what was shown last.
 */
#include "game/shop/headless_shop_presenter.h"

#include <fmt/format.h>

#include "engine/core/signal_awaiter.h"

namespace game {

namespace {

std::string hero_name(const std::shared_ptr<Character>& hero) {
    // A hero without data also reads as "none", since its type name comes from there.
    if (!hero || !hero->data) return "none";
    return std::string(CharacterData::type_name(hero->data->type));
}

}  // namespace

engine::Task<> HeadlessShopPresenter::walk_in_offer(int offer, std::shared_ptr<Character> old_hero,
                                                    std::shared_ptr<Character> new_hero) {
    // The new hero is written first although it is the last parameter; an empty place on either
    // side reads "none".
    log.push_back(fmt::format("walk in {} {} (was {})", offer, hero_name(new_hero), hero_name(old_hero)));
    co_return;
}

engine::Task<> HeadlessShopPresenter::move_to_bench(int offer, bool frozen) {
    log.push_back(fmt::format("bench {} {}", offer, frozen ? "frozen" : "back"));
    co_return;
}

engine::Task<> HeadlessShopPresenter::walk_out_squad() {
    log.push_back("walk out");
    co_return;
}

engine::Task<> HeadlessShopPresenter::walk_back_squad() {
    log.push_back("walk back");
    co_return;
}

engine::Task<> HeadlessShopPresenter::show_life_back() {
    log.push_back("life back");
    co_return;
}

engine::Task<bool> HeadlessShopPresenter::confirm_unspent_resources(bool coins_lost, bool rerolls_lost) {
    // fmt writes a bool as a word, so the line reads like "confirm unspent coins true rerolls
    // false".
    log.push_back(fmt::format("confirm unspent coins {} rerolls {}", coins_lost, rerolls_lost));
    // Without a hold the preset answer is given at once and confirmation_open is never raised.
    if (!hold_confirmation) co_return confirm_battle;
    // Raised before the wait, so that the warning can be seen as open, and be closed, while this
    // coroutine is suspended.
    confirmation_open = true;
    const bool answer = co_await answer_confirmation;
    confirmation_open = false;
    co_return answer;
}

void HeadlessShopPresenter::close_unspent_resources_confirmation() {
    // Closing a warning that is not open, or closing it twice, leaves no line.
    if (!confirmation_open) return;
    log.push_back("confirmation closed");
    // Only the flag drops here. No answer is emitted, so a coroutine waiting on
    // answer_confirmation is not resumed by this.
    confirmation_open = false;
}

void HeadlessShopPresenter::show_countdown(const std::string& text, bool urgent) {
    // Only a change is noted: the texts 10, 10, 9 give two lines, and turning urgent at the same
    // text gives one more.
    if (text != countdown || urgent != countdown_urgent)
        log.push_back(fmt::format("clock {}{}", text, urgent ? " urgent" : ""));
    countdown = text;
    countdown_urgent = urgent;
}

void HeadlessShopPresenter::fade_countdown_ticking(double seconds) {
    log.push_back(fmt::format("ticking fades {}", seconds));
}

void HeadlessShopPresenter::show_lobby_players(const std::vector<ShopLobby::Member>& players) {
    log.push_back(fmt::format("lobby players {}", players.size()));
    lobby_players = players;
}

engine::Task<> HeadlessShopPresenter::show_lobby_game_end() {
    log.push_back("lobby game end");
    // The flag is read once, at the call; setting it later does not end a wait that has begun,
    // only the signal does.
    if (!press_main_menu) co_await main_menu_pressed;
}

void HeadlessShopPresenter::show_popup(const Popup& popup) {
    log.push_back("popup " + popup.text);
    popups.push_back(popup.text);
}

void HeadlessShopPresenter::play_lose_animation(Counter counter) {
    log.push_back(counter == Counter::COINS ? "lose coins" : "lose slots");
}

void HeadlessShopPresenter::play_sound(const std::string& name) {
    log.push_back("sound " + name);
}

void HeadlessShopPresenter::set_levelup_particles(int offer, bool on) {
    // Switching the glow off leaves no line.
    if (on) log.push_back(fmt::format("glow {}", offer));
}

void HeadlessShopPresenter::set_experience(const std::shared_ptr<Character>& hero, bool may_open_rewards) {
    // Without a hero the line reads "experience none 0".
    log.push_back(fmt::format("experience {} {}{}", hero_name(hero), hero ? hero->get_experience() : 0,
                              may_open_rewards ? " level up" : ""));
}

void HeadlessShopPresenter::show_item_places(int count) {
    log.push_back(fmt::format("item places {}", count));
}

void HeadlessShopPresenter::show_shop_item(int place, const std::shared_ptr<ShopItem>& item, bool frozen) {
    log.push_back(fmt::format("item {} {}{}", place, item ? item->name : "none", frozen ? " frozen" : ""));
}

void HeadlessShopPresenter::remove_shop_item(int place) {
    log.push_back(fmt::format("item {} removed", place));
}

engine::Task<> HeadlessShopPresenter::move_item_to_bench(int place, bool frozen) {
    log.push_back(fmt::format("item bench {} {}", place, frozen ? "frozen" : "back"));
    co_return;
}

void HeadlessShopPresenter::show_level_up_rewards(const RewardPanel& panel) {
    log.push_back(fmt::format("rewards {} cards, rerolls {}/{}", panel.cards.size(), panel.rerolls, panel.max_rerolls));
    reward_panel = panel;
    // A new panel, also one shown after a reroll, has no card chosen yet. Whether it is hidden
    // carries over until the rewards close.
    reward_target = -1;
}

void HeadlessShopPresenter::choose_reward_target(int index) {
    log.push_back(fmt::format("reward target {}", index));
    reward_target = index;
}

void HeadlessShopPresenter::close_level_up_rewards() {
    log.push_back("rewards closed");
    reward_panel.reset();
    reward_target = -1;
    rewards_hidden = false;
}

void HeadlessShopPresenter::show_relic_choice(const std::vector<RelicCard>& cards) {
    log.push_back(fmt::format("relic choice {} cards", cards.size()));
    relic_cards = cards;
}

void HeadlessShopPresenter::close_relic_choice() {
    log.push_back("relic choice closed");
    relic_cards.clear();
    // Reset so that the next choice does not start out hidden.
    relic_choice_hidden = false;
}

void HeadlessShopPresenter::refresh_relics(const std::vector<Relic>& relics) {
    // Rebuilt from nothing and not logged; two of a relic without data read "none x2".
    relic_row.clear();
    for (const Relic& relic : relics)
        relic_row.push_back(fmt::format("{} x{}", relic.data ? relic.data->name : "none", relic.amount));
}

void HeadlessShopPresenter::end_drag() {
    log.push_back("end drag");
}

}  // namespace game
