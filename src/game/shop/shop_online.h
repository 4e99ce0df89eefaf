#pragma once
// What the shop asks of the game server: an opponent for the round, and the
// upload of the squad it takes into battle for other players to meet. The
// online services implement it; the game without a server uses
// OfflineShopOnline.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/data/squad.h"

namespace game {

class ShopOnline {
public:
    // The squad id the server gave, -1 when the upload failed.
    using Posted = std::function<void(int64_t id)>;
    // The server's squad, or none (unreachable, nothing found, an error, a squad that does not read).
    using Got = std::function<void(std::optional<Squad> squad)>;

    // What a random opponent is matched by.
    struct SquadQuery {
        int round = 1;
        int wins = 0;
        int lives = 5;
        // Matched by the rating; also waits for the connection before asking.
        bool ranked = false;
        int elo = 0;
        // "Default", "Custom" or "Weekly #N": opponents of the same kind of deck.
        std::string deck_category;
    };

    virtual ~ShopOnline() = default;

    virtual bool is_connected() const = 0;
    // Posts the squad with the battle's result, the opponent's id (-1 for a local squad) and
    // the deck category; `posted` is called once with the answer.
    virtual void post_squad(const Squad& squad, int64_t result, int64_t opponent_id, const std::string& deck_category,
                            Posted posted) = 0;
    // The squad of that id; `got` is called once with the answer. Ranked asks wait for the
    // connection first.
    virtual void get_squad_by_id(int64_t id, bool ranked, Got got) = 0;
    // A random squad of another player who reached the round; `got` is called once.
    virtual void get_squad(const SquadQuery& query, Got got) = 0;
    // Asks the platform in advance for the owner's name and picture, so that the opponent's
    // tooltip can show them.
    virtual void preload_squad_owner(const Squad& squad) = 0;
    // The shop goes: asks still waiting (a ranked one for the connection) are dropped unanswered.
    virtual void cancel_squad_requests() = 0;
};

// No server: nothing is connected, every upload fails and every ask answers none at once.
class OfflineShopOnline : public ShopOnline {
public:
    bool is_connected() const override { return false; }
    void post_squad(const Squad&, int64_t, int64_t, const std::string&, Posted posted) override {
        if (posted) posted(-1);
    }
    void get_squad_by_id(int64_t, bool, Got got) override {
        if (got) got(std::nullopt);
    }
    void get_squad(const SquadQuery&, Got got) override {
        if (got) got(std::nullopt);
    }
    void preload_squad_owner(const Squad&) override {}
    void cancel_squad_requests() override {}
};

}  // namespace game
