/*
 * Builds and runs the shop screen: it turns pointer, keyboard and controller input into calls on
 * the shop's rules and shows what the rules decide. The rules in _shop hold the squad, the offers,
 * the items and the rewards; they call back through the presenter methods, and _sync_figures then
 * brings the hero figures in line with the slots. Pointer input passes through InputTap ahead of
 * the controls, and the controller's accept is turned into the same press and release. Animations
 * that the rules wait for are tasks that end when a walk, a glide or a pop-up reports back. _walks
 * counts the running walks, so that is_settled can tell when the screen is at rest.
 */
#include "game/shop/views/shop_scene.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/tween.h"
#include "engine/media/draw_context.h"
#include "engine/media/routed_event.h"
#include "engine/media/sprite.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/frame_data.h"
#include "game/data/text_mark.h"
#include "game/online/profile_shop_statistics.h"
#include "game/online/server_shop_lobby.h"
#include "game/run/sound_effects.h"
#include "game/run/views/game_input_actions.h"
#include "game/services.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop_items.h"
#include "game/shop/shop_screen_rules.h"
#include "game/shop/views/lobby_game_end_view.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/enemy_squad_tooltip.h"
#include "game/ui/shop_item_tooltip.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/views/game_state_player_entry.h"
#include "game/ui/views/gamepad_focus.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/shop_char_stat_display.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_hud.h"

namespace game {

namespace {

// The end of an animation that reports through a callback, awaited as a task. The callback may
// come before the wait starts, or after the waiting task is gone.
class Finish {
public:
    // The callback holds the state itself, not this object, so it can still be called after the
    // Finish and the task that waited on it are gone.
    std::function<void()> callback() const {
        return [state = _state] {
            // The flag is set before the signal goes out. A wait that starts later finds the flag
            // and returns at once, where the signal alone would leave it waiting for an emit that
            // has already happened.
            state->finished = true;
            state->signal.emit();
        };
    }
    engine::Task<> wait() const {
        // A copy in the coroutine's own frame keeps the signal alive for as long as the task is
        // suspended on it.
        const std::shared_ptr<State> state = _state;
        if (!state->finished) co_await state->signal;
    }

private:
    struct State {
        bool finished = false;
        engine::Signal<> signal;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

// The layout's positions and sizes are given in this 1920 by 1080 space, and _sway measures the
// pointer's speed as a share of its width.
constexpr float SCREEN_W = 1920.0f;
constexpr float SCREEN_H = 1080.0f;
constexpr int DRAG_LAYER = 20;
constexpr int POPUP_LAYER = 30;
constexpr engine::Vector2 SELL_POSITION{760, 890};
constexpr engine::Vector2 SELL_SIZE{400, 150};
constexpr engine::Vector2 REROLL_POSITION{480, 112};
constexpr engine::Vector2 BUY_SLOT_POSITION{664, 740};
constexpr engine::Vector2 END_TURN_POSITION{1560, 900};
constexpr engine::Vector2 END_TURN_SIZE{300, 150};
// The last battle's statistics: a squad of nine in two rows.
constexpr int STATISTICS_COLUMNS = 5;
constexpr float STATISTICS_ENTRY_WIDTH = 120;
constexpr float STATISTICS_GAP = 16;
constexpr engine::Vector2 SQUARE{144, 144};
constexpr double BENCH_SECONDS = 0.25;
constexpr double POPUP_SECONDS = 1.0;
// The lobby's players stand below the item benches, right of the floor.
constexpr float LOBBY_LIST_TOP = 600.0f;

engine::Color popup_color(ShopPresenter::Color color) {
    switch (color) {
        case ShopPresenter::Color::RED: return TooltipHud::POPUP_RED;
        case ShopPresenter::Color::GREEN: return TooltipHud::POPUP_GREEN;
        // WHITE leaves the switch for the shared return. Without a default case the compiler can
        // warn when a new colour is added and not handled here.
        case ShopPresenter::Color::WHITE: break;
    }
    return engine::Color::white();
}

std::string popup_icon(ShopPresenter::Icon icon) {
    switch (icon) {
        case ShopPresenter::Icon::COIN: return "sprites/icons/counters/coins.png";
        case ShopPresenter::Icon::SLOT: return "sprites/icons/counters/hero_slots.png";
        case ShopPresenter::Icon::LEVEL: return "sprites/icons/counters/level.png";
        case ShopPresenter::Icon::REROLL: return "sprites/icons/counters/free_reroll.png";
        // No icon gives an empty path, which show_popup takes as a row with text alone.
        case ShopPresenter::Icon::NONE: break;
    }
    return {};
}

// The sounds the shop's rules name.
std::optional<SoundEffects::Name> sound_named(std::string_view name) {
    // The names are compared exactly, upper case included. A name that is not in the table gives
    // nullopt, and play_sound then plays nothing, so a new sound of the rules needs an entry here.
    static constexpr std::pair<std::string_view, SoundEffects::Name> NAMES[] = {
        {"DROP", SoundEffects::DROP},
        {"GRAB", SoundEffects::GRAB},
        {"LEVEL_UP", SoundEffects::LEVEL_UP},
        {"MERGE_CHARACTER", SoundEffects::MERGE_CHARACTER},
        {"SELL", SoundEffects::SELL},
        {"SHOP_REROLL", SoundEffects::SHOP_REROLL},
        {"TO_BATTLE", SoundEffects::TO_BATTLE},
        {"WAR_CRY", SoundEffects::WAR_CRY},
        {"ON_BUTTON_PRESSED", SoundEffects::ON_BUTTON_PRESSED},
        {"BUY_SLOT", SoundEffects::BUY_SLOT},
        {"INPUT_ERROR", SoundEffects::INPUT_ERROR},
        {"FREEZE", SoundEffects::FREEZE},
    };
    for (const auto& [n, value] : NAMES)
        if (n == name) return value;
    return std::nullopt;
}

// The floor of the shop: warm boards, the squad's carpet and the counter of offers.
class Floor : public engine::CanvasItem {
public:
    // Without a kit both textures stay null, and on_draw falls back to a plain blue carpet and
    // leaves the cells out.
    explicit Floor(ScreenKit* kit) : engine::CanvasItem("floor") {
        if (!kit) return;
        _carpet = kit->texture("ui/carpets/carpet_blue.png");
        _cell = kit->texture("ui/grid/cell.png");
    }

protected:
    void on_draw(engine::DrawContext& context) override {
        context.draw_rect({0, 0}, {SCREEN_W, SCREEN_H}, engine::Color(0.23f, 0.15f, 0.11f));
        // Boards.
        for (int i = 0; i < 12; ++i) {
            // Twelve seams 90 apart divide the whole height: the last one lies at 11 * 90 = 990,
            // and its board ends at 1080.
            const float y = static_cast<float>(i) * 90.0f;
            context.draw_rect({0, y}, {SCREEN_W, 4}, engine::Color(0.17f, 0.1f, 0.07f));
        }
        const engine::Vector2 squad = ShopScene::SQUAD_ORIGIN;
        // Three cells to a side. The carpet reaches 24 beyond the grid on each side, hence the 48
        // added to its size.
        const float grid = 3 * ShopScene::CELL;
        if (_carpet)
            context.draw_texture(*_carpet, {}, {squad.x - 24, squad.y - 24}, {grid + 48, grid + 48});
        else
            context.draw_rect({squad.x - 24, squad.y - 24}, {grid + 48, grid + 48}, engine::Color(0.2f, 0.3f, 0.6f));
        for (int i = 0; i < 9; ++i) {
            // The index runs row by row: cell 5 is column 5 % 3 = 2 and row 5 / 3 = 1. The inset
            // of 16 on each side makes the picture 32 smaller than the cell.
            const engine::Vector2 p{squad.x + static_cast<float>(i % 3) * ShopScene::CELL + 16,
                                    squad.y + static_cast<float>(i / 3) * ShopScene::CELL + 16};
            if (_cell)
                context.draw_texture(*_cell, {}, p, {ShopScene::CELL - 32, ShopScene::CELL - 32}, false, false,
                                     engine::Renderer::Blend::NORMAL, engine::Color(1, 1, 1, 0.35f));
        }
        // The shelf the offers and items stand on, and the bench below it.
        const engine::Vector2 offers = ShopScene::OFFER_ORIGIN;
        // One shelf carries the offers and the items, so it ends two item steps right of where the
        // items begin. A change in the number of item places needs a look at this line.
        const float shelf_right = ShopScene::ITEM_ORIGIN.x + 2 * ShopScene::ITEM_STEP;
        // They start right of the squad's carpet.
        plank(context, {offers.x - 8, offers.y + ShopScene::CELL - 28}, {shelf_right - offers.x + 8, 30});
        plank(context, {offers.x - 8, offers.y + ShopScene::BENCH_DROP + ShopScene::CELL - 28},
              {shelf_right - offers.x + 8, 30});
    }

private:
    // Paints from back to front: the shadow 6 lower, the board over it, then a light upper edge
    // and a dark lower edge. Another order would let the board cover its own edges.
    static void plank(engine::DrawContext& context, engine::Vector2 at, engine::Vector2 size) {
        context.draw_rect(at + engine::Vector2{0, 6}, size, engine::Color(0.1f, 0.06f, 0.04f, 0.6f));
        context.draw_rect(at, size, engine::Color(0.55f, 0.36f, 0.2f));
        context.draw_rect(at, {size.x, 6}, engine::Color(0.72f, 0.5f, 0.3f));
        context.draw_rect(at + engine::Vector2{0, size.y - 4}, {size.x, 4}, engine::Color(0.36f, 0.22f, 0.12f));
    }

    std::shared_ptr<const engine::Texture> _carpet;
    std::shared_ptr<const engine::Texture> _cell;
};

}  // namespace

// Sees every pointer event before the controls: the drag's start, motion and drop.
class ShopScene::InputTap : public engine::CanvasItem {
public:
    explicit InputTap(ShopScene& scene) : engine::CanvasItem("input_tap"), _scene(scene) {}

protected:
    // An event is marked handled only when the scene used it. A press that may merely begin a
    // drag, and each motion, goes on to the controls, so buttons and tooltips keep working under
    // the tap.
    void on_input(engine::RoutedEvent& event) override {
        if (const auto* motion = std::get_if<engine::MouseMotionEvent>(&event.event)) {
            _scene._on_motion({motion->x, motion->y});
        } else if (const auto* button = std::get_if<engine::MouseButtonEvent>(&event.event)) {
            if (button->button != SDL_BUTTON_LEFT) return;
            _scene._pointer = {button->x, button->y};
            // Marks a press that did not come from a real mouse. _on_press picks up at once for
            // it, because no pointer motion can be expected to start the drag.
            const bool injected = button->device == engine::INJECTED_DEVICE;
            const bool used = button->pressed ? _scene._on_press(_scene._pointer, injected)
                                              : _scene._on_release(_scene._pointer, injected);
            if (used) event.set_handled();
        } else if (std::holds_alternative<engine::PointerLeftEvent>(event.event)) {
            _scene._on_pointer_left();
        } else if (event.is_action_released(TOGGLE_CHEATS_ACTION)) {
            _scene._shop->toggle_cheats();
        } else if (const auto* key = std::get_if<engine::KeyEvent>(&event.event)) {
            // Repeats are left out, so that holding the key down does not sell one hero after
            // another.
            if (key->key == SDLK_w && key->pressed && !key->repeat) _scene._on_key_sell();
        } else if (const auto* pad = std::get_if<engine::ControllerButtonEvent>(&event.event)) {
            if (pad->button == SDL_CONTROLLER_BUTTON_RIGHTSTICK && pad->pressed) _scene._on_key_sell();
        }
    }

private:
    ShopScene& _scene;
};

ShopScene::ShopScene(const ScreenContext& context, Options options)
    : engine::Control("shop_scene"),
      _context(context),
      _tree(context.tree),
      _services(context.services),
      _kit(context.kit) {
    engine::SceneTree& tree = _tree;
    const ScreenServices& services = _services;
    set_mouse_filter(MouseFilter::IGNORE);
    if (_kit) set_theme(_kit->theme());
    set_size({SCREEN_W, SCREEN_H});
    mark_screen(*this);
    const GameManager& game = services.game_manager();
    // The replay is made before the rules, which take a reference to it. Its callbacks use _shop,
    // _hud and the slot views, and these are set only further down, so it must not play before the
    // constructor is done.
    _replay = emplace_child<PacedShopReplay>(
        tree, [&game](int type) { return game.content().get_character_data(type); }, [this] { return _replay_cast(); },
        [this] { _sync_figures(); });
    // The rules get plain pointers to the bookings, the lobby and the statistics. The scene keeps
    // those it made as members, and they have to live until _shop is released.
    _bookings = services.run_bookings();
    Shop::Services rules = services.shop_rules(*this, *_replay);
    rules.scenes = context.scenes;
    // A lobby given in the options comes first. Otherwise the online lobby is wrapped in an
    // adapter that the scene owns, and with neither the rules keep what shop_rules gave them.
    if (options.lobby) {
        rules.lobby = options.lobby;
    } else if (Lobby* lobby = services.lobby()) {
        _shop_lobby = std::make_unique<ServerShopLobby>(*lobby);
        rules.lobby = _shop_lobby.get();
    }
    rules.bookings = _bookings.get();
    rules.tutorial_finished = options.tutorial_finished;
    _statistics = services.shop_statistics();
    rules.shop_statistics = _statistics.get();
    // The platform hears that the player is shopping, as the battle tells it of battles.
    services.platform_manager().change_activity(PlatformManager::Activity::SHOP);
    _shop = std::make_unique<Shop>(rules);
    // Made after _shop, to which it holds a reference, and given this scene as the presenter for
    // its answers.
    _rules = std::make_unique<ShopScreenRules>(*_shop, game, static_cast<ShopPresenter&>(*this));
    // No tooltip opens while a hero or an item is held, but those of buttons that take drops.
    services.tooltip_manager().set_drag_running([this] { return _preview != nullptr || _item_preview != nullptr; });
    ButtonFeedback::Options buttons;
    buttons.sounds = &services.sound_manager();
    buttons.click = services.sound_effects().get(SoundEffects::ON_BUTTON_PRESSED);
    buttons.tooltips = &services.tooltip_manager();
    buttons.mobile = game.features().has("mobile");
    // Filled before _build, since the buttons made there click through it and _popup_context hands
    // out a pointer to it.
    _button_feedback.emplace(std::move(buttons), engine::Random(0xc11c));
    _build();
    // Comes after _build, because the handlers connected here reach straight for buttons and
    // figures.
    _connect_counters();
}

void ShopScene::_click() {
    _button_feedback->pressed();
}

// Read from the settings on each call, so a change applies to the next animation that starts.
// Durations are divided by the result: a scale of 2 halves them.
double ShopScene::_speed() const {
    return Settings::get_animation_scale(_services.settings().values().shop_animation_speed);
}

ShopScene::~ShopScene() {
    // An open pop-up ends while the screen it calls back is still whole.
    if (_modal) _modal->parent()->remove_child(_modal);
    _modal = nullptr;
    _coins_left = nullptr;
    // The tooltip manager outlives this screen and holds a callback that reads its previews, so
    // the callback is taken back here.
    _services.tooltip_manager().set_drag_running({});
    // Cut before the rules and the children go, so that a counter or setting that changes during
    // the teardown no longer calls into this object.
    _connections.clear();
    // The rules go before the figures they may still call back.
    _shop.reset();
}

void ShopScene::on_ready() {
    // The shop's focus first: a pop-up its set-up opens takes the controller over it.
    if (_context.focus) _context.focus->push_context(_offer_views.front(), false);
    // The rules ask for the round's opponent themselves; the screen only shows it once it is there.
    _shop->enter();
    // One pass after the rules have entered, so that figures and buttons match whatever the slots
    // and counters hold by then.
    _sync_figures();
    refresh_buttons();
}

// ---- Building ----

ShopButton* ShopScene::_add_button(const std::string& name, const std::string& picture, engine::Vector2 position,
                                   engine::Vector2 size) {
    const GameManager& game = _services.game_manager();
    // The button gets a function and not a value, so it can ask whether the run takes input at the
    // moment it matters. The lock opens and closes while the shop stands.
    auto* button = emplace_child<ShopButton>(name, _kit ? _kit->texture(picture) : nullptr,
                                             [&game] { return game.run().is_interaction_enabled(); });
    button->set_rect(position, size);
    // Connected here, so that each button made through this helper brings the click sound and
    // callers add only their own action.
    _connections += button->press.connect([this] { _click(); });
    return button;
}

ShopButton* ShopScene::_add_bench_button(const std::string& name, engine::Vector2 bench, float width,
                                         std::function<void()> on_press) {
    // Below the shelf, centred on the bench; it takes drops, so it stays lit while something is held.
    ShopButton* button = _add_button(name, "ui/buttons/button_square_normal.png",
                                     {bench.x - width / 2, OFFER_ORIGIN.y + CELL + 18}, {width, 52});
    button->set_icon(_kit ? _kit->texture("sprites/icons/freeze.png") : nullptr);
    button->set_focusable_when_dragged(true);
    _connections += button->press.connect(std::move(on_press));
    return button;
}

// Adds the children from back to front: siblings added later draw over earlier ones, so the place
// of a line here decides what covers what. Later steps also lean on earlier ones: the tooltips
// need the buttons, the slot views and the hud, and the replay's pictures need the pop-up layer.
void ShopScene::_build() {
    emplace_child<Floor>(_kit);
    auto highlight = _kit ? _kit->texture("ui/grid/cell_highlight.png") : nullptr;
    // The views are pushed in slot order, so _squad_views[i] shows slot i. The highlights, the
    // focus and the hit tests index by that rule, and the offers and benches below follow it too.
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        auto* view = emplace_child<ShopSlotView>(Shop::SlotRef{ShopCharacterSlot::GAME_CHARACTER, i}, highlight);
        view->set_rect(squad_position(i) - engine::Vector2{CELL / 2, CELL / 2}, {CELL, CELL});
        _connections += view->accepted.connect([this, view] { _accept_at(view->screen_center()); });
        _squad_views.push_back(view);
    }
    for (int i = 0; i < Shop::MAX_OFFERS; ++i) {
        auto* view = emplace_child<ShopSlotView>(Shop::SlotRef{ShopCharacterSlot::SHOP_CHARACTER, i}, highlight);
        view->set_rect(offer_position(i, false) - engine::Vector2{CELL / 2, CELL / 2}, {CELL, CELL});
        // The controller picks the hero up where it stands and puts a held one down on the place.
        _connections += view->accepted.connect(
            [this, view, i] { _accept_at(_drag || _item_drag >= 0 ? view->screen_center() : _offer_spot(i)); });
        _offer_views.push_back(view);
    }
    // The benches: each offer's freeze button, where its frozen hero sits.
    for (int i = 0; i < Shop::MAX_OFFERS; ++i) {
        const engine::Vector2 bench = offer_position(i, true);
        _freeze_buttons.push_back(_add_bench_button("freeze", bench, 120, [this, i] {
            if (_shop->freeze(i)) play_sound("FREEZE");
        }));
        auto* view = emplace_child<ShopSlotView>(Shop::SlotRef{ShopCharacterSlot::FREEZE, i}, highlight);
        view->set_rect(bench - engine::Vector2{CELL / 2, CELL / 2}, {CELL, CELL});
        // The controller does not stop at the bench itself. It reaches a frozen hero through the
        // offer's place, whose accept aims at _offer_spot.
        view->set_focus_mode(FocusMode::NONE);
        _freeze_views.push_back(view);
    }
    // The item places' benches, shown once their item is.
    for (int i = 0; i < ShopItems::MAX_PLACES; ++i) {
        ShopButton* button = _add_bench_button("item_freeze", item_position(i, true), 110, [this, i] {
            // While an item is held, its own bench takes it and the other benches do nothing.
            // Without the return, the press would go on and freeze the item that belongs to this
            // button.
            if (_item_drag >= 0) {
                if (_item_drag == i) _release_item(_item_freeze_buttons[static_cast<size_t>(i)]->screen_center());
                return;
            }
            if (_shop->items().freeze_item(i)) play_sound("FREEZE");
        });
        // refresh_shop_item shows the button once a tile stands on its place.
        button->set_visible(false);
        _item_freeze_buttons.push_back(button);
    }
    _reroll = _add_button("reroll", "ui/buttons/button_square_normal.png", REROLL_POSITION, SQUARE);
    _reroll->set_icon(_kit ? _kit->texture("sprites/icons/interface/dice.png") : nullptr);
    _reroll->set_caption(_tr("Reroll"));
    _buy_slot = _add_button("buy_slot", "ui/buttons/button_square_normal.png", BUY_SLOT_POSITION, SQUARE);
    _buy_slot->set_icon(_kit ? _kit->texture("sprites/icons/counters/hero_slots.png") : nullptr);
    _buy_slot->set_caption(_tr("Slot"));
    _end_turn = _add_button("end_turn", "ui/buttons/button_normal.png", END_TURN_POSITION, END_TURN_SIZE);
    _end_turn->set_icon(_kit ? _kit->texture("sprites/icons/links/end_of_turn.png") : nullptr);
    _end_turn->set_caption(_tr("End turn"));
    _sell = _add_button("sell", "ui/buttons/button_normal.png", SELL_POSITION, SELL_SIZE);
    _sell->set_icon(_kit ? _kit->texture("sprites/icons/links/sell.png") : nullptr);
    _sell->set_caption(_tr("Sell"));
    // A longer price under the slot button reaches over the sell button's corner: drawn above it.
    move_child(_buy_slot, static_cast<size_t>(_sell->index_in_parent()));
    // The lower shelf holds frozen offers until a later turn; its name stands at its left end.
    auto* bench = emplace_child<engine::Label>(_tr("Bench"), "bench_label");
    if (_kit) bench->set_theme(_kit->theme());
    bench->set_font_size(28);
    bench->set_display(true);
    bench->set_outline(4, engine::Color(0.1f, 0.06f, 0.04f));
    bench->set_font_color(engine::Color(0.95f, 0.85f, 0.65f));
    bench->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    bench->set_rect({OFFER_ORIGIN.x + 8, OFFER_ORIGIN.y + BENCH_DROP + CELL + 8}, {200, 36});
    _sell->set_focusable_when_dragged(true);
    // Starts off. _start_drag switches it on for a hero of the squad, and _clear_drag switches it
    // off again.
    _sell->set_interactable(false);
    // Keys of their own; their tooltips show the key's glyph.
    _reroll->set_shortcut({SDLK_r});
    _buy_slot->set_shortcut({SDLK_e});
    _end_turn->set_shortcut({SDLK_t});
    // The digit keys follow the offers from the left, as their key codes are consecutive: index 2
    // gets SDLK_1 + 2, the 3 key.
    for (size_t i = 0; i < _freeze_buttons.size(); ++i)
        _freeze_buttons[i]->set_shortcut({SDLK_1 + static_cast<int>(i)});

    _connections += _reroll->press.connect([this] { _shop->on_roll_shop(); });
    _connections += _reroll->refused.connect([this] { _rules->refuse_press(ShopScreenRules::Button::ROLL_SHOP); });
    _connections += _buy_slot->press.connect([this] {
        if (_shop->on_buy_slot()) play_sound("BUY_SLOT");
    });
    _connections += _buy_slot->refused.connect([this] { _rules->refuse_press(ShopScreenRules::Button::BUY_SLOT); });
    _connections += _end_turn->press.connect([this] { _shop->end_turn_pressed(); });
    // A press on the sell button itself, with a hero held by the controller, sells it.
    _connections += _sell->press.connect([this] {
        // The question to the screen rules comes before the sale, since the sale changes the run.
        // When either says no, the hero stays in hand.
        if (_drag && _rules->sells_on_release(*_drag) && _shop->sell_character(_drag->index)) {
            play_sound("SELL");
            _clear_drag();
        }
    });

    // Parent of the hero figures on the places. show_shop_item inserts the item tiles just before
    // this node, so that heroes pass in front of them.
    _figures = emplace_child<engine::Node2D>("figures");
    _hud = emplace_child<HudView>(_services, _kit, Hud::Screen::SHOP);
    _connections += _hud->rules().pause_requested.connect([this] {
        if (_context.open_pause_menu) _context.open_pause_menu(*this);
    });
    _attach_tooltips();
    _build_statistics();
    _drag_layer = emplace_child<engine::CanvasLayer>("drag", DRAG_LAYER);
    auto* tap = _drag_layer->emplace_child<InputTap>(*this);
    // With a z index of its own, not added to its parent's and far above the rest, the tap gets
    // input ahead of the controls.
    tap->set_z_as_relative(false);
    tap->set_z_index(1 << 20);
    _popups = emplace_child<engine::CanvasLayer>("popups", POPUP_LAYER);
    // The replay's pop-ups and thrown pictures, which stay where they are when a figure moves.
    _effects = _popups->emplace_child<engine::Node2D>("effects");
    _connect_replay();
}

void ShopScene::_connect_counters() {
    const RunCounters& c = _services.game_manager().run().counters();
    // Each of these four decides whether a button can be pressed, what it costs or what it says,
    // so a change in one refreshes the buttons.
    for (const RunCounters::Counter* counter : {&c.coins, &c.slots_used, &c.slots_total, &c.free_rerolls})
        _connections += counter->changed.connect([this](int, int) { refresh_buttons(); });
    // The offers' prices are coloured by whether the coins cover them, and the figures learn that
    // in _sync_figures.
    _connections += c.coins.changed.connect([this](int, int) { _sync_figures(); });
    _connections +=
        _services.game_manager().run().interaction_enabled_changed.connect([this](bool) { refresh_buttons(); });
}

void ShopScene::_build_statistics() {
    // Returning here leaves _statistics_panel null. The listener that uses it is connected further
    // down, so it exists only together with the panel.
    if (!_services.game_manager().is_battle_statistics_enabled() || !_kit) return;
    auto* panel = emplace_child<engine::PanelContainer>();
    panel->set_mouse_filter(MouseFilter::IGNORE);
    auto* box = panel->emplace_child<engine::BoxContainer>(true);
    box->set_separation(6);
    auto* title = box->emplace_child<engine::Label>(_tr("Last battle"));
    title->set_outline(3, engine::Color::black());
    const auto stats = _shop->last_battle_statistics();
    // A full squad in two rows, so that the panel fits between the bench and End turn.
    auto* grid = box->emplace_child<engine::GridContainer>(STATISTICS_COLUMNS);
    grid->set_separation(8, 6);
    for (const auto& stat : stats) {
        auto data = _services.game_manager().content().get_character_data(stat.type);
        auto* entry = grid->add_child(std::make_unique<ShopCharStatDisplay>(
            _services.tooltip_manager(), _kit->tooltip_assets(), data, stat.experience,
            static_cast<int>(stat.damage_dealt), stat.fraction, TooltipHud::POPUP_RED));
        entry->set_custom_minimum_size({STATISTICS_ENTRY_WIDTH, 0});
    }
    if (stats.empty()) box->emplace_child<engine::Label>(_tr("No battle yet"));
    // The size is taken once the entries are in, and the position below is worked out from it.
    panel->set_size(panel->minimum_size());
    // Right of Sell, its bottom right corner just above End turn's top right.
    const engine::Vector2 end_turn_top_right{END_TURN_POSITION.x + END_TURN_SIZE.x, END_TURN_POSITION.y};
    // The right edge lines up with End turn at 1560 + 300 = 1860, unless the panel would then run
    // into Sell. A panel 600 wide starts at max(1176, 1260) = 1260; one 700 wide starts at
    // max(1176, 1160) = 1176 and reaches a little past that edge.
    panel->set_position(
        {std::max(SELL_POSITION.x + SELL_SIZE.x + STATISTICS_GAP, end_turn_top_right.x - panel->size().x),
         end_turn_top_right.y - STATISTICS_GAP - panel->size().y});
    _statistics_panel = panel;
    panel->set_visible(_services.settings().values().statistics_visibile_in_shop);
    // The summary follows the setting, whoever changes it.
    _connections += _services.settings().statistics_visibility_changed.connect([this](bool on, bool in_battle) {
        // The battle has a visibility setting of its own that comes through the same signal, and
        // it must not move this panel.
        if (!in_battle) _statistics_panel->set_visible(on);
    });
}

const TooltipLinkTarget* ShopScene::_link(std::string_view title) const {
    return _services.tooltip_manager().find_link_target(title);
}

// Hands each control a function that builds its tooltip content. The function reads the shop's
// state when it is called, so the text fits what is held or offered then, and a null result means
// there is nothing to show.
void ShopScene::_attach_tooltips() {
    TooltipManager& manager = _services.tooltip_manager();
    auto simple = [this, &manager](engine::Control& control, std::string title, bool when_dragged = false) {
        // With when_dragged set, the tooltip may open although something is held. That is for
        // buttons that take drops, so the player can read what a drop there does.
        TooltipAttachOptions options;
        options.focusable_when_dragged = when_dragged;
        attach_tooltip(
            control, manager,
            [this, &manager, title]() -> std::unique_ptr<TooltipContent> {
                const TooltipLinkTarget* target = _link(title);
                if (!target) return nullptr;
                return std::make_unique<SimpleTooltip>(manager, *target);
            },
            options);
    };
    // The buttons explain themselves, not the triggers of the same words.
    simple(*_reroll, "Reroll Shop");
    simple(*_buy_slot, "Hero Slots");
    for (ShopButton* button : _freeze_buttons) simple(*button, "Bench Hero", true);
    for (ShopButton* button : _item_freeze_buttons) simple(*button, "Bench Item", true);
    // While a squad hero is held the sell area says what it brings.
    TooltipAttachOptions sell;
    sell.focusable_when_dragged = true;
    attach_tooltip(
        *_sell, manager,
        [this, &manager]() -> std::unique_ptr<TooltipContent> {
            // Only a held hero of the squad has a sale to describe. With nothing or an offer in
            // hand, the general explanation below is used.
            Character* held = _drag && _drag->type == ShopCharacterSlot::GAME_CHARACTER ? _hero_at(*_drag) : nullptr;
            if (held) {
                std::string line = manager.translate("Sell for {x} {coins}");
                // The {x} is looked for in the translated sentence, since its place differs
                // between languages. A translation without it is shown as it stands.
                if (auto at = line.find("{x}"); at != std::string::npos)
                    line.replace(at, 3, std::to_string(held->get_sell_value()));
                return std::make_unique<SimpleTooltip>(manager, "", "", std::vector<std::string>{line});
            }
            const TooltipLinkTarget* target = _link("Sell Hero");
            return target ? std::make_unique<SimpleTooltip>(manager, *target) : nullptr;
        },
        sell);
    // The end of the turn shows the opponent of the round, or that it is on its way.
    attach_tooltip(*_end_turn, manager, [this]() -> std::unique_ptr<TooltipContent> {
        const GameManager& game = _services.game_manager();
        // A custom lobby has no tooltip here, so the button stays without an opponent preview.
        if (game.run().state() && game.run().state()->game_mode == GameState::GameMode::CustomLobby) return nullptr;
        auto tip = std::make_unique<EnemySquadTooltip>();
        tip->squad = _shop->enemy_squad();
        const Settings& settings = _services.settings();
        tip->update_tooltip([&settings](std::string_view name) { return settings.get_opponent_name(name); },
                            game.run().is_ranked(), _services.file_helper().is_debug_build());
        return tip;
    });
    // A hero on a place explains itself, unless it is dragged or a replay runs.
    auto hero_tip = [this, &manager](ShopSlotView& view, bool on_grid = false) {
        TooltipAttachOptions options;
        options.hero_on_grid = on_grid;
        attach_tooltip(
            view, manager,
            [this, &manager, &view]() -> std::unique_ptr<TooltipContent> {
                if (_drag || _item_drag >= 0 || _shop->is_resolving()) return nullptr;
                std::shared_ptr<Character> hero = _explained_hero(view.ref());
                if (!hero) return nullptr;
                // Remembers which hero this place explained. _close_stale_hero_tooltips compares
                // the address with the present one and does not read through it, so it may outlive
                // the hero.
                _tooltip_heroes[&view] = hero.get();
                auto tip = std::make_unique<CharacterTooltip>();
                // The squad's heroes are priced at what selling them brings, offers at their cost.
                tip->cost_type = view.ref().type == ShopCharacterSlot::GAME_CHARACTER
                                     ? CharacterTooltip::CostType::SELL_PRICE
                                     : CharacterTooltip::CostType::BUY_PRICE;
                tip->init_from_character(manager, hero);
                return tip;
            },
            options);
    };
    for (ShopSlotView* view : _squad_views) hero_tip(*view, true);
    for (ShopSlotView* view : _offer_views) hero_tip(*view);
    for (ShopSlotView* view : _freeze_views) hero_tip(*view);
}

std::shared_ptr<Character> ShopScene::_explained_hero(Shop::SlotRef ref) const {
    // Answers for one of the offer's two views at a time: a frozen hero is found through its
    // FREEZE place, an unfrozen one through its SHOP_CHARACTER place, and the other view gets
    // null.
    if (ref.index < 0) return nullptr;
    if (ref.type == ShopCharacterSlot::GAME_CHARACTER)
        return ref.index < Shop::SQUAD_SLOTS ? _shop->squad_slots()[static_cast<size_t>(ref.index)].character : nullptr;
    if (ref.index >= _shop->shop_tile_count()) return nullptr;
    // A frozen offer explains itself on its bench, where it stands.
    const auto& slot = _shop->offer_slots()[static_cast<size_t>(ref.index)];
    return slot.is_frozen == (ref.type == ShopCharacterSlot::FREEZE) ? slot.character : nullptr;
}

void ShopScene::_close_stale_hero_tooltips() {
    // A hero's tooltip goes when the hero leaves the place it explains (sold, moved, merged, bought).
    TooltipManager& manager = _services.tooltip_manager();
    for (auto it = _tooltip_heroes.begin(); it != _tooltip_heroes.end();) {
        const bool open = manager.has_tooltip_from_source(it->first);
        // There are three outcomes: an open tooltip with the same hero stays, an open one whose
        // hero has changed is closed, and one that is already closed is just forgotten. The
        // iterator moves by hand because erasing would invalidate it.
        if (open && _explained_hero(it->first->ref()).get() == it->second) {
            ++it;
            continue;
        }
        if (open) manager.source_exited(it->first);
        it = _tooltip_heroes.erase(it);
    }
}

// ---- Places ----

engine::Vector2 ShopScene::squad_position(int child_index) {
    // Gives the centre of the cell, not its corner. Slot 5 is column 2 and row 1, so its centre
    // lies 2.5 cells right of the origin and 1.5 cells below it.
    const int column = child_index % 3;
    const int row = child_index / 3;
    return {SQUAD_ORIGIN.x + CELL * (static_cast<float>(column) + 0.5f),
            SQUAD_ORIGIN.y + CELL * (static_cast<float>(row) + 0.5f)};
}

engine::Vector2 ShopScene::item_position(int place, bool benched) {
    // Also a centre: the tile's own position is half its size, 75, further left and up. Callers
    // that move tiles subtract that half.
    return {ITEM_ORIGIN.x + ITEM_STEP * static_cast<float>(place) + ShopItemView::SIZE.x / 2,
            ITEM_ORIGIN.y + ShopItemView::SIZE.y / 2 + (benched ? BENCH_DROP : 0.0f)};
}

int ShopScene::_item_at(engine::Vector2 at) const {
    for (int i = 0; i < _item_places; ++i) {
        const ShopItemView* view = _item_views[static_cast<size_t>(i)];
        // The tile that is being dragged is skipped, as it counts as lifted from its place. A
        // place without an item has a null view.
        if (view && view->is_visible_in_tree() && !view->is_dragged() && view->screen_rect().contains(at)) return i;
    }
    return -1;
}

engine::Vector2 ShopScene::offer_position(int offer, bool benched) {
    // The centre of the offer's place, on the shelf or BENCH_DROP below it. Heroes' figures are
    // placed by this point.
    return {OFFER_ORIGIN.x + CELL * (static_cast<float>(offer) + 0.5f),
            OFFER_ORIGIN.y + CELL * 0.5f + (benched ? BENCH_DROP : 0.0f)};
}

ShopSlotView* ShopScene::_slot_at(engine::Vector2 at, bool picking) const {
    auto inside = [at](const ShopSlotView* view) {
        return view->is_visible_in_tree() && view->screen_rect().contains(at);
    };
    // `picking` tells a pick-up from a drop: for a pick-up a frozen offer is found at its bench,
    // for a drop at its place on the shelf. The squad is tested first, and null means that no
    // place lies under the point.
    for (ShopSlotView* view : _squad_views)
        if (inside(view)) return view;
    for (int i = 0; i < _shop->shop_tile_count(); ++i) {
        // A frozen offer is picked up from its bench, where it is drawn; its empty place still takes it back.
        const auto& slot = _shop->offer_slots()[static_cast<size_t>(i)];
        const bool benched = picking && slot.character && slot.is_frozen;
        // The bench is only used for the hit test. The offer's own view is returned in both cases,
        // so callers meet squad and offer places here and never a FREEZE one.
        if (inside(benched ? _freeze_views[static_cast<size_t>(i)] : _offer_views[static_cast<size_t>(i)]))
            return _offer_views[static_cast<size_t>(i)];
    }
    return nullptr;
}

engine::Vector2 ShopScene::_offer_spot(int offer) const {
    const auto& slot = _shop->offer_slots()[static_cast<size_t>(offer)];
    // Must agree with the bench test in _slot_at: the controller's accept aims at this point, and
    // the pick-up looks for the hero there.
    const bool benched = slot.character && slot.is_frozen;
    return (benched ? _freeze_views : _offer_views)[static_cast<size_t>(offer)]->screen_center();
}

Character* ShopScene::_hero_at(Shop::SlotRef ref) const {
    // A FREEZE place, an index out of range and an empty slot all give null. The pointer does not
    // own the hero, so it must not be kept across a call that can change the slots.
    if (ref.type == ShopCharacterSlot::GAME_CHARACTER && ref.index >= 0 && ref.index < Shop::SQUAD_SLOTS)
        return _shop->squad_slots()[static_cast<size_t>(ref.index)].character.get();
    if (ref.type == ShopCharacterSlot::SHOP_CHARACTER && ref.index >= 0 && ref.index < _shop->shop_tile_count())
        return _shop->offer_slots()[static_cast<size_t>(ref.index)].character.get();
    return nullptr;
}

// ---- Figures ----

ShopHeroView* ShopScene::figure_of(const Character* hero) const {
    auto found = _figure_by_hero.find(hero);
    return found == _figure_by_hero.end() ? nullptr : found->second;
}

CharacterVisuals::Services ShopScene::_figure_services() {
    CharacterVisuals::Services services;
    services.overlay = _effects;
    services.sounds = &_services.sound_manager();
    services.sound_effects = &_services.sound_effects();
    // Counts up with each call, so each figure and relic display gets a different seed.
    services.random_seed = ++_figures_made;
    // The shop empties a place once its hero's figure has gone.
    services.removal_holds_queue = true;
    // Without a kit the theme, the tooltip assets and the picture loaders stay unset, and figures
    // have to do without them.
    if (_kit) {
        ScreenKit* kit = _kit;
        services.theme = kit->theme();
        services.tooltips = &_services.tooltip_manager();
        services.tooltip_assets = &kit->tooltip_assets();
        services.texture = [kit](const std::string& path) { return kit->texture(path); };
        services.frames = [kit](const CharacterData& data, int experience) {
            return kit->hero_frames(data, CharacterData::get_level(experience));
        };
    }
    return services;
}

ShopHeroView* ShopScene::_make_figure(const std::shared_ptr<Character>& hero) {
    // The caller makes sure that the hero has no figure yet. The map entry is overwritten, so an
    // older figure would stay on the screen with nothing left to find or free it.
    auto* figure = _figures->emplace_child<ShopHeroView>(_tree, _speed(), _figure_services());
    figure->set_hero(hero);
    _figure_by_hero[hero.get()] = figure;
    return figure;
}

void ShopScene::_drop_figure(const Character* hero) {
    auto found = _figure_by_hero.find(hero);
    if (found == _figure_by_hero.end()) return;
    // The node is only queued for removal, while its entry goes at once, so the next lookup no
    // longer finds a figure that is about to vanish.
    found->second->queue_free();
    _figure_by_hero.erase(found);
}

PacedShopReplay::Cast ShopScene::_replay_cast() {
    PacedShopReplay::Cast cast;
    // Names the figures that take part in the replay. While it plays, _sync_figures neither
    // removes nor refreshes them, so the list has to be filled anew for each replay.
    _cast_figures.clear();
    const double speed = _speed();
    // Compares with both the squad's and the offers' slots. A hero among the active ones that
    // stands on neither has been summoned and not yet placed.
    auto on_a_place = [this](const Character* hero) {
        for (const auto& slot : _shop->squad_slots())
            if (slot.character.get() == hero) return true;
        for (const auto& slot : _shop->offer_slots())
            if (slot.character.get() == hero) return true;
        return false;
    };
    for (const auto& hero : _shop->active_chars()) {
        ShopHeroView* figure = figure_of(hero.get());
        if (!figure) {
            figure = _make_figure(hero);
            // A summon's figure waits hidden until the replay shows it arriving.
            if (!on_a_place(hero.get())) figure->set_visible(false);
        }
        // A sold hero is gone while its sale plays out.
        if (hero->is_marked_dead) figure->set_visible(false);
        // Set on each replay, since a figure may have been made before the player changed the
        // animation speed.
        figure->set_speed(speed);
        _cast_figures.insert(figure);
        cast.heroes.push_back(figure);
    }
    // The relic displays live for one replay. They are made anew from the row as it is now, since
    // relics may have come since, and the icon each one lights up is fixed when it is made.
    for (ShopRelicDisplay* relic : _relic_displays) relic->queue_free();
    _relic_displays.clear();
    const auto& views = _hud->relic_views();
    for (size_t i = 0; i < views.size(); ++i) {
        // The rect is taken when the cast is gathered, the content only when the tooltip opens.
        // Relic i of the row must therefore be relic i of the hud's list.
        auto open_tooltip = [this, rect = tooltip_source_of(*views[i]).rect, i]() -> std::unique_ptr<TooltipPanel> {
            auto content = _hud->relic_tooltip(i);
            if (!content) return nullptr;
            return _services.tooltip_manager().add_unstacked_tooltip(rect, std::move(content));
        };
        auto* relic = _effects->emplace_child<ShopRelicDisplay>(_tree, views[i], speed, _figure_services(),
                                                                std::move(open_tooltip));
        _relic_displays.push_back(relic);
        cast.relics.push_back(relic);
    }
    return cast;
}

void ShopScene::_connect_replay() {
    ActionPlayer& player = _replay->player();
    player.make_temporary_display = [this]() -> std::shared_ptr<CharacterDisplay> {
        // The figure stays a child of the screen; the player only borrows it.
        auto* figure = _figures->emplace_child<ShopHeroView>(_tree, _speed(), _figure_services());
        figure->set_visible(false);
        // Once flung off the screen it is gone.
        _connections += figure->action_finished.connect([figure](std::string_view name) {
            if (name == "play_failed_spawn") figure->queue_free();
        });
        // The deleter does nothing, because the node tree owns the figure. Letting go of the last
        // shared pointer must not delete it.
        return std::shared_ptr<CharacterDisplay>(figure, [](CharacterDisplay*) {});
    };
    _connections +=
        player.character_spawn_failed.connect([this](const std::shared_ptr<CharacterDisplay>& display, GridPos cell) {
            auto* figure = dynamic_cast<ShopHeroView*>(display.get());
            if (!figure) return;
            // It appears on the place it could not take, or over the squad's middle.
            const bool on_grid = cell.x >= 0 && cell.x <= 2 && cell.y >= 0 && cell.y <= 2;
            // A cell off the three by three grid, such as {3, 0}, is replaced by the middle cell
            // {1, 1}, so the slot index stays in range.
            const engine::Vector2 at = squad_position(Shop::squad_slot_index(on_grid ? cell : GridPos{1, 1}));
            figure->place_at(at);
        });
    // Once the set is empty, _sync_figures treats these figures like the others again: it
    // refreshes them and drops those whose heroes have left their places.
    _connections += _replay->finishing.connect([this] { _cast_figures.clear(); });
}

void ShopScene::_sync_figures() {
    // Collects the place and look of each hero in a slot first. The passes below then remove
    // figures without a place, make the missing ones, and update and move the rest. Calling it
    // again without a change in the slots starts no new walk for a figure that rests on its place.
    std::map<const Character*, engine::Vector2> wanted;
    std::map<const Character*, std::pair<bool, bool>> looks;  // offer, frozen
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        const auto& slot = _shop->squad_slots()[static_cast<size_t>(i)];
        if (slot.character) {
            wanted[slot.character.get()] = squad_position(i);
            looks[slot.character.get()] = {false, false};
        }
    }
    for (int i = 0; i < _shop->shop_tile_count(); ++i) {
        const auto& slot = _shop->offer_slots()[static_cast<size_t>(i)];
        if (slot.character) {
            wanted[slot.character.get()] = offer_position(i, slot.is_frozen);
            looks[slot.character.get()] = {true, slot.is_frozen};
        }
    }
    // While a replay plays on them, figures show what has been played and stay until it ends.
    const bool replaying = _replay->is_playing();
    auto in_replay = [&](ShopHeroView* figure) { return replaying && _cast_figures.contains(figure); };
    for (auto it = _figure_by_hero.begin(); it != _figure_by_hero.end();) {
        // A figure whose hero has left the slots still stays while it walks or plays its part. A
        // later call removes it, which is why ends of walks and replays call this again.
        if (!wanted.contains(it->first) && !it->second->is_walking() && !in_replay(it->second)) {
            it->second->queue_free();
            it = _figure_by_hero.erase(it);
        } else {
            ++it;
        }
    }
    auto all = [this](const auto& list) {
        for (const auto& slot : list)
            if (slot.character && !figure_of(slot.character.get())) _make_figure(slot.character);
    };
    // Comes before the loop below, which uses the figure of each wanted hero without testing for
    // null.
    all(_shop->squad_slots());
    all(_shop->offer_slots());
    for (const auto& [hero, place] : wanted) {
        ShopHeroView* figure = figure_of(hero);
        if (!in_replay(figure)) figure->refresh();
        figure->face_left(looks[hero].first);
        figure->set_frozen(looks[hero].second);
        // Set from _drag each time, so a figure made or refreshed during a drag still looks
        // lifted.
        figure->set_dragged(_drag && _hero_at(*_drag) == hero);
        const int coins = _services.game_manager().run().counters().coins.get();
        // Offers get their cost and whether the coins cover it. Heroes of the squad get -1 in
        // place of a cost.
        figure->set_price(looks[hero].first ? hero->get_cost() : -1, coins >= hero->get_cost());
        // The figure's cell is its place, with its numbers at the bottom as on the battle board.
        const engine::Vector2 target = place;
        // A hidden or new figure is put in place; one that stands elsewhere walks there, unless it is
        // busy with an animation of its own (a lunge comes back by itself).
        if (!figure->is_placed() || !figure->visible()) {
            figure->place_at(target);
        } else if (!figure->is_walking() &&
                   (figure->rest() != target || (figure->idle() && figure->position() != target))) {
            // At speed 1 the glide takes 0.12 seconds, at speed 2 it takes 0.06.
            figure->glide_to(target, 0.12 / _speed());
        }
    }
    _refresh_freeze_buttons();
    _close_stale_hero_tooltips();
}

void ShopScene::_refresh_freeze_buttons() {
    for (int i = 0; i < Shop::MAX_OFFERS; ++i) {
        // The count is tested first, so the slot is read only for places that are open. An empty
        // place hides its button, but its view stays visible so that it can still take a drop.
        const bool shown = i < _shop->shop_tile_count() && _shop->offer_slots()[static_cast<size_t>(i)].character;
        ShopButton& button = *_freeze_buttons[static_cast<size_t>(i)];
        button.set_visible(shown);
        button.set_interactable(shown && _shop->why_not_freeze(i) == Shop::Refusal::NONE);
        _offer_views[static_cast<size_t>(i)]->set_visible(i < _shop->shop_tile_count());
    }
}

bool ShopScene::is_settled() const {
    // _walks covers walks that a task waits for, and the loop covers figures that move on their
    // own. A replaced offer that walks off has left the map already, so its exit does not hold
    // this back.
    if (_walks > 0 || _modal || _shop->is_resolving()) return false;
    for (const auto& [hero, figure] : _figure_by_hero)
        if (figure->is_walking()) return false;
    return true;
}

// ---- Pointer ----

bool ShopScene::_on_press(engine::Vector2 at, bool injected) {
    // Returns true only when the press is used up here. Picking up answers false, so the control
    // under the pointer sees the press too.
    _pointer = at;
    if (_modal || _relic_view) return false;
    LevelUpRewardsUI& rewards = _shop->level_up_rewards();
    // Tested before the drag, so that a press on a hero chooses the reward's target instead of
    // lifting the hero. Presses elsewhere are passed on to the controls.
    if (rewards.choosing_character()) {
        // The waiting reward takes the pressed squad hero as its target.
        ShopSlotView* view = _slot_at(at);
        if (view && view->ref().type == ShopCharacterSlot::GAME_CHARACTER) {
            rewards.character_chosen(view->ref().index);
            _sync_figures();
            return true;
        }
        return false;
    }
    // With something in hand a press does nothing. The release that follows is what puts it down.
    if (_drag || _item_drag >= 0) return false;
    _pressed.reset();
    _item_pressed.reset();
    _drag_attempted = false;
    if (const int place = _item_at(at); place >= 0) {
        if (!_services.game_manager().run().is_interaction_enabled()) return false;
        _item_pressed = place;
        if (injected) {
            // Marks this press as dealt with, so that _on_motion does not ask for the same drag
            // again.
            _drag_attempted = true;
            _start_item_drag(place);
            // Set only when the drag has really begun, since the rules may refuse the item. With
            // nothing held there is no pick whose release must be skipped.
            _pick_release_pending = _item_drag >= 0;
        }
        return false;
    }
    ShopSlotView* view = _slot_at(at, true);
    if (!view || !_hero_at(view->ref())) return false;
    // A mouse press only remembers the place. The drag starts with the first motion in _on_motion,
    // so a plain click lifts nothing.
    _pressed = view->ref();
    if (injected) {
        // The controller's accept picks the hero up at once; its release is part of the pick.
        _drag_attempted = true;
        if (_rules->try_start_drag(*_pressed)) {
            _start_drag(*_pressed);
            _pick_release_pending = true;
        }
    }
    return false;
}

bool ShopScene::_on_release(engine::Vector2 at, bool injected) {
    (void)injected;
    _pointer = at;
    _pressed.reset();
    _item_pressed.reset();
    // The release that belongs to a pick-up is swallowed once. Otherwise the hero would be put
    // down on the place it was just taken from.
    if (_pick_release_pending) {
        _pick_release_pending = false;
        return false;
    }
    if (_modal) return false;
    if (_item_drag >= 0) return _release_item(at);
    if (!_drag) return false;
    const Shop::SlotRef source = *_drag;
    auto inside = [at](const engine::Control& control) {
        return control.is_visible_in_tree() && control.screen_rect().contains(at);
    };
    if (inside(*_sell)) {
        // A refused sale still counts as used, but the hero stays in hand for another try.
        if (_rules->sells_on_release(source) && _shop->sell_character(source.index)) {
            play_sound("SELL");
            _clear_drag();
        }
        return true;
    }
    if (source.type == ShopCharacterSlot::SHOP_CHARACTER) {
        for (int i = 0; i < _shop->shop_tile_count(); ++i) {
            const bool over =
                inside(*_freeze_buttons[static_cast<size_t>(i)]) || inside(*_freeze_views[static_cast<size_t>(i)]);
            // Only the bench of the offer itself takes it. Over another offer's bench the loop
            // finds nothing, and the release goes on to the places below.
            if (!over || i != source.index) continue;
            // A drop on its own bench freezes an offer that is not frozen yet.
            if (!_shop->offer_slots()[static_cast<size_t>(i)].is_frozen) _shop->freeze(i);
            _clear_drag();
            return true;
        }
    }
    ShopSlotView* view = _slot_at(at);
    // A release over no place leaves the drag going, so the hero can be carried without holding
    // the button, and a later release puts it down.
    if (!view) return false;
    if (!_shop->is_item_allowed(source, view->ref())) return false;
    const Shop::DropResult result = _shop->drop_data(source, view->ref());
    // NOT_ALLOWED keeps the hero in hand. Each other result ends the drag, and the figures are
    // synced in both cases, as the rules may have moved heroes.
    if (result != Shop::DropResult::NOT_ALLOWED) _clear_drag();
    _sync_figures();
    return true;
}

void ShopScene::_on_pointer_left() {
    // Nothing stays held by a pointer that is gone: what was dragged goes back where it was.
    _pressed.reset();
    _item_pressed.reset();
    _pick_release_pending = false;
    if (_drag) _clear_drag();
    if (_item_drag >= 0) _clear_item_drag();
}

void ShopScene::_accept_at(engine::Vector2 at) {
    // The controller's accept on a place: a click where it stands, that picks up or puts down.
    _pointer = at;
    // Read before the press, which may itself pick something up. Asking afterwards would put it
    // down again within the same accept.
    const bool holding = _drag || _item_drag >= 0;
    const bool used = _on_press(at, true);
    // An accept has no release event of its own, so the flag is cleared here. Left set, it would
    // swallow the release that puts the hero down.
    _pick_release_pending = false;
    if (!used && holding) _on_release(at, true);
}

void ShopScene::_on_key_sell() {
    if (!_sell_key || _modal || _relic_view || _shop->level_up_rewards().is_open()) return;
    // Looks without `picking`, and only a hero on a squad place passes the next test, so the key
    // cannot sell an offer.
    ShopSlotView* view = _slot_at(_pointer);
    if (!view || view->ref().type != ShopCharacterSlot::GAME_CHARACTER || !_hero_at(view->ref())) return;
    // True when the hero under the pointer is the one in hand. Selling a different hero leaves the
    // present drag going.
    const bool held = _drag && _drag->type == view->ref().type && _drag->index == view->ref().index;
    if (!_rules->sells_on_release(view->ref())) return;
    if (_shop->sell_character(view->ref().index)) {
        play_sound("SELL");
        if (held) _clear_drag();
        _sync_figures();
    }
}

void ShopScene::_on_motion(engine::Vector2 at) {
    _pointer = at;
    if (_rewards_view) _rewards_view->set_pointer(at);
    if (_modal) return;
    // The first motion after a press starts the drag. The flag limits this to one attempt for each
    // press, so a refusal is not repeated with every pixel the pointer moves.
    if (_item_pressed && !_drag_attempted && _item_drag < 0) {
        _drag_attempted = true;
        _start_item_drag(*_item_pressed);
    }
    // The tile hangs centred below the pointer: 75 to the left and 25 down. With the pointer at
    // (500, 400) its corner is at (425, 425).
    if (_item_preview)
        _item_preview->set_position(at - engine::Vector2{ShopItemView::SIZE.x / 2, -ShopItemView::SIZE.x / 6});
    if (_item_drag >= 0) _refresh_highlights();
    if (_pressed && !_drag_attempted && !_drag) {
        _drag_attempted = true;
        if (_rules->try_start_drag(*_pressed)) _start_drag(*_pressed);
    }
    _place_preview();
    if (_drag) _refresh_highlights();
}

void ShopScene::_start_drag(Shop::SlotRef source) {
    Character* hero = _hero_at(source);
    if (!hero) return;
    _drag = source;
    // _hero_at gives a plain pointer, but the preview shares ownership of its hero, so the slot
    // that holds the shared one is looked up.
    std::shared_ptr<Character> shared;
    for (const auto& slot : _shop->squad_slots())
        if (slot.character.get() == hero) shared = slot.character;
    for (const auto& slot : _shop->offer_slots())
        if (slot.character.get() == hero) shared = slot.character;
    _preview = _drag_layer->emplace_child<ShopHeroView>(_tree, _speed(), _figure_services());
    _preview->set_hero(shared);
    _preview->set_preview_mode(true);
    _preview->face_left(source.type == ShopCharacterSlot::SHOP_CHARACTER);
    // The figure hangs just below the pointer: half its used height at the figure's scale.
    const engine::Image frame = _preview->sprite().current_frame_image();
    const engine::RectI used = frame.get_used_rect();
    // An empty frame has no height to measure, so a fixed drop of 60 is used for it.
    _preview_drop = used.empty() ? 60.0f : ShopHeroView::FIGURE_SCALE * static_cast<float>(used.h) / 2;
    _place_preview();
    if (ShopHeroView* figure = figure_of(hero)) figure->set_dragged(true);
    for (ShopButton* button : {_reroll, _buy_slot, _end_turn, _sell}) button->set_character_dragged(true);
    for (ShopButton* button : _freeze_buttons) button->set_character_dragged(true);
    // Only a hero of the squad can be sold, so Sell stays off while an offer is held.
    _sell->set_interactable(source.type == ShopCharacterSlot::GAME_CHARACTER);
    play_sound("GRAB");
    // Told after _preview is set, because the manager's own check for a running drag looks at the
    // previews.
    _services.tooltip_manager().drag_started();
    _refresh_highlights();
}

void ShopScene::_clear_drag() {
    // May be called with nothing held, as show_level_up_rewards does; the steps then find nothing
    // to undo.
    if (_drag)
        if (Character* hero = _hero_at(*_drag))
            if (ShopHeroView* figure = figure_of(hero)) figure->set_dragged(false);
    _drag.reset();
    _pressed.reset();
    _pick_release_pending = false;
    if (_preview) {
        _preview->queue_free();
        // Nulled at once, though the node goes later: the tooltip manager and process read this
        // pointer to learn whether something is held.
        _preview = nullptr;
    }
    for (ShopButton* button : {_reroll, _buy_slot, _end_turn, _sell}) button->set_character_dragged(false);
    for (ShopButton* button : _freeze_buttons) button->set_character_dragged(false);
    _sell->set_interactable(false);
    // After a drop the source slot may be empty or hold another hero, so the lookup above can miss
    // the one that was lifted. Resetting them all covers it.
    for (auto& [hero, figure] : _figure_by_hero) figure->set_dragged(false);
    _refresh_highlights();
    // Comes after _drag is reset. Before that, the sync would mark the hero as dragged again.
    _sync_figures();
}

void ShopScene::_refresh_highlights() {
    const ShopSlotView* over = _slot_at(_pointer);
    // Only squad places light up, so over an offer or nothing the hovered index is -1, which
    // matches no slot.
    const int hovered = over && over->ref().type == ShopCharacterSlot::GAME_CHARACTER ? over->ref().index : -1;
    // Worked out for a held hero first. While an item is held, the item rules overwrite each
    // entry, so the two kinds of drag share the colouring below.
    auto highlights = _rules->drag_highlights(_drag, hovered);
    if (_item_drag >= 0) {
        for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
            using H = ShopScreenRules::Highlight;
            H& h = highlights[static_cast<size_t>(i)];
            switch (_shop->items().highlight(i)) {
                case ShopItems::Highlight::NONE: h = H::HIDDEN; break;
                case ShopItems::Highlight::VALID: h = H::VALID; break;
                case ShopItems::Highlight::USEFUL: h = H::LEVEL; break;
                case ShopItems::Highlight::INVALID: h = H::ERROR; break;
            }
            // Hovering shows over the other marks, but a place that the item rules leave dark
            // stays dark.
            if (i == hovered && h != H::HIDDEN) h = H::HOVER;
        }
    }
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        ShopSlotView& view = *_squad_views[static_cast<size_t>(i)];
        switch (highlights[static_cast<size_t>(i)]) {
            case ShopScreenRules::Highlight::HIDDEN: view.set_selection_visible(false); break;
            case ShopScreenRules::Highlight::HOVER:
                view.set_selection(true, ShopSlotView::DEFAULT_SELECTION_COLOR);
                break;
            case ShopScreenRules::Highlight::VALID:
                view.set_selection(true, ShopSlotView::VALID_SELECTION_COLOR);
                break;
            case ShopScreenRules::Highlight::LEVEL:
                view.set_selection(true, ShopSlotView::LEVEL_SELECTION_COLOR);
                break;
            case ShopScreenRules::Highlight::ERROR:
                view.set_selection(true, ShopSlotView::ERROR_SELECTION_COLOR);
                break;
            case ShopScreenRules::Highlight::EFFECT:
                view.set_selection(true, ShopSlotView::EFFECT_AFFECTION_COLOR);
                break;
        }
    }
}

// ---- ShopPresenter ----

engine::Task<> ShopScene::walk_in_offer(int offer, std::shared_ptr<Character> old_hero,
                                        std::shared_ptr<Character> new_hero) {
    const engine::Vector2 place = offer_position(offer, false);
    const double step = ShopHeroView::WALK_SECONDS_PER_CELL / _speed();
    if (old_hero) {
        if (ShopHeroView* leaving = figure_of(old_hero.get())) {
            // Taken out of the map before it walks, so _sync_figures no longer knows it and cannot
            // call it back. It frees itself at the end of its path, and nothing waits for that.
            _figure_by_hero.erase(old_hero.get());
            const engine::Vector2 at = leaving->position();
            leaving->face_left(false);
            leaving->walk({{at.x, at.y - 60}, {SCREEN_W + 200, at.y - 60}, {SCREEN_W + 200, at.y}}, step,
                          [leaving] { leaving->queue_free(); });
        }
    }
    if (!new_hero) co_return;
    // The newcomer may already have a figure from an earlier sync. That one goes, so that the hero
    // is not on the screen twice.
    _drop_figure(new_hero.get());
    ShopHeroView* figure = _make_figure(new_hero);
    figure->face_left(true);
    // Starts beyond the right edge, one cell further for each offer. The places are also one cell
    // apart, so the newcomers all have the same way to go and arrive in step.
    figure->set_position({SCREEN_W + 200 + CELL * static_cast<float>(offer), place.y});
    ++_walks;
    Finish arrived;
    figure->walk({{place.x + 40, place.y}, place}, step, [this, done = arrived.callback()] {
        // Lowered before done(), which may resume the waiting task at once: that task then sees
        // the walk as ended.
        --_walks;
        done();
        _sync_figures();
        refresh_buttons();
    });
    co_await arrived.wait();
}

engine::Task<> ShopScene::move_to_bench(int offer, bool frozen) {
    const auto& slot = _shop->offer_slots()[static_cast<size_t>(offer)];
    ShopHeroView* figure = slot.character ? figure_of(slot.character.get()) : nullptr;
    // An empty place or a hero without a figure has nothing to glide, and the task ends at once
    // instead of waiting for a callback that would not come.
    if (!figure) co_return;
    figure->set_frozen(frozen);
    Finish glided;
    // The glide lasts BENCH_SECONDS at each animation speed, unlike the walks.
    figure->glide_to(offer_position(offer, frozen), BENCH_SECONDS, glided.callback());
    co_await glided.wait();
}

engine::Task<> ShopScene::walk_out_squad() {
    std::vector<ShopHeroView*> walkers;
    for (const auto& slot : _shop->squad_slots())
        if (slot.character)
            if (ShopHeroView* figure = figure_of(slot.character.get())) walkers.push_back(figure);
    // Without a walker nobody would call back, and the wait below would never end.
    if (walkers.empty()) co_return;
    Finish gone;
    // One count shared by the callbacks: with three walkers it goes 2, 1, 0, and only the last one
    // ends the task. The whole group counts as one in _walks.
    auto left = std::make_shared<int>(static_cast<int>(walkers.size()));
    ++_walks;
    const double step = ShopHeroView::WALK_SECONDS_PER_CELL / _speed();
    for (ShopHeroView* figure : walkers) {
        const engine::Vector2 at = figure->position();
        const float below = SQUAD_ORIGIN.y + 3 * CELL + 40;
        figure->face_left(false);
        figure->walk({{at.x, below}, {SCREEN_W + 200, below}}, step, [this, left, done = gone.callback()] {
            if (--*left > 0) return;
            --_walks;
            done();
        });
    }
    co_await gone.wait();
}

engine::Task<> ShopScene::walk_back_squad() {
    std::vector<std::pair<ShopHeroView*, engine::Vector2>> walkers;
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        const auto& slot = _shop->squad_slots()[static_cast<size_t>(i)];
        if (!slot.character) continue;
        ShopHeroView* figure = figure_of(slot.character.get());
        // A hero may come back without a figure, for instance when its slot changed while the
        // squad was away, so a missing one is made here.
        if (!figure) figure = _make_figure(slot.character);
        walkers.emplace_back(figure, squad_position(i));
    }
    if (walkers.empty()) co_return;
    Finish home_again;
    auto left = std::make_shared<int>(static_cast<int>(walkers.size()));
    ++_walks;
    const double step = ShopHeroView::WALK_SECONDS_PER_CELL / _speed();
    const float below = SQUAD_ORIGIN.y + 3 * CELL + 40;
    for (auto& [figure, home] : walkers) {
        // All start at the same point left of the screen, walk along the line below the grid to
        // their own column and then go up to their place.
        figure->set_position({-200, below});
        figure->face_left(false);
        figure->walk({{home.x, below}, home}, step, [this, left, done = home_again.callback()] {
            if (--*left > 0) return;
            --_walks;
            done();
            // Runs once the last one is home, and puts right what changed in the slots during the
            // walk.
            _sync_figures();
        });
    }
    co_await home_again.wait();
}

std::string ShopScene::_tr(std::string_view text) const {
    return _services.settings().translate(text);
}

std::string ShopScene::_price_text(int coins) const {
    // The plural form is chosen by a number that is not negative, while the text shows the price
    // itself: 1 gives "1 coin", 3 gives "3 coins".
    const auto n = static_cast<uint64_t>(std::max(coins, 0));
    return fill_text(_services.settings().translate_plural("{n} coin", "{n} coins", n), "{n}", std::to_string(coins));
}

ScreenContext ShopScene::_popup_context() {
    ScreenContext popups = _context;
    // Points at the scene's own feedback object, so a pop-up that got this context must not
    // outlive the scene. The destructor removes an open one for that reason too.
    popups.buttons = &*_button_feedback;
    return popups;
}

void ShopScene::_open_popup(std::unique_ptr<PopupView> popup) {
    PopupView* view = open_overlay(*this, std::move(popup));
    // While this is set, presses, releases and the sell key do nothing in the shop, and is_settled
    // answers false.
    _modal = view;
    _connections += view->popup_closed.connect([this, view] {
        // Compared first, because another pop-up may have taken the place by the time this one
        // reports that it is closed.
        if (_modal == view) _modal = nullptr;
        if (_coins_left == view) _coins_left = nullptr;
        _focus(_offer_views.front());
    });
}

engine::Task<> ShopScene::show_life_back() {
    Finish closed;
    _open_popup(std::make_unique<LifeBackView>(
        _popup_context(), [&tree = _tree](bool paused) { tree.set_paused(paused); }, closed.callback()));
    co_await closed.wait();
}

engine::Task<bool> ShopScene::confirm_unspent_resources(bool coins_lost, bool rerolls_lost) {
    // The pop-up reads what would be lost itself, from the same counters and relics.
    (void)coins_lost;
    (void)rerolls_lost;
    // Shared by both answers' callbacks and this task, so it lives as long as one of them may
    // still use it.
    auto answer = std::make_shared<engine::Signal<bool>>();
    auto popup = std::make_unique<CoinsLeftConfirmationView>(_popup_context(), [answer] { answer->emit(true); });
    // Detached, so that the connection lasts as long as the signal and not just as long as the
    // object that connect returns.
    popup->rules().back_pressed.connect([answer] { answer->emit(false); }).detach();
    // Kept apart from _modal, so that close_unspent_resources_confirmation can end this pop-up and
    // leave others alone. Taken before the pointer's owner is moved away.
    _coins_left = popup.get();
    _open_popup(std::move(popup));
    const bool go_on = co_await *answer;
    co_return go_on;
}

engine::Vector2 ShopScene::_popup_origin(const Popup& popup) const {
    switch (popup.place) {
        case Place::POINTER: return _pointer;
        case Place::REROLL: return REROLL_POSITION + SQUARE / 2;
        case Place::BUY_SLOT: return BUY_SLOT_POSITION + SQUARE / 2;
        case Place::SELL: return SELL_POSITION + SELL_SIZE / 2;
        case Place::SQUAD_SLOT:
            // A slot out of range falls back to the pointer, as there is no place to show the text
            // at.
            return popup.slot >= 0 && popup.slot < Shop::SQUAD_SLOTS ? squad_position(popup.slot) : _pointer;
    }
    return _pointer;
}

void ShopScene::show_popup(const Popup& popup) {
    _popup_texts.push_back(popup.text);
    auto* row = _popups->emplace_child<engine::BoxContainer>(false);
    row->set_mouse_filter(MouseFilter::IGNORE);
    row->set_separation(6);
    if (_kit) {
        const std::string icon = popup_icon(popup.icon);
        if (!icon.empty()) {
            auto* picture = row->emplace_child<engine::TextureRect>(_kit->texture(icon));
            picture->set_stretch(engine::TextureRect::Stretch::SCALE);
            picture->set_custom_minimum_size({36, 36});
            picture->set_v_size_flags(SIZE_SHRINK_CENTER);
        }
    }
    auto* label = row->emplace_child<engine::Label>(popup.text);
    label->set_font_size(32);
    label->set_display(true);
    label->set_font_color(popup_color(popup.color));
    label->set_outline(4, engine::Color::black());
    // Sized before it is placed, since the row is centred on its origin by half of its size.
    row->set_size(row->minimum_size());
    const engine::Vector2 origin = _popup_origin(popup) - engine::Vector2{row->size().x / 2, row->size().y / 2};
    row->set_position(origin);
    const double scale = popup.scaled ? _speed() : 1.0;
    // A scaled pop-up at speed 2 waits 0.5 seconds, rises for 0.5 and fades for 0.15. Without
    // scaling the three take 1, 1 and 0.3 seconds.
    const double delay = popup.delayed ? 1.0 / scale : 0.0;
    row->set_modulate(engine::Color::white().with_alpha(delay > 0 ? 0.0f : 1.0f));
    auto tween = row->create_tween();
    if (delay > 0) {
        tween->interval(delay);
        tween->callback([row] { row->set_modulate(engine::Color::white()); });
    }
    // The tween's steps follow one another: the wait, the rise, the fade and then the removal. The
    // tween belongs to the row, whose pointer its functions hold.
    tween->property<engine::Vector2>(
        [row] { return row->position(); }, [row](const engine::Vector2& p) { row->set_position(p); },
        origin - engine::Vector2{0, static_cast<float>(popup.rise)}, POPUP_SECONDS / scale);
    tween->property<engine::Color>([row] { return row->modulate(); },
                                   [row](const engine::Color& c) { row->set_modulate(c); },
                                   engine::Color::white().with_alpha(0.0f), 0.3 / scale);
    tween->callback([row] { row->queue_free(); });
}

void ShopScene::play_lose_animation(Counter counter) {
    // Only coins and slots are told apart here: a counter other than COINS plays on the slots.
    _hud->rules().play_lose_animation(counter == Counter::COINS ? Hud::Counter::COINS : Hud::Counter::SLOTS);
}

void ShopScene::fade_out_music() {
    _services.sound_manager().fade_out_music();
}

namespace {

// A panel that shows and lets the pointer through, with a row or a column in it.
std::pair<engine::PanelContainer*, engine::BoxContainer*> info_panel(engine::Node& layer, std::string name,
                                                                     bool vertical, float separation) {
    auto* panel = layer.emplace_child<engine::PanelContainer>();
    panel->set_name(std::move(name));
    panel->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    auto* box = panel->emplace_child<engine::BoxContainer>(vertical);
    box->set_separation(separation);
    box->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    return {panel, box};
}

}  // namespace

void ShopScene::show_countdown(const std::string& text, bool urgent) {
    // The panel is built at the first call and kept. Later calls change only its text, colour and
    // position.
    if (!_countdown) {
        // The round's clock in a small panel at the top of the screen, with the hourglass.
        auto [panel, row] = info_panel(*_popups, "countdown_panel", false, 10);
        if (_kit) {
            auto* glass = row->emplace_child<engine::TextureRect>(_kit->texture("sprites/icons/counters/rounds.png"));
            glass->set_stretch(engine::TextureRect::Stretch::KEEP_ASPECT_CENTERED);
            glass->set_expand(true);
            glass->set_custom_minimum_size({40, 40});
            glass->set_v_size_flags(SIZE_SHRINK_CENTER);
        }
        _countdown = row->emplace_child<engine::Label>(text, "countdown");
        _countdown->set_font_size(44);
        _countdown->set_display(true);
        _countdown->set_outline(4, engine::Color::black());
        _countdown_panel = panel;
    }
    _countdown->set_text(text);
    _countdown->set_font_color(urgent ? engine::Color::from_rgba8(255, 69, 0) : engine::Color::white());
    // Sized and centred again for each text, as its width changes with the digits: a panel 220
    // wide starts at (1920 - 220) / 2 = 850.
    _countdown_panel->set_size(_countdown_panel->minimum_size());
    _countdown_panel->set_position({(SCREEN_W - _countdown_panel->size().x) / 2, 12});
}

void ShopScene::start_countdown_ticking() {
    _ticking = _services.sound_manager().play_ui_sound(SoundEffects::sound("sounds/shop/clock_tick.wav"));
}

void ShopScene::fade_countdown_ticking(double seconds) {
    // No ticking has been started, or it is fading already. Resetting the voice below is what
    // makes a second call harmless to whatever sound plays later.
    if (_ticking == SoundManager::NO_VOICE) return;
    _services.sound_manager().fade_out_ui_sound(_ticking, seconds);
    _ticking = SoundManager::NO_VOICE;
}

void ShopScene::show_lobby_players(const std::vector<ShopLobby::Member>& players) {
    // The list is rebuilt as a whole on each call, so a change in one player needs no search for
    // that player's entry.
    if (_lobby_list) _lobby_list->queue_free();
    auto [panel, box] = info_panel(*_popups, "lobby_players", true, 2);
    auto* title = box->emplace_child<engine::Label>(_services.settings().translate("Players"));
    title->set_font_size(20);
    title->set_display(true);
    title->set_font_color(engine::Color(1.0f, 0.8f, 0.3f));
    GameStatePlayerEntry::Pictures pictures;
    if (_kit) {
        pictures.life = _kit->texture("sprites/icons/counters/lives.png");
        pictures.disconnected = _kit->texture("sprites/icons/interface/disconnected.png");
    }
    const GameManager& game = _services.game_manager();
    for (const auto& player : players) {
        // A copy for each player, since the frame differs between them while the life and
        // connection pictures are shared.
        GameStatePlayerEntry::Pictures own = pictures;
        if (_kit && player.frame != FrameData::NONE) {
            for (const auto& frame : game.content().group_frames())
                if (frame->type == player.frame) {
                    own.frame = _kit->texture(frame->icon);
                    break;
                }
        }
        GameStatePlayerEntry::LobbyPlayer shown;
        shown.player_name = player.player_name;
        shown.lives = player.lives;
        shown.is_connected_to_lobby = player.is_connected_to_lobby;
        auto* entry = box->add_child(std::make_unique<GameStatePlayerEntry>(
            shown, GameStatePlayerEntry::LivesDisplayType::LABEL, false, own,
            [this](std::string_view text) { return _services.settings().translate(text); }));
        if (!_kit) continue;
        // The picture may arrive after this call has returned, even after a newer list has
        // replaced the entry. The entry's lifetime goes along for that case.
        _services.avatar_images().load(
            player.avatar_type, player.external_provider, player.external_id,
            [entry, kit = _kit](const engine::Image& image) {
                // An image that cannot be made into a texture leaves the portrait as it was.
                if (auto texture = engine::Texture::from_image(kit->renderer(), image))
                    entry->set_portrait(std::make_shared<const engine::Texture>(std::move(*texture)));
            },
            entry->lifetime());
    }
    panel->set_size(panel->minimum_size());
    panel->set_position({SCREEN_W - panel->size().x - 16, LOBBY_LIST_TOP});
    _lobby_list = panel;
}

engine::Task<> ShopScene::show_lobby_game_end() {
    // Only one pop-up is tracked in _modal, so an open question about unspent resources goes
    // before the end of the game is shown.
    close_unspent_resources_confirmation();
    Finish pressed;
    _open_popup(std::make_unique<LobbyGameEndView>(_popup_context(), pressed.callback()));
    co_await pressed.wait();
}

void ShopScene::close_unspent_resources_confirmation() {
    if (!_coins_left) return;
    // At once: its rules give the interaction back as they go.
    engine::Node* popup = _coins_left;
    // Both members are cleared before the node is removed, so code that runs while the pop-up goes
    // cannot reach it through them.
    if (_modal == _coins_left) _modal = nullptr;
    _coins_left = nullptr;
    popup->parent()->remove_child(popup);
}

void ShopScene::show_developer_panel(const DeveloperPanel& panel) {
    // Built when first shown, then reused: later calls only pass the new state to show.
    if (!_developer_panel) {
        DeveloperPanelView::Actions actions;
        actions.upload_toggled = [this](bool on) { _shop->set_upload_ticked(on); };
        actions.load_squad = [this](const std::string& text) {
            if (!_shop->debug_load_squad(text)) play_sound("INPUT_ERROR");
        };
        using Cheat = DeveloperPanelView::Cheat;
        actions.cheats[Cheat::ADD_COINS] = [this] { _shop->debug_add_coins(); };
        actions.cheats[Cheat::LEVEL_UP_REWARD] = [this] { _shop->debug_level_up_reward(); };
        actions.cheats[Cheat::ADD_LIFE] = [this] { _shop->debug_add_life(); };
        actions.cheats[Cheat::ADD_WIN] = [this] { _shop->debug_add_win(); };
        actions.cheats[Cheat::KILL] = [this] { _shop->debug_kill(); };
        actions.cheats[Cheat::RELICS] = [this] { _shop->debug_relics(); };
        actions.translate = [this](std::string_view text) { return _services.settings().translate(text); };
        _developer_panel = add_child(std::make_unique<DeveloperPanelView>(std::move(actions)));
        // Below the drag preview, the pop-ups and the dialogs.
        move_child(_developer_panel, static_cast<size_t>(_drag_layer->index_in_parent()));
    }
    _developer_panel->show(panel);
    // Placed after show, which may change the panel's height. It stands 16 from the lower left
    // corner: a height of 300 gives y = 1080 - 300 - 16 = 764.
    _developer_panel->set_position({16, SCREEN_H - _developer_panel->size().y - 16});
}

void ShopScene::play_music(const std::string& track) {
    // Only "survival" has a track of its own here; another name plays the normal shop music.
    const std::string file = track == "survival" ? "music/survival.wav" : "music/shop.wav";
    _services.sound_manager().play_music(SoundEffects::sound(file));
}

void ShopScene::play_sound(const std::string& name) {
    if (const auto sound = sound_named(name))
        _services.sound_manager().play_ui_sound(_services.sound_effects().get(*sound));
}

void ShopScene::refresh_slot(bool is_offer, int index) {
    (void)is_offer;
    (void)index;
    // One slot's change is handled by a full pass, because the hero may have come from another
    // place whose figure has to move or go as well.
    _sync_figures();
}

void ShopScene::set_levelup_particles(int offer, bool on) {
    if (offer < 0 || offer >= _shop->shop_tile_count()) return;
    const auto& slot = _shop->offer_slots()[static_cast<size_t>(offer)];
    if (!slot.character) return;
    ShopHeroView* figure = figure_of(slot.character.get());
    // The rules may ask for the glow before a sync has given the hero its figure, so a missing one
    // is made here.
    if (!figure) figure = _make_figure(slot.character);
    figure->set_glow(on);
}

void ShopScene::set_experience(const std::shared_ptr<Character>& hero, bool may_open_rewards) {
    // The rules open the reward choice once the resolutions are over and play the merge's
    // sound; the figure only flashes.
    (void)may_open_rewards;
    if (ShopHeroView* figure = hero ? figure_of(hero.get()) : nullptr)
        figure->set_experience(hero->get_experience(), false);
}

void ShopScene::end_drag() {
    _clear_drag();
}

void ShopScene::refresh_buttons() {
    // Guards against a call that comes before the rules are set or while they are being released.
    if (!_shop) return;
    const RunCounters& c = _services.game_manager().run().counters();
    _reroll->set_interactable(_shop->why_not_roll() == Shop::Refusal::NONE);
    // A free reroll is used before coins, so the price shows 0 as long as one is left.
    const int roll_price = c.free_rerolls.get() > 0 ? 0 : Shop::ROLL_COST;
    _reroll->set_price(roll_price, _price_text(roll_price));
    _reroll->set_caption(_free_rerolls > 0 ? fill_text(_tr("Free x{n}"), "{n}", std::to_string(_free_rerolls))
                                           : _tr("Reroll"));
    // Marked as too expensive only when there is neither a free reroll nor enough coins.
    _reroll->set_shortfall(c.free_rerolls.get() <= 0 && c.coins.get() < Shop::ROLL_COST);
    _buy_slot->set_interactable(_shop->why_not_buy_slot() == Shop::Refusal::NONE);
    // The button goes away once the squad has its full number of slots, as there is nothing left
    // to buy.
    _buy_slot->set_visible(c.slots_total.get() < GameManager::MAX_CHARACTERS_PER_GRID);
    _buy_slot->set_price(Shop::SLOT_COST, _price_text(Shop::SLOT_COST));
    _buy_slot->set_shortfall(c.coins.get() < Shop::SLOT_COST);
    _end_turn->set_interactable(_shop->why_not_end_turn() == Shop::Refusal::NONE);
    _refresh_freeze_buttons();
}

// ---- Items ----

void ShopScene::_start_item_drag(int place) {
    ShopItemView* view = _item_views[static_cast<size_t>(place)];
    // The rules are asked last and may refuse. Up to here nothing on the screen has changed, so
    // there is nothing to undo.
    if (!view || !_shop->items().shop_item_pressed(place)) return;
    _item_drag = place;
    // A second view of the same shared item. The tile on the shelf stays where it is and is only
    // drawn as lifted.
    _item_preview = _drag_layer->add_child(
        std::make_unique<ShopItemView>(_kit, view->item(), [this](int coins) { return _price_text(coins); }));
    _item_preview->set_preview_mode(true);
    _item_preview->set_position(_pointer - engine::Vector2{ShopItemView::SIZE.x / 2, -ShopItemView::SIZE.x / 6});
    view->set_dragged(true);
    for (ShopButton* button : {_reroll, _buy_slot, _end_turn, _sell}) button->set_character_dragged(true);
    // Marks the items' benches, where a hero's drag marks the offers' benches: each kind can be
    // dropped only on its own.
    for (ShopButton* button : _item_freeze_buttons) button->set_character_dragged(true);
    _click();
    _services.tooltip_manager().drag_started();
    _refresh_highlights();
}

void ShopScene::_clear_item_drag() {
    if (_item_drag >= 0)
        if (ShopItemView* view = _item_views[static_cast<size_t>(_item_drag)]) view->set_dragged(false);
    // -1 stands for no item in hand, and the checks for a held item compare with 0 for that
    // reason.
    _item_drag = -1;
    _item_pressed.reset();
    if (_item_preview) {
        _item_preview->queue_free();
        _item_preview = nullptr;
    }
    for (ShopButton* button : {_reroll, _buy_slot, _end_turn, _sell}) button->set_character_dragged(false);
    for (ShopButton* button : _item_freeze_buttons) button->set_character_dragged(false);
    _refresh_highlights();
}

bool ShopScene::_release_item(engine::Vector2 at) {
    // Copied, because _clear_item_drag resets _item_drag before this method is done.
    const int place = _item_drag;
    const ShopButton& bench = *_item_freeze_buttons[static_cast<size_t>(place)];
    const bool over_bench = bench.is_visible_in_tree() && bench.screen_rect().contains(at);
    if (over_bench) {
        auto item = _shop->items().item(place);
        // The item is let go before it is frozen, so the rules are not asked to freeze something
        // that still counts as held. An item that is frozen already just returns to its place.
        _shop->items().abort_drag();
        if (item && !item->is_frozen) _shop->items().freeze_item(place);
        _clear_item_drag();
        return true;
    }
    ShopSlotView* view = _slot_at(at);
    // As with heroes, a release over no place keeps the item in hand.
    if (!view) return false;
    // Only a hero of the squad can take the item. An empty place or an offer ends the drag with
    // the error sound, and the item stays in the shop.
    if (view->ref().type == ShopCharacterSlot::GAME_CHARACTER && _hero_at(view->ref())) {
        _shop->items().character_chosen(view->ref().index);
    } else {
        _shop->items().abort_drag();
        play_sound("INPUT_ERROR");
    }
    _clear_item_drag();
    _sync_figures();
    return true;
}

void ShopScene::show_item_places(int count) {
    // Clamped, so the loops and _item_at never go past the fixed number of places. Tiles beyond
    // the new count are removed below.
    _item_places = std::clamp(count, 0, ShopItems::MAX_PLACES);
    for (int i = 0; i < ShopItems::MAX_PLACES; ++i) {
        if (i >= _item_places) remove_shop_item(i);
        _item_freeze_buttons[static_cast<size_t>(i)]->set_visible(false);
    }
}

void ShopScene::show_shop_item(int place, const std::shared_ptr<ShopItem>& item, bool frozen) {
    if (place < 0 || place >= ShopItems::MAX_PLACES || !item) return;
    // A new item on an occupied place replaces the old tile, and a drag of that tile ends with it.
    remove_shop_item(place);
    auto* view = emplace_child<ShopItemView>(_kit, item, [this](int coins) { return _price_text(coins); });
    // Inserted just before the figures, so that heroes walk in front of the tiles although this
    // tile was added later.
    move_child(view, static_cast<size_t>(_figures->index_in_parent()));
    const engine::Vector2 centre = item_position(place, frozen);
    view->set_position(centre - ShopItemView::SIZE / 2);
    // It grows in.
    view->set_scale({0.2f, 0.2f});
    auto tween = view->create_tween();
    tween->set_transition(engine::Easing::Transition::BACK).set_ease(engine::Easing::Mode::OUT);
    tween->property<engine::Vector2>([view] { return view->scale(); },
                                     [view](const engine::Vector2& s) { view->set_scale(s); }, {1, 1}, 0.3 / _speed());
    _item_views[static_cast<size_t>(place)] = view;
    _connections += view->accepted.connect([this, view] { _accept_at(view->screen_center()); });
    TooltipAttachOptions tip;
    attach_tooltip(
        *view, _services.tooltip_manager(),
        [this, place]() -> std::unique_ptr<TooltipContent> {
            // The item is looked up when the tooltip opens, by place and not by the pointer given
            // here, so the text fits what the place holds then.
            auto item = _shop->items().item(place);
            if (!item) return nullptr;
            auto content = std::make_unique<ShopItemTooltip>();
            std::vector<const Character*> grid;
            // Empty slots go in as null, which keeps the list's index equal to the slot's index.
            for (const auto& slot : _shop->squad_slots()) grid.push_back(slot.character.get());
            content->init_from_item(_services.tooltip_manager(), item, grid);
            return content;
        },
        tip);
    refresh_shop_item(place);
}

void ShopScene::remove_shop_item(int place) {
    if (place < 0 || place >= ShopItems::MAX_PLACES) return;
    // Ended while the tile still exists, since ending the drag resets the look of the tile it was
    // lifted from.
    if (_item_drag == place) _clear_item_drag();
    if (ShopItemView* view = _item_views[static_cast<size_t>(place)]) view->queue_free();
    _item_views[static_cast<size_t>(place)] = nullptr;
    _item_freeze_buttons[static_cast<size_t>(place)]->set_visible(false);
}

void ShopScene::refresh_shop_item(int place) {
    if (place < 0 || place >= ShopItems::MAX_PLACES) return;
    ShopItemView* view = _item_views[static_cast<size_t>(place)];
    ShopButton& bench = *_item_freeze_buttons[static_cast<size_t>(place)];
    // The bench button follows the tile: it shows exactly when the place has one.
    bench.set_visible(view != nullptr);
    if (!view) return;
    // Coins equal to the price are enough: 3 coins and a price of 3 show it in white.
    view->refresh(_services.game_manager().run().counters().coins.get() >= view->item()->get_prize());
    bench.set_interactable(!_shop->has_battle_started());
}

engine::Task<> ShopScene::move_item_to_bench(int place, bool frozen) {
    ShopItemView* view =
        place >= 0 && place < ShopItems::MAX_PLACES ? _item_views[static_cast<size_t>(place)] : nullptr;
    if (!view) co_return;
    // item_position gives a centre and the tile is placed by its corner, hence half its size is
    // taken off.
    const engine::Vector2 target = item_position(place, frozen) - ShopItemView::SIZE / 2;
    auto tween = view->create_tween();
    tween->set_transition(engine::Easing::Transition::QUAD).set_ease(engine::Easing::Mode::OUT);
    tween->property<engine::Vector2>([view] { return view->position(); },
                                     [view](const engine::Vector2& p) { view->set_position(p); }, target,
                                     BENCH_SECONDS);
    // Counted like a walk, so is_settled waits for the tile and footsteps sound while it moves.
    // The count goes down before the waiting task is told.
    ++_walks;
    Finish moved;
    tween->callback([this, done = moved.callback()] {
        --_walks;
        done();
    });
    co_await moved.wait();
}

void ShopScene::end_item_drag() {
    _clear_item_drag();
}

void ShopScene::show_free_rerolls(int count) {
    _free_rerolls = count;
    refresh_buttons();
}

// ---- Level-up rewards ----

void ShopScene::show_level_up_rewards(const RewardPanel& panel) {
    // Whatever is held goes back first, because from here on presses choose rewards and would not
    // put it down.
    _clear_drag();
    _clear_item_drag();
    if (!_rewards_view) {
        LevelUpRewardsView::Actions actions;
        actions.card = [this](int index) {
            _click();
            // A tooltip may explain a card that goes with this choice, so the tooltips are removed
            // before the rules act on it.
            _services.tooltip_manager().remove_all_tooltips();
            _shop->level_up_rewards().reward_button_pressed(index);
            _sync_figures();
        };
        actions.reroll = [this] { _shop->level_up_rewards().reroll(); };
        actions.hide = [this] { _shop->level_up_rewards().toggle_hidden(); };
        _rewards_view = open_overlay(*this, std::make_unique<LevelUpRewardsView>(_context, actions));
    }
    // Handed over at once, since the view otherwise learns the pointer's position only with the
    // next motion.
    _rewards_view->set_pointer(_pointer);
    _rewards_view->show(panel);
    if (!_rewards_view->cards().empty()) _focus(_rewards_view->cards().front());
}

void ShopScene::choose_reward_target(int index) {
    if (_rewards_view) _rewards_view->choose_target(index);
    // The controller's focus goes to the hero who levelled up, among the possible targets.
    const auto& hero = _shop->level_up_rewards().current_character();
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i)
        if (hero && _shop->squad_slots()[static_cast<size_t>(i)].character == hero)
            _focus(_squad_views[static_cast<size_t>(i)]);
}

void ShopScene::_focus(engine::Control* control) {
    if (!control) return;
    // The focus goes through the screen's focus manager if there is one, so that its record of the
    // focused control stays right.
    if (_context.focus)
        _context.focus->focus_node(control);
    else
        control->grab_focus();
}

void ShopScene::set_level_up_rewards_hidden(bool hidden) {
    if (_rewards_view) _rewards_view->set_offer_hidden(hidden);
}

void ShopScene::close_level_up_rewards() {
    if (_rewards_view) _rewards_view->queue_free();
    _rewards_view = nullptr;
    _focus(_offer_views.front());
    _sync_figures();
}

// ---- Relics ----

void ShopScene::show_relic_choice(const std::vector<RelicCard>& cards) {
    // A new choice replaces one that is still open. The view gets its cards when it is made, so it
    // is not reused as the reward view is.
    if (_relic_view) _relic_view->queue_free();
    _relic_view = nullptr;
    RelicChoiceView::Actions actions;
    actions.card = [this](int index) {
        _click();
        _shop->relics().relic_button_pressed(index);
    };
    actions.skip = [this] { _shop->relics().skip(); };
    actions.hide = [this] { _shop->relics().toggle_hidden(); };
    _relic_view = open_overlay(*this, std::make_unique<RelicChoiceView>(_context, cards, actions));
    if (!_relic_view->cards().empty()) _focus(_relic_view->cards().front());
}

void ShopScene::set_relic_choice_hidden(bool hidden) {
    if (_relic_view) _relic_view->set_hidden(hidden);
}

void ShopScene::close_relic_choice() {
    if (!_relic_view) return;
    _relic_view->queue_free();
    _relic_view = nullptr;
    _focus(_offer_views.front());
}

void ShopScene::refresh_relics(const std::vector<Relic>& relics) {
    _hud->rules().refresh_relics(relics);
}

void ShopScene::_place_preview() {
    // The hero hangs below the pointer by the drop measured in _start_drag, so the pointer stays
    // near the top of the figure.
    if (_preview) _preview->set_position(_pointer + engine::Vector2{0, _preview_drop});
    if (_item_preview)
        _item_preview->set_position(_pointer - engine::Vector2{ShopItemView::SIZE.x / 2, -ShopItemView::SIZE.x / 6});
}

void ShopScene::_sway(double delta) {
    // At the fixed physics rate: the preview leans with the pointer's speed across the screen.
    constexpr double STEP = 1.0 / 60.0;
    constexpr double QUARTER = 1.5707963267948966;
    _sway_time += delta;
    // Runs as many fixed steps as the frame holds and keeps the rest: after 0.04 seconds it runs
    // two steps and carries about 0.007 over. The lean thus does not depend on the frame rate
    // alone.
    while (_sway_time >= STEP) {
        _sway_time -= STEP;
        if (!_preview && !_item_preview) continue;
        const double x = _pointer.x / SCREEN_W;
        const double d = x - _last_x_relative;
        // Four fifths of the old lean and one fifth of the new speed. A move of 19.2 pixels in one
        // step is 0.01 of the width, or 0.6 a second, which from rest gives a lean of 0.12
        // radians. The clamp keeps a jump of the pointer within a quarter turn.
        _angular_accumulated = 0.8 * _angular_accumulated + 0.2 * std::clamp(d / STEP, -QUARTER, QUARTER);
        if (_preview) _preview->rotation_point().set_rotation(static_cast<float>(_angular_accumulated));
        if (_item_preview) _item_preview->set_rotation(static_cast<float>(_angular_accumulated));
        // Set within the loop, so a second step in the same frame sees no movement and lets the
        // lean fall off: 0.12 becomes 0.096.
        _last_x_relative = x;
    }
}

void ShopScene::process(double delta) {
    _shop->process(delta);
    // While something is held, the mouse is read once a frame as well, so the preview follows
    // without waiting for a motion event. With the controller in use this is skipped, or the
    // preview would jump to a resting mouse.
    if ((_preview || _item_preview) && _kit && _kit->input() && _kit->input()->mouse_is_active()) {
        _pointer = {_kit->input()->mouse_x(), _kit->input()->mouse_y()};
        _place_preview();
    }
    _sway(delta);
    // Footsteps while figures walk.
    if (_walks > 0) {
        _footstep_countdown -= delta;
        if (_footstep_countdown <= 0) {
            _services.sound_manager().play_sfx_sound(_services.sound_effects().footsteps_randomizer());
            // The pause between steps is drawn anew each time and shortened by the animation
            // speed: at speed 2 it lies between 0.075 and 0.15 seconds.
            _footstep_countdown = _context.cosmetic().randf_range(0.15, 0.3) / _speed();
        }
    } else {
        // Kept at zero between walks, so the next one begins with a footstep in its first frame.
        _footstep_countdown = 0;
    }
}

}  // namespace game
