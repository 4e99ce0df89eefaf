#pragma once
// The battle screen: the run's background, the two 3x3 grids with the
// player's squad always on the left, a hero figure per hero of the battle,
// and the action player replaying the resolved battle on them, automatically
// at the settings' speed. It announces `finished` with the result once the
// replay has shown the battle's end.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/media/node_2d.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frames.h"
#include "engine/media/texture.h"
#include "game/battle/action_player.h"
#include "game/battle/battle.h"
#include "game/battle/views/character_visuals.h"

namespace engine {
class Renderer;
}

namespace game {

class BattleScene : public engine::Node2D {
public:
    struct Options {
        // Where the pictures are; with no renderer the scene draws nothing (headless replays).
        std::filesystem::path assets_dir;
        engine::Renderer* renderer = nullptr;
        // The run's background, a name under scenes/backgrounds.
        std::string background = "dungeon";
        // The animation speed factor: 1 normal, 2 fast, 5 instant.
        double speed = 1.0;
        // Where the replay books the run's gains; none books nothing.
        ReplayBookings* bookings = nullptr;
        StatsPerRound* stats_per_round = nullptr;
    };

    BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Options options);
    ~BattleScene() override;

    void process(double delta) override;

    // Automatic play starts and stops here; stopped, nothing new starts.
    void set_playing(bool playing) { _playing = playing; }
    bool playing() const { return _playing; }
    bool is_finished() const { return _finished; }
    // Step-by-step play: stops automatic play and plays the next record, with those that may
    // start together with it.
    void step() {
        _playing = false;
        _player.start_step();
    }

    ActionPlayer& player() { return _player; }
    const Battle::Data& data() const { return _data; }
    // The figures by hero index of the battle (the summons after both squads).
    const std::vector<CharacterVisuals*>& visuals() const { return _visuals; }
    // The burn amount shown on a cell of the six-column board.
    int burn_at(GridPos cell) const;

    // The battle's result, from the player's side: 1 won, -1 lost, 0 draw.
    engine::Signal<int> finished;

private:
    class BurnCell;

    CharacterVisuals* _add_visuals();
    void _load_frames(CharacterVisuals& visuals, const CharacterData& data, int experience);
    std::shared_ptr<const engine::Texture> _texture(const std::string& relative_path);
    BurnCell* _burn_cell(GridPos cell) const;

    engine::SceneTree& _tree;
    Battle::Data _data;
    Squad::DefinitionLookup _lookup;
    Options _options;
    ActionPlayer _player;
    engine::ConnectionList _connections;
    engine::Node2D* _board = nullptr;
    engine::Node2D* _figures = nullptr;
    std::vector<CharacterVisuals*> _visuals;
    std::vector<BurnCell*> _burn_cells;
    std::map<std::string, std::shared_ptr<const engine::Texture>> _textures;
    std::map<std::string, std::shared_ptr<const engine::SpriteFrames>> _frames;
    bool _playing = true;
    bool _finished = false;
};

}  // namespace game
