#pragma once
// Builds an opponent when the game server has none: a shop played on its own
// with a budget that grows with the round, taking random actions until none
// is affordable. A pure function of a snapshot taken on the main thread, so
// that it can run on the worker thread with a generator of its own.

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/random.h"
#include "game/data/deck.h"
#include "game/data/relics/relic.h"
#include "game/data/squad.h"
#include "game/run/shop_item_draw.h"

namespace game {

class EnemySquadBuilder {
public:
    enum class CreationAction { BUY_RANDOM_CHAR, LEVEL_UP_CHAR, BUY_SLOT, REROLL, BUY_ITEM };

    static constexpr int SLOT_COST = 3;
    static constexpr int REROLL_COST = 1;

    // Everything a build reads, copied on the main thread.
    struct Inputs {
        int round = 1;   // the budget and the hero draws
        int rounds = 1;  // the run's round counter: offer counts, item and reward rarities
        Deck deck;
        std::vector<Relic> relics;  // the lucky charm lifts the hero draws
        bool demo = false;          // a demo build buys no items
        ShopItemDraw item_draw;
    };

    // 10 r plus half of it times (r - 1) / 10, cut to an integer.
    static int budget_for_round(int round);
    static int hero_offer_count(int rounds) { return 3 + (rounds >= 5 ? 1 : 0) + (rounds >= 10 ? 1 : 0); }
    static int item_offer_count(int rounds) { return rounds >= 5 ? 2 : 1; }

    // The squad of "Quorvel": heroes in purchase order on the right-hand side, id -1, provider "zepl".
    // `taken`, when given, receives every action carried out, in order.
    static Squad create_squad_for_round(const Inputs& inputs, engine::Random& random,
                                        std::vector<CreationAction>* taken = nullptr);
};

// One build on a worker thread of its own. The result is taken on the main
// thread once done() says so; the destructor waits for a build still running,
// which ends on its own within a millisecond, so a shop torn down mid-build
// never leaves a thread behind that writes into it.
class EnemySquadJob {
public:
    // The worker's generator is seeded from `seed`, drawn from the main thread's.
    EnemySquadJob(EnemySquadBuilder::Inputs inputs, uint64_t seed);
    EnemySquadJob(const EnemySquadJob&) = delete;
    EnemySquadJob& operator=(const EnemySquadJob&) = delete;
    ~EnemySquadJob();

    bool done() const { return _done.load(std::memory_order_acquire); }
    // Joins the thread and hands over the squad; none before done() or after the first take.
    std::optional<Squad> take();

private:
    EnemySquadBuilder::Inputs _inputs;
    std::optional<Squad> _result;
    std::atomic<bool> _done{false};
    std::thread _thread;
};

}  // namespace game
