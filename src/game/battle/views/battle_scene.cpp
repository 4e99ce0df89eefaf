#include "game/battle/views/battle_scene.h"

#include <utility>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/media/renderer.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/battle/views/battle_side_panel.h"
#include "game/data/character.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

namespace {

constexpr int CELLS_PER_GRID = 9;
constexpr float BACKGROUND_SCALE = 6.0f;
constexpr float TILE_SCALE = CharacterVisuals::CELL / 32.0f;
constexpr float FIGURE_SCALE = CharacterVisuals::CELL / 32.0f;
constexpr std::string_view BATTLE_MUSIC = "music/battle.wav";
constexpr std::string_view POISON_AMBIENCE = "sounds/battle/poison_ambience.wav";

BattleReplay::Options replay_options(const BattleScene::Options& options) {
    BattleReplay::Options out;
    out.statistics_enabled = options.statistics_enabled;
    out.screen_shake = options.screen_shake;
    out.auto_combat_setting = options.auto_combat;
    out.bookings = options.bookings ? options.bookings : options.bookings_owner.get();
    out.stats_per_round = options.stats_per_round;
    out.saved_left_side_deaths = options.saved_left_side_deaths;
    out.translate = options.translate;
    out.start_delay = options.start_delay;
    return out;
}

}  // namespace

// A cell of the board that can burn: the fire shows more strongly the more it burns, with the
// amount beside it.
class BattleScene::BurnCell : public engine::Sprite, public BurnCellDisplay {
public:
    BurnCell() : engine::Sprite("burn_cell") { _show(); }
    int get_burn() const override { return _burn; }
    void set_burn(int amount) override {
        _burn = amount;
        _show();
    }
    engine::Label* amount_label = nullptr;

private:
    void _show() {
        set_visible(_burn > 0);
        set_modulate({1, 1, 1, _burn >= 3 ? 1.0f : 0.4f + 0.2f * static_cast<float>(_burn)});
        if (amount_label) {
            amount_label->set_text(std::to_string(_burn));
            amount_label->set_visible(_burn > 0);
        }
    }
    int _burn = 0;
};

BattleScene::BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Options options)
    : engine::Node2D("BattleScene"),
      _tree(tree),
      _lookup(std::move(lookup)),
      _options(std::move(options)),
      _replay(tree, std::move(data), _lookup, *this, replay_options(_options)) {
    if (_options.renderer && _options.theme && _options.theme->fonts)
        _tooltip_assets = std::make_unique<TooltipAssets>(*_options.renderer, _options.assets_dir,
                                                          _options.theme->fonts, _options.theme->font_size);
    // The world follows the camera, which shakes; the overlay stays put.
    _camera = emplace_child<engine::Camera2D>("camera");
    _world = emplace_child<engine::CanvasLayer>("world", engine::CanvasLayer::WORLD);
    _world->set_camera(_camera);
    auto* background = _world->emplace_child<engine::Sprite>("background");
    background->set_texture(_texture("scenes/backgrounds/" + _options.background + ".png"));
    background->set_centered(false);
    // Drawn a little beyond the screen so that a shake shows no edge.
    background->set_position({-CharacterVisuals::SHAKE_MARGIN, -CharacterVisuals::SHAKE_MARGIN});
    const float cover = BACKGROUND_SCALE * (1.0f + 2.0f * CharacterVisuals::SHAKE_MARGIN / 1920.0f);
    background->set_scale({cover, cover});

    _board = _world->emplace_child<engine::Node2D>("board");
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
    _row_marker = _board->emplace_child<engine::Sprite>("row_marker");
    _row_marker->set_texture(_texture("ui/grid/row_marker.png"));
    _row_marker->set_scale({TILE_SCALE / 2, TILE_SCALE / 2});
    _row_marker->set_visible(false);

    _figures = _world->emplace_child<engine::Node2D>("figures");
    _overlay_layer = emplace_child<engine::CanvasLayer>("overlay", engine::CanvasLayer::OVERLAY);
    _overlay = _overlay_layer->emplace_child<engine::Node2D>("effects");

    const Battle::Data& battle = _replay.data();
    const auto& left = battle.initial_left_squad.chars;
    const auto& right = battle.initial_right_squad.chars;
    const size_t initial_count = left.size() + right.size();
    for (size_t i = 0; i < battle.all_chars.size(); ++i) {
        CharacterVisuals* visuals = _add_visuals();
        const bool initial = i < initial_count;
        // The squads' heroes start as they entered the battle; summons wait hidden.
        const Character& hero = initial ? (i < left.size() ? *left[i] : *right[i - left.size()]) : *battle.all_chars[i];
        const bool resolver_left = initial ? i < left.size() : hero.is_left_side;
        visuals->init_from_character(hero, battle.should_switch_sides != resolver_left);
        _load_frames(*visuals, *hero.data, hero.get_experience(Character::FORCE_BATTLE));
        visuals->set_visible(initial);
        if (_options.tooltips) visuals->set_tooltip(*_options.tooltips, battle.all_chars[i]);
        _visuals.push_back(visuals);
    }

    _replay.player().make_temporary_display = [this]() -> std::shared_ptr<CharacterDisplay> {
        // The figure stays a child of the scene; the player only borrows it.
        CharacterVisuals* visuals = _add_visuals();
        visuals->set_visible(false);
        return std::shared_ptr<CharacterDisplay>(visuals, [](CharacterDisplay*) {});
    };
    _connections += _replay.player().character_spawned.connect([this](int, CharacterDisplay* display, GridPos) {
        if (auto* visuals = dynamic_cast<CharacterVisuals*>(display))
            if (visuals->character_data())
                _load_frames(*visuals, *visuals->character_data(), visuals->get_visual_state().experience);
    });
    _connections += _replay.player().character_spawn_failed.connect(
        [this](const std::shared_ptr<CharacterDisplay>& display, GridPos) {
            if (auto* visuals = dynamic_cast<CharacterVisuals*>(display.get()))
                if (visuals->character_data())
                    _load_frames(*visuals, *visuals->character_data(), visuals->get_visual_state().experience);
        });

    _build_interface();

    std::vector<CharacterDisplay*> list(_visuals.begin(), _visuals.end());
    std::vector<BurnCellDisplay*> cells(_burn_cells.begin(), _burn_cells.end());
    _replay.start(std::move(list), std::move(cells));
    if (_panel) _panel->attach(_replay);

    if (_options.sounds) _options.sounds->play_music(SoundEffects::sound(std::string(BATTLE_MUSIC)));
}

BattleScene::~BattleScene() {
    if (_options.sounds) _options.sounds->fade_out_music();
}

void BattleScene::_build_interface() {
    if (!_options.theme || !_options.theme->fonts) return;
    _interface = _overlay_layer->emplace_child<engine::Control>("interface");
    _interface->set_theme(_options.theme);
    _interface->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _interface->set_rect({0, 0}, {1920, 1080});

    // The poison countdown above the middle of the board.
    _countdown_label = _interface->emplace_child<engine::Label>("", "poison_countdown");
    _countdown_label->set_font_size(56);
    _countdown_label->set_outline(6, engine::Color::black());
    _countdown_label->set_font_color(engine::Color(0.55f, 0.95f, 0.35f));
    _countdown_label->set_align(engine::TextLayout::Align::CENTER);
    _countdown_label->set_rect({CharacterVisuals::CENTRE_X - 60, CharacterVisuals::TOP - 110}, {120, 70});
    _countdown_label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _countdown_icon = _interface->emplace_child<engine::TextureRect>();
    _countdown_icon->set_texture(_texture("sprites/icons/combat_log/poison_cloud.png"));
    _countdown_icon->set_stretch(engine::TextureRect::Stretch::SCALE);
    _countdown_icon->set_rect({CharacterVisuals::CENTRE_X - 100, CharacterVisuals::TOP - 98}, {48, 48});
    _countdown_icon->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    show_poison_countdown(_countdown_number, _countdown_visible);

    // Each burning cell's amount at its corner.
    for (BurnCell* cell : _burn_cells) {
        auto* amount = _interface->emplace_child<engine::Label>("", "burn_amount");
        amount->set_font_size(26);
        amount->set_outline(5, engine::Color::black());
        amount->set_font_color(engine::Color(1.0f, 0.7f, 0.25f));
        amount->set_align(engine::TextLayout::Align::LEFT);
        amount->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        const engine::Vector2 at = cell->position();
        amount->set_rect({at.x - CharacterVisuals::CELL / 2 + 28, at.y - CharacterVisuals::CELL / 2 + 2}, {44, 34});
        cell->amount_label = amount;
        cell->set_burn(cell->get_burn());
    }

    // Automatic play and the step, bottom centre.
    _auto_button = _interface->emplace_child<engine::Button>();
    _auto_button->set_text(_options.translate ? _options.translate("Auto") : "Auto");
    _auto_button->set_toggle_mode(true);
    _auto_button->set_pressed(_options.auto_combat);
    _auto_button->set_rect({CharacterVisuals::CENTRE_X - 190, 960}, {180, 64});
    _auto_button->set_focus_mode(engine::Control::FocusMode::ALL);
    _connections += _auto_button->toggled.connect([this](bool on) { _replay.set_auto_combat(on); });
    _step_button = _interface->emplace_child<engine::Button>();
    _step_button->set_text(_options.translate ? _options.translate("Next step") : "Next step");
    _step_button->set_rect({CharacterVisuals::CENTRE_X + 10, 960}, {180, 64});
    _step_button->set_focus_mode(engine::Control::FocusMode::ALL);
    _connections += _step_button->pressed.connect([this] {
        if (_auto_button) _auto_button->set_pressed(false);
        _replay.next_action();
    });

    if (_options.statistics_enabled) {
        _panel = _interface->emplace_child<BattleSidePanel>(_tree, _tooltip_assets.get(), _options.tooltips,
                                                            _options.translate);
        _panel->set_rect({1920 - BattleSidePanel::WIDTH - 16, 96}, {BattleSidePanel::WIDTH, 840});
        _panel->set_tab(_options.statistics_tab);
        _connections += _panel->tab_selected.connect([this](int tab) {
            if (_options.tab_selected) _options.tab_selected(tab);
        });
        _panel->show_panel(_options.statistics_visible);
    }
}

void BattleScene::process(double delta) {
    // The controller starts on automatic play's toggle.
    if (_auto_button && !_focus_pushed) {
        if (engine::Gui* gui = _auto_button->gui()) {
            gui->push_context(_auto_button);
            _focus_pushed = true;
        }
    }
    _replay.process(delta);
}

CharacterVisuals* BattleScene::_add_visuals() {
    CharacterVisuals::Services services;
    services.overlay = _overlay;
    services.theme = _options.theme;
    services.sounds = _options.sounds;
    services.sound_effects = _options.sound_effects;
    services.texture = [this](const std::string& path) { return _texture(path); };
    services.frames = [this](const CharacterData& data, int experience) { return _frames_for(data, experience); };
    services.random_seed = ++_figures_made;
    services.burn_cells = [this](GridPos cell) -> BurnCellDisplay* { return _burn_cell(cell); };
    return _figures->emplace_child<CharacterVisuals>(_tree, _options.speed, std::move(services));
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

void BattleScene::show_poison_countdown(int number, bool visible) {
    _countdown_number = number;
    _countdown_visible = visible;
    if (!_countdown_label) return;
    _countdown_label->set_text(std::to_string(number));
    _countdown_label->set_visible(visible);
    if (_countdown_icon) _countdown_icon->set_visible(visible);
}

void BattleScene::move_row_marker(int row) {
    if (!_row_marker) return;
    const engine::Vector2 left_edge = CharacterVisuals::cell_centre({2, row}, true);
    _row_marker->set_position({left_edge.x - CharacterVisuals::CELL * 0.75f, left_edge.y});
    _row_marker->set_visible(true);
}

void BattleScene::play_poison_cloud() {
    if (!_options.sounds || !_options.sound_effects) return;
    _options.sounds->play_sfx_sound(_options.sound_effects->get(SoundEffects::POISON_CLOUD));
    // The cloud hangs on: its hiss a second later.
    SoundManager* sounds = _options.sounds;
    _tree.start([](engine::SceneTree& tree, SoundManager* sounds) -> engine::Task<> {
        co_await tree.wait_seconds(1.0);
        sounds->play_sfx_sound(SoundEffects::sound(std::string(POISON_AMBIENCE)));
    }(_tree, sounds));
}

void BattleScene::shake_camera(double duration, engine::Vector2 intensity, engine::Vector2 frequency) {
    _camera->shake(duration, intensity, frequency);
}

void BattleScene::set_highlighted(CharacterDisplay& visual, bool highlighted) {
    if (auto* figure = dynamic_cast<CharacterVisuals*>(&visual)) {
        if (highlighted)
            figure->highlight();
        else
            figure->unhighlight();
    }
}

void BattleScene::set_next_step_enabled(bool enabled) {
    if (_step_button) _step_button->set_disabled(!enabled);
}

void BattleScene::show_action_counter(int, int) {}

void BattleScene::show_result(int result) {
    // The result screen plays the result's sounds.
    finished.emit(result);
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
    if (auto frames = _frames_for(data, experience)) visuals.set_frames(frames);
}

std::shared_ptr<const engine::SpriteFrames> BattleScene::_frames_for(const CharacterData& data, int experience) {
    if (_options.renderer == nullptr) return nullptr;
    const std::string& sheet = data.get_sprite_frames(CharacterData::get_level(experience));
    if (sheet.empty()) return nullptr;
    auto found = _frames.find(sheet);
    if (found == _frames.end()) {
        std::shared_ptr<const engine::SpriteFrames> frames;
        if (auto loaded = engine::SpriteFrames::load(*_options.renderer, (_options.assets_dir / sheet).string()))
            frames = std::make_shared<const engine::SpriteFrames>(std::move(*loaded));
        else
            engine::log::warning("battle", "cannot load the hero sheet {}", sheet);
        found = _frames.emplace(sheet, frames).first;
    }
    return found->second;
}

}  // namespace game
