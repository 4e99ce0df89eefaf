#pragma once
// The shop screen's replay of a shop change: the resolution's actions go
// through the battle's action player onto the shop's figures and relic
// icons, one action as soon as the figures' animations let it (once a frame
// at most), paced by the animations themselves and so by the speed setting.
// Each action is handed to the shop's rules as it starts, which book its
// gains and move heroes between places; the player itself books nothing.

#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "game/battle/action_player.h"
#include "game/battle/character_display.h"
#include "game/battle/relic_display.h"
#include "game/data/squad.h"
#include "game/shop/shop_replay.h"

namespace game {

class PacedShopReplay : public engine::Node, public ShopReplay {
public:
    // The displays of one resolution: hero displays by hero index, relic displays by relic index.
    struct Cast {
        std::vector<CharacterDisplay*> heroes;
        std::vector<RelicDisplay*> relics;
    };

    // `cast` is asked for the displays whenever a list is set; `shown` runs after each action starts.
    PacedShopReplay(engine::SceneTree& tree, Squad::DefinitionLookup lookup, std::function<Cast()> cast,
                    std::function<void()> shown);

    void init_with(std::vector<Action> actions, Play play) override;
    bool has_actions_pending() const override { return _player.has_actions_pending(); }
    void play(Done done) override;

    // Between play() and the end of the last action's animations.
    bool is_playing() const { return _playing; }
    ActionPlayer& player() { return _player; }
    // The last action and its animations are over, before the shop refreshes its places.
    engine::Signal<> finishing;

    void process(double delta) override;

private:
    void _finish();

    ActionPlayer _player;
    std::function<Cast()> _cast;
    std::function<void()> _shown;
    Play _play;
    Done _done;
    bool _playing = false;
    bool _list_finished = false;
    engine::Connection _finished;
};

}  // namespace game
