#include "game/battle/views/battle_scene.h"

#include <utility>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/media/renderer.h"
#include "game/data/character.h"

namespace game {

namespace {

constexpr int CELLS_PER_GRID = 9;
constexpr float BACKGROUND_SCALE = 6.0f;
constexpr float TILE_SCALE = CharacterVisuals::CELL / 32.0f;
constexpr float FIGURE_SCALE = CharacterVisuals::CELL / 32.0f;

}  // namespace

// A cell of the board that can burn: the burn picture shows more strongly the more it burns.
class BattleScene::BurnCell : public engine::Sprite, public BurnCellDisplay {
public:
    BurnCell() : engine::Sprite("burn_cell") { _show(); }
    int get_burn() const override { return _burn; }
    void set_burn(int amount) override {
        _burn = amount;
        _show();
    }

private:
    void _show() {
        set_visible(_burn > 0);
        set_modulate({1, 1, 1, _burn >= 3 ? 1.0f : 0.4f + 0.2f * static_cast<float>(_burn)});
    }
    int _burn = 0;
};

BattleScene::BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Options options)
    : engine::Node2D("BattleScene"),
      _tree(tree),
      _data(std::move(data)),
      _lookup(std::move(lookup)),
      _options(std::move(options)),
      _player(tree, _lookup) {
    auto* background = emplace_child<engine::Sprite>("background");
    background->set_texture(_texture("scenes/backgrounds/" + _options.background + ".png"));
    background->set_centered(false);
    background->set_scale({BACKGROUND_SCALE, BACKGROUND_SCALE});

    _board = emplace_child<engine::Node2D>("board");
    auto tile = _texture("ui/grid/cell.png");
    auto burn = _texture("ui/grid/cell_burn.png");
    // The burn list runs the left grid row by row, then the right grid.
    for (int side = 0; side < 2; ++side) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const engine::Vector2 at = CharacterVisuals::cell_centre({x, y}, side == 0);
                auto* sprite = _board->emplace_child<engine::Sprite>("tile");
                sprite->set_texture(tile);
                sprite->set_position(at);
                sprite->set_scale({TILE_SCALE, TILE_SCALE});
                auto* cell = _board->emplace_child<BurnCell>();
                cell->set_texture(burn);
                cell->set_position(at);
                cell->set_scale({TILE_SCALE, TILE_SCALE});
                _burn_cells.push_back(cell);
            }
        }
    }

    _figures = emplace_child<engine::Node2D>("figures");
    const auto& left = _data.initial_left_squad.chars;
    const auto& right = _data.initial_right_squad.chars;
    const size_t initial_count = left.size() + right.size();
    for (size_t i = 0; i < _data.all_chars.size(); ++i) {
        CharacterVisuals* visuals = _add_visuals();
        const bool initial = i < initial_count;
        // The squads' heroes start as they entered the battle; summons wait hidden.
        const Character& hero = initial ? (i < left.size() ? *left[i] : *right[i - left.size()]) : *_data.all_chars[i];
        const bool resolver_left = initial ? i < left.size() : hero.is_left_side;
        visuals->init_from_character(hero, _data.should_switch_sides != resolver_left);
        _load_frames(*visuals, *hero.data, hero.get_experience(Character::FORCE_BATTLE));
        visuals->set_visible(initial);
        _visuals.push_back(visuals);
    }

    std::vector<CharacterDisplay*> list(_visuals.begin(), _visuals.end());
    std::vector<BurnCellDisplay*> cells(_burn_cells.begin(), _burn_cells.end());
    _player.bookings = _options.bookings;
    _player.stats_per_round = _options.stats_per_round;
    _player.set_burn_cells(std::move(cells));
    _player.make_temporary_display = [this]() -> std::shared_ptr<CharacterDisplay> {
        // The figure stays a child of the scene; the player only borrows it.
        CharacterVisuals* visuals = _add_visuals();
        visuals->set_visible(false);
        return std::shared_ptr<CharacterDisplay>(visuals, [](CharacterDisplay*) {});
    };
    _player.init_with(std::move(list), {}, _data.actions, _data.should_switch_sides);

    _connections += _player.grid_pos_changed.connect([this](int index, GridPos cell, bool animated) {
        if (animated && index >= 0 && index < static_cast<int>(_visuals.size()))
            _visuals[static_cast<size_t>(index)]->move_to(cell);
    });
    _connections += _player.character_spawned.connect([this](int, CharacterDisplay* display, GridPos) {
        if (auto* visuals = dynamic_cast<CharacterVisuals*>(display))
            if (visuals->character_data()) _load_frames(*visuals, *visuals->character_data(), 0);
    });
    _connections += _player.finished.connect([this](int) {
        if (_finished) return;
        _finished = true;
        const int64_t result = _data.get_result();
        const int shown = static_cast<int>(_data.should_switch_sides ? -result : result);
        finished.emit(shown);
    });
}

BattleScene::~BattleScene() = default;

void BattleScene::process(double) {
    if (_player.is_stepping())
        _player.play_step();
    else if (_playing)
        _player.play_automatic();
}

CharacterVisuals* BattleScene::_add_visuals() {
    return _figures->emplace_child<CharacterVisuals>(
        _tree, _options.speed, [this](GridPos cell) -> BurnCellDisplay* { return _burn_cell(cell); });
}

BattleScene::BurnCell* BattleScene::_burn_cell(GridPos cell) const {
    if (cell.x < 0 || cell.x >= 6 || cell.y < 0 || cell.y >= 3) return nullptr;
    const int side = cell.x >= 3 ? 1 : 0;
    return _burn_cells[static_cast<size_t>(side * CELLS_PER_GRID + cell.y * 3 + cell.x % 3)];
}

int BattleScene::burn_at(GridPos cell) const {
    const BurnCell* burning = _burn_cell(cell);
    return burning ? burning->get_burn() : 0;
}

std::shared_ptr<const engine::Texture> BattleScene::_texture(const std::string& relative_path) {
    if (_options.renderer == nullptr) return nullptr;
    auto found = _textures.find(relative_path);
    if (found != _textures.end()) return found->second;
    std::shared_ptr<const engine::Texture> texture;
    const auto path = _options.assets_dir / relative_path;
    if (auto image = engine::Image::load_png(path.string())) {
        if (auto made = engine::Texture::from_image(*_options.renderer, *image))
            texture = std::make_shared<const engine::Texture>(std::move(*made));
    } else {
        engine::log::warning("battle", "cannot load {}", path.string());
    }
    _textures.emplace(relative_path, texture);
    return texture;
}

void BattleScene::_load_frames(CharacterVisuals& visuals, const CharacterData& data, int experience) {
    visuals.set_figure_scale(FIGURE_SCALE);
    if (_options.renderer == nullptr) return;
    const std::string& sheet = data.get_sprite_frames(CharacterData::get_level(experience));
    if (sheet.empty()) return;
    auto found = _frames.find(sheet);
    if (found == _frames.end()) {
        std::shared_ptr<const engine::SpriteFrames> frames;
        if (auto loaded = engine::SpriteFrames::load(*_options.renderer, (_options.assets_dir / sheet).string()))
            frames = std::make_shared<const engine::SpriteFrames>(std::move(*loaded));
        else
            engine::log::warning("battle", "cannot load the hero sheet {}", sheet);
        found = _frames.emplace(sheet, frames).first;
    }
    if (found->second) visuals.set_frames(found->second);
}

}  // namespace game
