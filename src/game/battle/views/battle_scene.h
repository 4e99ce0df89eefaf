#pragma once
// The battle screen: the run's background, the two 3x3 grids with the
// player's squad always on the left, a hero figure per hero of the battle,
// the poison countdown, the row marker and a camera that shakes on hits, and
// (with a theme) the side panel with the statistics and the combat log and
// the automatic-play and step buttons. The rules are BattleReplay's; this
// scene draws what it asks for. It announces `finished` with the result once
// the replay has shown the battle's end.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/media/camera_2d.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/node_2d.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frames.h"
#include "engine/media/texture.h"
#include "engine/media/ui/theme.h"
#include "game/battle/battle.h"
#include "game/battle/battle_presenter.h"
#include "game/battle/battle_replay.h"
#include "game/battle/views/character_visuals.h"
#include "game/run/game_scene_object.h"

namespace engine {
class Renderer;
class Label;
class ParticleEmitter;
class Button;
class Control;
class TextureRect;
}  // namespace engine

namespace game {

class SoundManager;
class SoundEffects;
class TooltipManager;
class TextureCache;
class TooltipAssets;
class BattleSidePanel;
class BattleDeveloperLog;
class HudView;
class ScreenKit;
class Services;
struct ScreenContext;

class BattleScene : public engine::Node2D, public GameSceneObject, private BattlePresenter {
public:
    // A battle's own choices; what is the game's comes from the context.
    struct Options {
        // The run's battle books the run's gains and deaths, shows the heads-up display (whose pause
        // button opens the pause menu), keeps the tab the player chooses and, in debug builds, lists
        // every record as it is first played. A battle watched on its own does none of that and
        // opens on the side panel.
        bool watched = false;
        // The replay waits this long before its first record.
        double start_delay = BattleReplay::START_DELAY;
        // A test's own fonts; none draws with the kit's.
        std::shared_ptr<engine::Theme> theme;
        // A battle without sounds (a test's); it looks the same as one heard.
        bool silent = false;
    };

    // What a battle shown without the game's context draws and plays with: nothing for a headless
    // replay, a test's own pictures and fonts.
    struct Setup {
        // Where the pictures are; with no renderer the scene draws nothing (headless replays).
        std::filesystem::path assets_dir;
        engine::Renderer* renderer = nullptr;
        // Fonts for numbers, the countdown and the panels; none shows no text and no panel.
        std::shared_ptr<engine::Theme> theme;
        // Hover texts of the log and the heroes; none opens no tooltip.
        TooltipManager* tooltips = nullptr;
        // Sounds and music; none plays nothing.
        SoundManager* sounds = nullptr;
        const SoundEffects* sound_effects = nullptr;
        // The run's background, a name under scenes/backgrounds.
        std::string background = "dungeon";
        // The animation speed factor: 1 normal, 2 fast, 5 instant.
        double speed = 1.0;
        // The side panel starts open, on this tab (0 statistics, 1 combat log).
        bool statistics_visible = false;
        int statistics_tab = 0;
        bool screen_shake = true;
        bool auto_combat = true;
        CombatLog::Translate translate;
        double start_delay = BattleReplay::START_DELAY;
        // Lists every record as it is first played.
        bool developer_log = false;
    };

    // A battle the game shows, made from the context: the kit's pictures and fonts, the tooltips,
    // the sounds, the player's choices of speed, tab, shaking, automatic play and language, and
    // for the run's battle what the run keeps of it. The context outlives the scene.
    BattleScene(const ScreenContext& context, Battle::Data data, Squad::DefinitionLookup lookup, Options options);
    // A battle without the game: a headless replay, or a test's own look.
    BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Setup setup);
    ~BattleScene() override;

    void process(double delta) override;

    // Automatic play starts and stops here; stopped, nothing new starts.
    void set_playing(bool playing) { _replay.set_auto_combat(playing); }
    bool playing() const { return _replay.auto_combat(); }
    bool is_finished() const { return _replay.result_available(); }
    // Step-by-step play: stops automatic play and plays the next record, with those that may
    // start together with it.
    void step() { _replay.next_action(); }

    BattleReplay& replay() { return _replay; }
    ActionPlayer& player() { return _replay.player(); }
    const Battle::Data& data() const { return _replay.data(); }
    // The figures by hero index of the battle (the summons after both squads).
    const std::vector<CharacterVisuals*>& visuals() const { return _visuals; }
    // The burn amount shown on a cell of the six-column board.
    int burn_at(GridPos cell) const;
    engine::Camera2D& camera() { return *_camera; }
    // The countdown's number and whether it shows.
    int shown_countdown() const { return _countdown_number; }
    // The countdown's hover area (its number and icon), null without fonts.
    const engine::Control* countdown_area() const { return _countdown_area; }
    bool countdown_visible() const { return _countdown_visible; }
    // The side panel, when there is a theme and statistics.
    BattleSidePanel* side_panel() const { return _panel; }
    // The heads-up display, when the scene has the run's services and a theme.
    HudView* hud() const { return _hud; }
    BattleDeveloperLog* developer_log() const { return _developer_log; }
    // The animation speed factor now (the heads-up display's speed button changes it).
    double speed() const { return _options.speed; }
    // The poison cloud's puffs (once it has come) and the haze it leaves at the board's four sides.
    engine::Node2D* poison_cloud() const { return _poison_cloud; }
    int poison_clouds_shown() const { return _poison_clouds_shown; }
    const std::vector<engine::ParticleEmitter*>& poison_haze() const { return _poison_haze; }
    // The layer of pop-ups and thrown pictures.
    engine::Node2D& overlay() { return *_overlay; }
    engine::Node* canvas_layer() override { return _overlay; }
    engine::Node* heads_up_display() override;

    // The battle's result, from the player's side: 1 won, -1 lost, 0 draw.
    engine::Signal<int> finished;

private:
    class BurnCell;
    // What the run keeps of its battle.
    struct RunLinks {
        std::shared_ptr<ReplayBookings> bookings;
        StatsPerRound* stats_per_round = nullptr;
        int saved_left_side_deaths = 0;
        bool statistics_enabled = true;
        std::function<void(int)> tab_selected;
    };

    BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Setup setup, ScreenKit* kit,
                const ScreenContext* run_context, RunLinks links);
    static Setup game_setup(const ScreenContext& context, const Options& options);
    static RunLinks run_links(const ScreenContext& context, const Options& options);

    // BattlePresenter
    void show_poison_countdown(int number, bool visible) override;
    void move_row_marker(int row) override;
    void play_poison_cloud() override;
    void shake_camera(double duration, engine::Vector2 intensity, engine::Vector2 frequency) override;
    void set_highlighted(CharacterDisplay& visual, bool highlighted) override;
    void set_next_step_enabled(bool enabled) override;
    void show_action_counter(int current, int last) override;
    void show_result(int result) override;
    void log_developer_action(int index, const Action& action, CharacterDisplay* subject,
                              CharacterDisplay* target) override;

    CharacterVisuals* _add_visuals();
    void _load_frames(CharacterVisuals& visuals, const CharacterData& data, int experience);
    std::shared_ptr<const engine::SpriteFrames> _frames_for(const CharacterData& data, int experience);
    std::shared_ptr<const engine::Texture> _texture(const std::string& relative_path);
    BurnCell* _burn_cell(GridPos cell) const;
    void _build_interface();
    void _build_hud();
    void _set_speed(double speed);
    void _puff_poison_cloud();
    void _start_poison_haze();

    engine::SceneTree& _tree;
    Squad::DefinitionLookup _lookup;
    Setup _options;
    // The run's screens, for the run's battle only; the kit's pictures for every battle the game shows.
    const ScreenContext* _context = nullptr;
    ScreenKit* _kit = nullptr;
    RunLinks _links;
    BattleReplay _replay;
    engine::ConnectionList _connections;
    engine::CanvasLayer* _world = nullptr;
    engine::Camera2D* _camera = nullptr;
    engine::Node2D* _board = nullptr;
    engine::Node2D* _figures = nullptr;
    engine::CanvasLayer* _overlay_layer = nullptr;
    engine::Node2D* _overlay = nullptr;
    engine::Sprite* _row_marker = nullptr;
    engine::Control* _interface = nullptr;
    engine::Label* _countdown_label = nullptr;
    engine::TextureRect* _countdown_icon = nullptr;
    engine::Control* _countdown_area = nullptr;  // the countdown's hover area
    HudView* _hud = nullptr;
    BattleSidePanel* _panel = nullptr;
    BattleDeveloperLog* _developer_log = nullptr;
    engine::Label* _action_counter = nullptr;
    engine::Node2D* _poison_cloud = nullptr;
    int _poison_clouds_shown = 0;
    std::vector<engine::ParticleEmitter*> _poison_haze;
    TextureCache* _pictures = nullptr;
    std::unique_ptr<TextureCache> _own_pictures;
    TooltipAssets* _tooltip_assets = nullptr;
    std::unique_ptr<TooltipAssets> _own_tooltip_assets;
    std::vector<CharacterVisuals*> _visuals;
    std::vector<BurnCell*> _burn_cells;
    uint64_t _figures_made = 0;
    bool _focus_pushed = false;
    int _countdown_number = 0;
    bool _countdown_visible = false;
    uint64_t _ambient_voice = 0;
};

}  // namespace game
