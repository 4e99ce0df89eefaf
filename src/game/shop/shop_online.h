#pragma once
// What the shop asks of the game server: the squad it takes into battle is
// uploaded for other players to meet. The online services implement it; the
// game without a server uses OfflineShopOnline.

#include <cstdint>
#include <functional>
#include <string>

#include "game/data/squad.h"

namespace game {

class ShopOnline {
public:
    // The squad id the server gave, -1 when the upload failed.
    using Posted = std::function<void(int64_t id)>;

    virtual ~ShopOnline() = default;

    virtual bool is_connected() const = 0;
    // Posts the squad with the battle's result, the opponent's id (-1 for a local squad) and
    // the deck category; `posted` is called once with the answer.
    virtual void post_squad(const Squad& squad, int64_t result, int64_t opponent_id, const std::string& deck_category,
                            Posted posted) = 0;
};

// No server: nothing is connected and every upload fails at once.
class OfflineShopOnline : public ShopOnline {
public:
    bool is_connected() const override { return false; }
    void post_squad(const Squad&, int64_t, int64_t, const std::string&, Posted posted) override {
        if (posted) posted(-1);
    }
};

}  // namespace game
