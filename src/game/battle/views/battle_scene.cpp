/*
 * Draws a battle and lets a BattleReplay drive it. The constructor makes the world (background,
 * tiles, burn cells, figures), then the overlay and interface, and then starts the replay, which
 * process() advances each frame. The replay's requests for the countdown, row marker, poison
 * cloud, camera shake and result are carried out by the scene's methods. What ties the battle to a
 * run comes in through RunLinks and _context; a watched battle gets default links and no context.
 * Interface parts may be absent, so methods that touch them test their pointers first.
 */
#include "game/battle/views/battle_scene.h"

#include <utility>

#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/renderer.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/battle/views/battle_developer_log.h"
#include "game/battle/views/battle_side_panel.h"
#include "game/data/character.h"
#include "game/data/text_mark.h"
#include "game/run/run_replay_bookings.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/services.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr int CELLS_PER_GRID = 9;
constexpr float BACKGROUND_SCALE = 6.0f;
constexpr float TILE_SCALE = CharacterVisuals::CELL / 32.0f;
constexpr float FIGURE_SCALE = CharacterVisuals::FIGURE_SCALE;
constexpr std::string_view BATTLE_MUSIC = "music/battle.wav";
constexpr std::string_view POISON_AMBIENCE = "sounds/battle/poison_ambience.wav";
constexpr float POISON_PUFF_SCALE = 14.0f;

// Called from the constructor's initialiser list, so it must read just its arguments and not the
// scene, which is still being built. The bookings and statistics pointers are passed on without
// ownership.
BattleReplay::Options replay_options(const BattleScene::Setup& setup, ReplayBookings* bookings,
                                     StatsPerRound* stats_per_round, int saved_left_side_deaths,
                                     bool statistics_enabled) {
    BattleReplay::Options out;
    out.statistics_enabled = statistics_enabled;
    out.screen_shake = setup.screen_shake;
    out.auto_combat_setting = setup.auto_combat;
    out.bookings = bookings;
    out.stats_per_round = stats_per_round;
    out.saved_left_side_deaths = saved_left_side_deaths;
    out.translate = setup.translate;
    out.start_delay = setup.start_delay;
    return out;
}

}  // namespace

// A cell of the board that can burn: the fire shows more strongly the more it burns, with the
// amount beside it.
class BattleScene::BurnCell : public engine::Sprite, public BurnCellDisplay {
public:
    // The member initialiser has already set _burn to 0 here, so a new cell starts hidden.
    BurnCell() : engine::Sprite("burn_cell") { _show(); }
    int get_burn() const override { return _burn; }
    void set_burn(int amount) override {
        _burn = amount;
        _show();
    }
    // Null until _build_interface makes the label, and null for good when there is no interface.
    // The label belongs to the interface, not to this cell.
    engine::Label* amount_label = nullptr;

private:
    void _show() {
        set_visible(_burn > 0);
        // The opacity climbs with the amount and stops at 3: a burn of 1 gives 0.4 + 0.2 = 0.6, 2
        // gives 0.8, and 3 or more gives 1.0.
        set_modulate({1, 1, 1, _burn >= 3 ? 1.0f : 0.4f + 0.2f * static_cast<float>(_burn)});
        if (amount_label) {
            amount_label->set_text(std::to_string(_burn));
            amount_label->set_visible(_burn > 0);
        }
    }
    int _burn = 0;
};

// Gathers from the game's services what the scene needs to draw and sound a battle. Without a kit
// no renderer is set, and a theme comes just from the options. A silent battle leaves both sound
// pointers unset, which is why the scene tests them before playing anything.
BattleScene::Setup BattleScene::game_setup(const ScreenContext& context, const Options& options) {
    Setup setup;
    if (ScreenKit* kit = context.kit) {
        setup.assets_dir = kit->assets_dir();
        setup.renderer = &kit->renderer();
        setup.theme = kit->theme();
    }
    // Must follow the kit's block, so that a theme given in the options wins over the kit's own.
    if (options.theme) setup.theme = options.theme;
    const ScreenServices& services = context.services;
    Settings& settings = services.settings();
    setup.tooltips = &services.tooltip_manager();
    if (!options.silent) {
        setup.sounds = &services.sound_manager();
        setup.sound_effects = &services.sound_effects();
    }
    setup.speed = Settings::get_animation_scale(settings.values().battle_animation_speed);
    setup.statistics_tab = settings.values().statistics_selected_tab_index;
    setup.statistics_visible = options.watched || settings.values().statistics_visibile_in_battle;
    setup.screen_shake = settings.values().screen_shake;
    setup.auto_combat = settings.values().auto_combat;
    // Holds a reference to the settings, not a copy, so they must outlive the scene and whatever
    // receives this function.
    setup.translate = [&settings](std::string_view text) { return settings.translate(text); };
    setup.start_delay = options.start_delay;
    setup.developer_log = !options.watched && services.file_helper().is_debug_build();
    return setup;
}

BattleScene::RunLinks BattleScene::run_links(const ScreenContext& context, const Options& options) {
    RunLinks links;
    // Returning the default links keeps a watched battle from touching the run: no bookings, no
    // round statistics and no saving of the chosen tab.
    if (options.watched) return links;
    const ScreenServices& services = context.services;
    const GameManager& game = services.game_manager();
    Settings& settings = services.settings();
    links.bookings = services.run_bookings();
    links.stats_per_round = &services.stats_per_round();
    links.saved_left_side_deaths = game.run().left_side_deaths();
    links.statistics_enabled = game.is_battle_statistics_enabled();
    // The choice is written to disk as soon as a tab is picked, not when the battle ends.
    links.tab_selected = [&settings](int tab) {
        settings.set_statistics_selected_tab_index(tab);
        settings.save_to_file();
    };
    return links;
}

// A battle of the run passes on the address of its context, which therefore has to stay alive as
// long as the scene does. A watched battle passes null, and that alone keeps the HUD and the
// game-wide poison event from being set up.
BattleScene::BattleScene(const ScreenContext& context, Battle::Data data, Squad::DefinitionLookup lookup,
                         Options options)
    : BattleScene(context.tree, std::move(data), std::move(lookup), game_setup(context, options), context.kit,
                  options.watched ? nullptr : &context, run_links(context, options)) {}

// For a battle without the game around it: no kit, no context and default links. Pictures then
// come from the scene's own cache, provided the setup names a renderer.
BattleScene::BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Setup setup)
    : BattleScene(tree, std::move(data), std::move(lookup), std::move(setup), nullptr, nullptr, RunLinks{}) {}

// The replay's initialiser reads _lookup, _options and _links, and members are initialised in the
// order of their declaration, so those three must stay declared before _replay. The replay also
// receives a bare pointer from _links.bookings, so _links has to outlive it; being declared
// earlier ensures this as well, since destruction runs in reverse.
BattleScene::BattleScene(engine::SceneTree& tree, Battle::Data data, Squad::DefinitionLookup lookup, Setup setup,
                         ScreenKit* kit, const ScreenContext* run_context, RunLinks links)
    : engine::Node2D("BattleScene"),
      _tree(tree),
      _lookup(std::move(lookup)),
      _options(std::move(setup)),
      _context(run_context),
      _kit(kit),
      _links(std::move(links)),
      _replay(tree, std::move(data), _lookup, *this,
              replay_options(_options, _links.bookings.get(), _links.stats_per_round, _links.saved_left_side_deaths,
                             _links.statistics_enabled)) {
    mark_screen(*this);
    // The screen kit's pictures when it has one; a battle without the game reads its own.
    if (kit) {
        _pictures = &kit->textures();
    } else if (_options.renderer) {
        _own_pictures = std::make_unique<TextureCache>(*_options.renderer, _options.assets_dir);
        _pictures = _own_pictures.get();
    }
    // The kit's tooltip pictures are measured with its fonts: shared when the battle draws with them.
    if (kit && _options.theme && _options.theme == kit->theme()) {
        _tooltip_assets = &kit->tooltip_assets();
    } else if (_options.renderer && _options.theme && _options.theme->fonts) {
        _own_tooltip_assets = std::make_unique<TooltipAssets>(
            *_options.renderer, _options.assets_dir, _options.theme->fonts, _options.theme->font_size, _pictures);
        _tooltip_assets = _own_tooltip_assets.get();
    }
    // The world follows the camera, which shakes; the overlay stays put.
    _camera = emplace_child<engine::Camera2D>("camera");
    _world = emplace_child<engine::CanvasLayer>("world", engine::CanvasLayer::WORLD);
    _world->set_camera(_camera);
    auto* background = _world->emplace_child<engine::Sprite>("background");
    background->set_texture(_texture("scenes/backgrounds/" + _options.background + ".png"));
    background->set_centered(false);
    // Drawn a little beyond the screen so that a shake shows no edge.
    background->set_position({-CharacterVisuals::SHAKE_MARGIN, -CharacterVisuals::SHAKE_MARGIN});
    // The scale grows by the margin on both sides. With a margin of 24, for example, it would be 6
    // * (1 + 48 / 1920) = 6.15, so a picture 1920 wide at scale 6 becomes 1968 and reaches 24
    // beyond the left and right edges.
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
                // The push order is what _burn_cell computes its index from, and the replay
                // receives the cells in the same order, so these loops can't be reordered alone.
                _burn_cells.push_back(cell);
            }
        }
    }
    _row_marker = _board->emplace_child<engine::Sprite>("row_marker");
    _row_marker->set_texture(_texture("ui/grid/row_marker.png"));
    _row_marker->set_scale({TILE_SCALE / 2, TILE_SCALE / 2});
    // Hidden until move_row_marker first places it on a row.
    _row_marker->set_visible(false);

    _figures = _world->emplace_child<engine::Node2D>("figures");
    _overlay_layer = emplace_child<engine::CanvasLayer>("overlay", engine::CanvasLayer::OVERLAY);
    _overlay = _overlay_layer->emplace_child<engine::Node2D>("effects");

    const Battle::Data& battle = _replay.data();
    // Figures are made in the order of all_chars, so an index means the same hero in the battle
    // data, in _visuals and in the list handed to the replay. Skipping an entry here would shift
    // the ones after it.
    for (size_t i = 0; i < battle.all_chars.size(); ++i) {
        CharacterVisuals* visuals = _add_visuals();
        // The squads' heroes start as they entered the battle; summons wait hidden.
        const Character& hero = battle.hero_at_start(i);
        visuals->init_from_character(hero, battle.is_displayed_left(i));
        _load_frames(*visuals, *hero.data, hero.get_experience(Character::FORCE_BATTLE));
        visuals->set_visible(!battle.is_summon(i));
        if (_options.tooltips) visuals->set_tooltip(*_options.tooltips, battle.all_chars[i]);
        _visuals.push_back(visuals);
    }

    _replay.player().make_temporary_display = [this]() -> std::shared_ptr<CharacterDisplay> {
        // The figure stays a child of the scene; the player only borrows it.
        CharacterVisuals* visuals = _add_visuals();
        visuals->set_visible(false);
        return std::shared_ptr<CharacterDisplay>(visuals, [](CharacterDisplay*) {});
    };
    // By now the figure may carry another hero than the one it was built with, so its frames are
    // chosen again from its current data and experience. The signal passes the base type, hence
    // the cast; a display of another kind is passed over.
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

    // Comes before the replay starts, so that the burn labels, the countdown and the HUD's
    // connections are in place for the first record.
    _build_interface();

    // These lists hold bare pointers: the figures are owned by the _figures node and the burn
    // cells by the board, and both must remain while the replay runs.
    std::vector<CharacterDisplay*> list(_visuals.begin(), _visuals.end());
    std::vector<BurnCellDisplay*> cells(_burn_cells.begin(), _burn_cells.end());
    _replay.start(std::move(list), std::move(cells));
    if (_panel) _panel->attach(_replay);

    if (_options.sounds) _options.sounds->play_music(SoundEffects::sound(std::string(BATTLE_MUSIC)));
}

engine::Node* BattleScene::heads_up_display() {
    return _hud;
}

BattleScene::~BattleScene() {
    // Uses the sound manager during destruction, so the manager has to outlive the scene.
    if (_options.sounds) _options.sounds->fade_out_music();
}

void BattleScene::_build_interface() {
    // Text can't be laid out without fonts, so the whole interface is left out, including the side
    // panel, developer log, HUD and game-wide poison announcement. The battle still replays on the
    // board.
    if (!_options.theme || !_options.theme->fonts) return;
    _interface = _overlay_layer->emplace_child<engine::Control>("interface");
    _interface->set_theme(_options.theme);
    _interface->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _interface->set_rect({0, 0}, {1920, 1080});

    // The poison countdown above the middle of the board.
    _countdown_label = _interface->emplace_child<engine::Label>("", "poison_countdown");
    _countdown_label->set_font_size(56);
    _countdown_label->set_display(true);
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
    // Hovering the countdown says what it counts down to.
    _countdown_area = _interface->emplace_child<engine::Control>("poison_countdown_area");
    // Runs from CENTRE_X - 104 to CENTRE_X + 66, which covers the icon starting at -100 and the
    // label ending at +60. Both of those ignore the mouse, so this area receives the hover for the
    // pair.
    _countdown_area->set_rect({CharacterVisuals::CENTRE_X - 104, CharacterVisuals::TOP - 110}, {170, 70});
    _countdown_area->set_mouse_filter(engine::Control::MouseFilter::STOP);
    if (_options.tooltips) {
        constexpr std::string_view text = mark_text(
            "Rows until the {poison} cloud: once it comes, it hurts every hero every turn, so that every battle ends.");
        attach_tooltip_text(*_countdown_area, *_options.tooltips,
                            _options.translate ? _options.translate(text) : std::string(text));
    }
    // Applies the last remembered values to the new label, icon and hover area.
    // show_poison_countdown stores them even when there is nothing to show them on.
    show_poison_countdown(_countdown_number, _countdown_visible);

    // Each burning cell's amount at its corner.
    for (BurnCell* cell : _burn_cells) {
        auto* amount = _interface->emplace_child<engine::Label>("", "burn_amount");
        amount->set_font_size(26);
        amount->set_display(true);
        amount->set_outline(5, engine::Color::black());
        amount->set_font_color(engine::Color(1.0f, 0.7f, 0.25f));
        amount->set_align(engine::TextLayout::Align::LEFT);
        amount->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        // The label takes the cell's board position but sits on the overlay, so during a camera
        // shake the cell moves and its number stays still.
        const engine::Vector2 at = cell->position();
        amount->set_rect({at.x - CharacterVisuals::CELL / 2 + 28, at.y - CharacterVisuals::CELL / 2 + 2}, {44, 34});
        cell->amount_label = amount;
        // Setting the same amount again looks pointless, but it makes the cell write its number
        // into the label just attached and hide it while nothing burns.
        cell->set_burn(cell->get_burn());
    }

    if (_links.statistics_enabled) {
        _panel =
            _interface->emplace_child<BattleSidePanel>(_tree, _tooltip_assets, _options.tooltips, _options.translate);
        _panel->set_rect({1920 - BattleSidePanel::WIDTH - 16, 96}, {BattleSidePanel::WIDTH, 840});
        // Set before the connection below, so restoring the saved tab can't come back as a new
        // choice and be saved again.
        _panel->set_tab(_options.statistics_tab);
        _connections += _panel->tab_selected.connect([this](int tab) {
            if (_links.tab_selected) _links.tab_selected(tab);
        });
        _panel->show_panel(_options.statistics_visible);
    }
    if (_options.developer_log) {
        _developer_log = _interface->emplace_child<BattleDeveloperLog>(_tree, _tooltip_assets);
        _developer_log->set_rect({16, 180}, {460, 760});
        _action_counter = _interface->emplace_child<engine::Label>("", "action_counter");
        _action_counter->set_font_size(20);
        _action_counter->set_outline(3, engine::Color::black());
        _action_counter->set_rect({16, 944}, {460, 30});
        _action_counter->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    }
    _build_hud();
    if (_context) {
        // The poison cloud is announced game-wide as it is replayed.
        EventBus& events = _context->services.event_bus();
        _connections +=
            _replay.player().poison_cloud_applied.connect([&events] { events.poison_cloud_activated.emit(); });
    }
}

// Expects _interface to exist, because the HUD becomes its child; _build_interface calls this near
// its end for that reason. The side panel must also have been made by then, as its visibility is
// settled here.
void BattleScene::_build_hud() {
    if (!_context) return;
    const ScreenServices& services = _context->services;
    services.platform_manager().change_activity(PlatformManager::Activity::BATTLE);
    _hud = _interface->emplace_child<HudView>(services, _context->kit, Hud::Screen::BATTLE);
    Hud& hud = _hud->rules();
    _connections += hud.auto_combat_toggled.connect([this](bool on) {
        _replay.set_auto_combat_setting(on);
        _replay.set_auto_combat(on);
    });
    _connections += hud.next_step_requested.connect([this] { _replay.next_action(); });
    _connections += hud.speed_changed.connect(
        [this](Settings::AnimationSpeed speed) { _set_speed(Settings::get_animation_scale(speed)); });
    // The side panel follows the setting, whoever changes it.
    _connections += services.settings().statistics_visibility_changed.connect([this](bool on, bool in_battle) {
        // The signal also reports changes that don't concern the battle; those leave the panel
        // alone.
        if (_panel && in_battle) _panel->show_panel(on);
    });
    _connections += hud.pause_requested.connect([this] {
        if (_context->open_pause_menu) _context->open_pause_menu(*this);
    });
    const Battle::Data& data = _replay.data();
    // The opponent is normally the right squad of the data. When the sides are switched for
    // display the player is the data's right squad, so the opponent has to be taken from the left.
    const Squad& opponent = data.should_switch_sides ? data.initial_left_squad : data.initial_right_squad;
    hud.update_opponent_display(opponent);
    _connections += services.settings().anonymous_opponents_changed.connect([this](bool) {
        const Battle::Data& shown = _replay.data();
        _hud->rules().update_opponent_display(shown.should_switch_sides ? shown.initial_left_squad
                                                                        : shown.initial_right_squad);
    });
    // Comes after the auto_combat_toggled connection, so that if setting the toggle announces a
    // change, the replay hears of it.
    hud.set_auto_combat(_options.auto_combat);
    // The toggle holds the saved choice; the panel follows it.
    if (_panel) _panel->show_panel(hud.is_toggled(Hud::Button::STATISTICS));
}

// The stored speed is read by figures, hazes and clouds made later, while the loops bring the
// existing figures and hazes up to date. A cloud animation already under way keeps the durations
// it was created with.
void BattleScene::_set_speed(double speed) {
    _options.speed = speed;
    for (CharacterVisuals* visuals : _visuals) visuals->set_speed(speed);
    for (engine::ParticleEmitter* haze : _poison_haze) haze->speed_scale = static_cast<float>(speed);
}

void BattleScene::process(double delta) {
    // The controller starts on automatic play's toggle.
    if (_hud && !_focus_pushed) {
        ShopButton& auto_combat = _hud->button(Hud::Button::AUTO_COMBAT);
        // The button may not have a Gui yet in the first frames, so this is tried each frame until
        // it succeeds. The flag then keeps the context from being pushed a second time.
        if (engine::Gui* gui = auto_combat.gui()) {
            gui->push_context(&auto_combat);
            _focus_pushed = true;
        }
    }
    _replay.process(delta);
}

// Needs _overlay and _figures to exist already. The figure isn't added to _visuals here: the
// caller decides, because positions in that list must match the battle's heroes and a temporary
// figure has no such place.
CharacterVisuals* BattleScene::_add_visuals() {
    CharacterVisuals::Services services;
    services.overlay = _overlay;
    services.theme = _options.theme;
    services.sounds = _options.sounds;
    services.sound_effects = _options.sound_effects;
    services.texture = [this](const std::string& path) { return _texture(path); };
    services.frames = [this](const CharacterData& data, int experience) { return _frames_for(data, experience); };
    // Figures get the seeds 1, 2, 3 and so on in the order they are made, so the same order of
    // creation gives the same seeds in another showing.
    services.random_seed = ++_figures_made;
    services.burn_cells = [this](GridPos cell) -> BurnCellDisplay* { return _burn_cell(cell); };
    services.tooltips = _options.tooltips;
    services.tooltip_assets = _tooltip_assets;
    services.centre_line = CharacterVisuals::CENTRE_X;
    return _figures->emplace_child<CharacterVisuals>(_tree, _options.speed, std::move(services));
}

// Takes a cell in coordinates that run across both grids: x from 0 to 2 is the left grid, 3 to 5
// the right, and y is the row from 0 to 2. Anything outside gives null, which burn_at turns into
// 0.
BattleScene::BurnCell* BattleScene::_burn_cell(GridPos cell) const {
    if (cell.x < 0 || cell.x >= 6 || cell.y < 0 || cell.y >= 3) return nullptr;
    const int side = cell.x >= 3 ? 1 : 0;
    // Cell (4, 1) lies on side 1, so its index is 1 * 9 + 1 * 3 + 4 % 3 = 13, the middle cell of
    // the right grid.
    return _burn_cells[static_cast<size_t>(side * CELLS_PER_GRID + cell.y * 3 + cell.x % 3)];
}

int BattleScene::burn_at(GridPos cell) const {
    const BurnCell* burning = _burn_cell(cell);
    return burning ? burning->get_burn() : 0;
}

void BattleScene::show_poison_countdown(int number, bool visible) {
    // Stored before the label is tested, so that a call made without an interface isn't lost when
    // _build_interface applies the values.
    _countdown_number = number;
    _countdown_visible = visible;
    if (!_countdown_label) return;
    _countdown_label->set_text(std::to_string(number));
    _countdown_label->set_visible(visible);
    if (_countdown_icon) _countdown_icon->set_visible(visible);
    if (_countdown_area) _countdown_area->set_visible(visible);
}

void BattleScene::move_row_marker(int row) {
    if (!_row_marker) return;
    // Column 2 is the outermost column of the left grid, and this is its centre rather than its
    // edge. Moving three quarters of a cell to the left puts the marker a quarter of a cell
    // outside the board.
    const engine::Vector2 left_edge = CharacterVisuals::cell_centre({2, row}, true);
    _row_marker->set_position({left_edge.x - CharacterVisuals::CELL * 0.75f, left_edge.y});
    _row_marker->set_visible(true);
}

void BattleScene::play_poison_cloud() {
    _puff_poison_cloud();
    if (_options.sounds && _options.sound_effects)
        _options.sounds->play_sfx_sound(_options.sound_effects->get(SoundEffects::POISON_CLOUD));
    // The cloud settles over the board a second later: its hiss and its haze at the four sides.
    engine::Handle<BattleScene> self(this);
    // The coroutine outlives this call and the lambda object, so it gets the tree and the handle
    // as parameters instead of captures. The battle may be closed during the wait, and the handle
    // then gives null in place of a dangling scene.
    _tree.start([](engine::SceneTree& tree, engine::Handle<BattleScene> self) -> engine::Task<> {
        co_await tree.wait_seconds(1.0);
        BattleScene* scene = self.get();
        if (!scene) co_return;
        if (scene->_options.sounds)
            scene->_options.sounds->play_sfx_sound(SoundEffects::sound(std::string(POISON_AMBIENCE)));
        scene->_start_poison_haze();
    }(_tree, self));
}

void BattleScene::_puff_poison_cloud() {
    // The cloud node is built on first use and kept, so a later cloud restarts the animation on
    // the same three puffs.
    if (!_poison_cloud) {
        _poison_cloud = _overlay->emplace_child<engine::Node2D>("poison_cloud");
        _poison_cloud->set_position(CharacterVisuals::POISON_CLOUD_POSITION);
        // A few puffs of the cloud's picture, so that it reads as a cloud and not as an icon.
        auto picture = _texture("sprites/icons/combat_log/poison_cloud.png");
        for (const engine::Vector2 at : {engine::Vector2{-70, 14}, engine::Vector2{66, 18}, engine::Vector2{0, 0}}) {
            auto* puff = _poison_cloud->emplace_child<engine::Sprite>("puff");
            puff->set_texture(picture);
            puff->set_position(at);
            // The middle puff gets the full scale of 14 and the two at its sides 10.5. It is the
            // last in the list, so it is also the last child added.
            const float size = at.x == 0 ? POISON_PUFF_SCALE : POISON_PUFF_SCALE * 0.75f;
            puff->set_scale({size, size});
        }
    }
    _poison_cloud->set_visible(true);
    ++_poison_clouds_shown;
    // It swells, hangs a moment and thins away.
    auto tween = _tree.create_tween();
    // The functions below hold a bare pointer to the cloud, so the tween is bound to that node and
    // doesn't go on running after it is gone.
    tween->bind_node(_poison_cloud);
    engine::Node2D* cloud = _poison_cloud;
    auto grow = [cloud](const engine::Vector2& v) { cloud->set_scale(v); };
    auto fade = [cloud](const float& a) { cloud->set_modulate({1, 1, 1, a}); };
    const double scale = _options.speed;
    // Steps added from here run together until chain() starts the next group. The first swell and
    // the fade-in therefore begin at the same moment, and durations are divided by the speed: at
    // speed 2 the swell takes 0.25 seconds instead of 0.5.
    tween->set_parallel();
    tween->method<engine::Vector2>(grow, {0.2f, 0.2f}, {1, 1}, 0.5 / scale)
        .set_transition(engine::Easing::Transition::BACK)
        .set_ease(engine::Easing::Mode::OUT);
    tween->method<float>(fade, 0.0f, 0.9f, 0.3 / scale);
    tween->chain();
    tween->method<engine::Vector2>(grow, {1, 1}, {1.15f, 1.1f}, 1.2 / scale);
    tween->chain();
    tween->method<engine::Vector2>(grow, {1.15f, 1.1f}, {1.4f, 1.2f}, 0.8 / scale);
    tween->method<float>(fade, 0.9f, 0.0f, 0.8 / scale);
    tween->callback([cloud] { cloud->set_visible(false); });
}

void BattleScene::_start_poison_haze() {
    // The haze stays once started, so another cloud must not add four more emitters on top of the
    // first four.
    if (!_poison_haze.empty()) return;
    // The board's four sides, each emitter along one side, drifting inward and up.
    const engine::Vector2 top_left = CharacterVisuals::cell_centre({2, 0}, true) -
                                     engine::Vector2{CharacterVisuals::CELL / 2, CharacterVisuals::CELL / 2};
    const engine::Vector2 bottom_right = CharacterVisuals::cell_centre({2, 2}, false) +
                                         engine::Vector2{CharacterVisuals::CELL / 2, CharacterVisuals::CELL / 2};
    const engine::Vector2 middle = (top_left + bottom_right) * 0.5f;
    const engine::Vector2 half = (bottom_right - top_left) * 0.5f;
    struct Side {
        const char* name;
        engine::Vector2 at;
        engine::Vector2 extents;
        engine::Vector2 direction;
    };
    // Y grows downward, so a negative y direction rises. The left and right emitters drift towards
    // the middle while rising slightly, and the top and bottom ones send their particles straight
    // up.
    const Side sides[] = {{"poison_left", {top_left.x, middle.y}, {8, half.y}, {1, -0.4f}},
                          {"poison_right", {bottom_right.x, middle.y}, {8, half.y}, {-1, -0.4f}},
                          {"poison_top", {middle.x, top_left.y}, {half.x, 8}, {0, -1}},
                          {"poison_bottom", {middle.x, bottom_right.y}, {half.x, 8}, {0, -1}}};
    uint64_t seed = 0x9015;
    for (const Side& side : sides) {
        // The seed is raised before each use, so the four sides don't move in step, yet look the
        // same in each battle.
        auto* haze = _board->emplace_child<engine::ParticleEmitter>(side.name, ++seed);
        haze->set_position(side.at);
        haze->emission_extents = side.extents;
        haze->direction = side.direction;
        haze->spread_degrees = 25;
        haze->rate = 26;
        haze->lifetime = 2.4f;
        haze->lifetime_randomness = 0.4f;
        haze->velocity_min = 18;
        haze->velocity_max = 46;
        haze->damping = 6;
        haze->size = 12;
        haze->scale_min = 0.6f;
        haze->scale_max = 1.6f;
        haze->spin_min_degrees = -40;
        haze->spin_max_degrees = 40;
        haze->color = engine::Color(0.45f, 0.85f, 0.25f, 0.75f);
        // Particles begin clear, reach full strength at a quarter of their life and thin out to
        // nothing, so they neither pop in nor vanish abruptly.
        haze->color_ramp = engine::ColorRamp({{0.0f, engine::Color(1, 1, 1, 0)},
                                              {0.25f, engine::Color(1, 1, 1, 1)},
                                              {1.0f, engine::Color(0.6f, 0.8f, 0.5f, 0)}});
        // Sets the speed as it stands now; later changes reach the emitter through _poison_haze,
        // which is why it is added to that list below.
        haze->speed_scale = static_cast<float>(_options.speed);
        haze->set_z_index(CharacterVisuals::STANDING_Z + 1);
        haze->set_emitting(true);
        // It rolls in at once rather than trickling in.
        haze->emit_burst(16);
        _poison_haze.push_back(haze);
    }
}

void BattleScene::shake_camera(double duration, engine::Vector2 intensity, engine::Vector2 frequency) {
    _camera->shake(duration, intensity, frequency);
}

void BattleScene::set_highlighted(CharacterDisplay& visual, bool highlighted) {
    // A display that isn't one of the drawn figures has nothing to highlight and is ignored.
    if (auto* figure = dynamic_cast<CharacterVisuals*>(&visual)) {
        if (highlighted)
            figure->highlight();
        else
            figure->unhighlight();
    }
}

void BattleScene::set_next_step_enabled(bool enabled) {
    if (_hud) _hud->rules().set_next_step_enabled(enabled);
}

void BattleScene::show_action_counter(int current, int last) {
    // The counter is made together with the developer log, so without the log there is nothing to
    // update.
    if (!_action_counter) return;
    std::string text = _options.translate ? _options.translate("Action: {n}/{last}") : "Action: {n}/{last}";
    // Both placeholders are filled after translation, so a translated text has to keep {n} and
    // {last} as they are. For record 3 of 40 the untranslated text becomes "Action: 3/40".
    _action_counter->set_text(
        fill_text(fill_text(std::move(text), "{n}", std::to_string(current)), "{last}", std::to_string(last)));
}

void BattleScene::log_developer_action(int index, const Action& action, CharacterDisplay* subject,
                                       CharacterDisplay* target) {
    if (_developer_log) _developer_log->add_line(index, action, subject, target);
}

void BattleScene::show_result(int result) {
    // The result screen plays the result's sounds.
    finished.emit(result);
}

// Gives null when the scene has neither a kit nor a renderer, so callers hand sprites a null
// texture in that case.
std::shared_ptr<const engine::Texture> BattleScene::_texture(const std::string& relative_path) {
    return _pictures ? _pictures->texture(relative_path) : nullptr;
}

void BattleScene::_load_frames(CharacterVisuals& visuals, const CharacterData& data, int experience) {
    visuals.set_figure_scale(FIGURE_SCALE);
    // When no frames are found the figure keeps the ones it had, though its scale has been set
    // already.
    if (auto frames = _frames_for(data, experience)) visuals.set_frames(frames);
}

// Frames depend on the level, which is derived from the experience, so the same hero may look
// different after gaining enough of it.
std::shared_ptr<const engine::SpriteFrames> BattleScene::_frames_for(const CharacterData& data, int experience) {
    return _pictures ? _pictures->frames(data.get_sprite_frames(CharacterData::get_level(experience))) : nullptr;
}

}  // namespace game
