/*
 * Turns the shop's requests into coroutines on the server's client and hands each answer to the
 * caller's callback. Uploads and fetches sit in separate task lists, so cancelling the squad
 * requests leaves a battle's upload running. The client is held by reference and must outlive this
 * object.
 */
#include "game/online/server_shop_online.h"

namespace game {

void ServerShopOnline::post_squad(const Squad& squad, int64_t result, int64_t opponent_id,
                                  const std::string& deck_category, Posted posted) {
    // Everything the upload needs comes in as a parameter, since it outlives this call and the
    // caller's references.
    auto upload = [](OnlineManager& online, Squad copy, int64_t player, int battle_result, int64_t opponent,
                     std::string deck, Posted done) -> engine::Task<> {
        const int64_t id =
            co_await online.post_squad(std::move(copy), player, battle_result, opponent, std::move(deck));
        if (done) done(id);
    };
    // -1 is sent as the player when no id callback was given.
    const int64_t player = _player_id ? _player_id() : -1;
    // A copy of the heroes as they are now: the battle goes on with the shop's own.
    _tasks.start(upload(_online, squad.clone(), player, static_cast<int>(result), opponent_id, deck_category,
                        std::move(posted)));
}

void ServerShopOnline::get_squad_by_id(int64_t id, bool ranked, Got got) {
    auto fetch = [](OnlineManager& online, int64_t squad_id, bool is_ranked, Got done) -> engine::Task<> {
        std::optional<Squad> squad = co_await online.get_squad_by_id(squad_id, is_ranked);
        // The callback may be empty; otherwise it receives the optional as it came, so it must
        // handle a missing squad.
        if (done) done(std::move(squad));
    };
    _fetches.start(fetch(_online, id, ranked, std::move(got)));
}

void ServerShopOnline::get_squad(const SquadQuery& query, Got got) {
    // The query is copied into the coroutine for the same reason: the caller's may be gone before
    // the request is answered.
    auto fetch = [](OnlineManager& online, SquadQuery q, int64_t player, Got done) -> engine::Task<> {
        std::optional<Squad> squad =
            co_await online.get_squad(q.round, q.wins, q.lives, q.ranked, q.elo, player, q.deck_category);
        if (done) done(std::move(squad));
    };
    _fetches.start(fetch(_online, query, _player_id ? _player_id() : -1, std::move(got)));
}

void ServerShopOnline::preload_squad_owner(const Squad& squad) {
    if (!_preload || squad.external_provider != "steam") return;
    uint64_t account = 0;
    const std::string& text = squad.external_id;
    // from_chars stops at the first character that is not a digit, so "123x" parses as 123 and
    // only the comparison of end with the text's end refuses it. A number past 64 bits comes back
    // as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), account);
    // A store id that is not a whole 64-bit number names nobody.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return;
    _preload(account);
}

}  // namespace game
