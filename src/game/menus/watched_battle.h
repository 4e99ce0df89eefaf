#pragma once
// A battle watched on its own (game --battle): the battle screen with its
// statistics and combat log open, the run's settings for speed, shake and
// automatic play, and once the battle is over its result over the board and
// Close, which ends the watching.

#include <functional>

#include "engine/core/scene_tree.h"
#include "game/battle/battle.h"
#include "game/battle/views/battle_scene.h"
#include "game/ui/views/screen_context.h"

namespace game {

class WatchedBattleEndView;

class WatchedBattle : public engine::Node {
public:
    struct Wiring {
        // Ends the watching (the main loop's quit).
        std::function<void()> close;
    };

    // The context's kit draws it; it shows nothing without one.
    WatchedBattle(const ScreenContext& context, Battle::Data data, Squad::DefinitionLookup lookup, Wiring wiring);

    BattleScene& battle() { return *_battle; }
    // The result and Close, once the battle is over.
    WatchedBattleEndView* end_view() const { return _end; }

private:
    void _show_result(int result);

    ScreenContext _context;
    Wiring _wiring;
    BattleScene* _battle = nullptr;
    // Above the battle's own layers.
    WatchedBattleEndView* _end = nullptr;
};

}  // namespace game
