#pragma once
// The shop screen: the squad's carpet and grid, the row of offers with their
// benches, the buttons with their prices, the sell area, the heads-up
// counters and the pop-ups, drawn at 1920 by 1080. It owns the shop's rules
// (Shop) and shows what they ask through ShopPresenter; every decision comes
// from them. Mouse and controller play it alike: a press on a hero followed by
// motion drags it, a release drops it; the controller's accept picks a hero up
// and drops it on the focused place.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "game/run/game_scene_object.h"
#include "game/run/run_replay_bookings.h"
#include "game/run/sound_manager.h"
#include "game/shop/shop.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/shop_replay.h"
#include "game/shop/shop_screen_rules.h"
#include "game/shop/shop_statistics.h"
#include "game/shop/views/developer_panel_view.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/paced_shop_replay.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/shop/views/shop_hero_view.h"
#include "game/shop/views/shop_item_view.h"
#include "game/shop/views/shop_relic_display.h"
#include "game/shop/views/shop_slot_view.h"
#include "game/ui/button_feedback.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/shop_button.h"

namespace game {

class GamepadFocus;
class PopupView;
class ScreenKit;
class Services;

class ShopScene : public engine::Control, private ShopPresenter, public GameSceneObject {
public:
    struct Options {
        // The interactive tutorial is finished (selling works).
        bool tutorial_finished = true;
        // Stands in for the run's online lobby (tests); none takes the lobby the services hold.
        ShopLobby* lobby = nullptr;
    };

    // Layout of the screen, in logical pixels.
    // A place holds a figure at its full size (its sheet is CELL wide) with its numbers under it.
    static constexpr float CELL = CharacterVisuals::CELL;
    static constexpr engine::Vector2 SQUAD_ORIGIN{40, 320};
    static constexpr engine::Vector2 OFFER_ORIGIN{640, 104};
    static constexpr engine::Vector2 ITEM_ORIGIN{1612, 140};
    static constexpr float ITEM_STEP = 160.0f;
    static constexpr float BENCH_DROP = 300.0f;

    // With the context's focus root the screen takes the controller's focus while it is shown.
    ShopScene(const ScreenContext& context, Options options);
    explicit ShopScene(const ScreenContext& context) : ShopScene(context, Options{}) {}
    ~ShopScene() override;

    Shop& shop() { return *_shop; }
    // The places, by squad child index and by offer.
    ShopSlotView& squad_slot(int index) { return *_squad_views[static_cast<size_t>(index)]; }
    ShopSlotView& offer_slot(int index) { return *_offer_views[static_cast<size_t>(index)]; }
    ShopSlotView& freeze_slot(int index) { return *_freeze_views[static_cast<size_t>(index)]; }
    ShopButton& reroll_button() { return *_reroll; }
    ShopButton& buy_slot_button() { return *_buy_slot; }
    ShopButton& end_turn_button() { return *_end_turn; }
    ShopButton& sell_button() { return *_sell; }
    ShopButton& freeze_button(int offer) { return *_freeze_buttons[static_cast<size_t>(offer)]; }
    ShopButton& item_freeze_button(int place) { return *_item_freeze_buttons[static_cast<size_t>(place)]; }
    int freeze_button_count() const { return static_cast<int>(_freeze_buttons.size()); }
    // The sell key and the controller's stick press; the first-run tutorial takes them away.
    void set_sell_key_enabled(bool on) { _sell_key = on; }
    bool sell_key_enabled() const { return _sell_key; }
    // The item shown at a place, or null.
    ShopItemView* item_view(int place) const { return _item_views[static_cast<size_t>(place)]; }
    int item_drag() const { return _item_drag; }
    LevelUpRewardsView* rewards_view() const { return _rewards_view; }
    RelicChoiceView* relic_view() const { return _relic_view; }
    // The owned relics' parts in the running replay, in the row's order.
    const std::vector<ShopRelicDisplay*>& relic_displays() const { return _relic_displays; }
    HudView& hud() { return *_hud; }
    // The last battle's damage per hero, shown as the settings say; null in the demo build.
    engine::Control* statistics_panel() const { return _statistics_panel; }
    // The figure of a hero on the screen, or null.
    ShopHeroView* figure_of(const Character* hero) const;
    // The place a drag started from, while a hero is dragged.
    std::optional<Shop::SlotRef> drag_source() const { return _drag; }
    ShopHeroView* drag_preview() const { return _preview; }
    // Texts of the pop-ups shown so far, in order.
    const std::vector<std::string>& popup_texts() const { return _popup_texts; }
    // Nothing is walking and no replay or pop-up window waits.
    bool is_settled() const;

    // Where the offer's figure stands, on its place or its bench.
    static engine::Vector2 offer_position(int offer, bool benched);
    static engine::Vector2 squad_position(int child_index);
    static engine::Vector2 item_position(int place, bool benched);

    engine::Node* canvas_layer() override { return _popups; }
    engine::Node* heads_up_display() override { return _hud; }
    // The replay of shop changes on the figures.
    PacedShopReplay& replay() { return *_replay; }

    // ShopPresenter.
    engine::Task<> walk_in_offer(int offer, std::shared_ptr<Character> old_hero,
                                 std::shared_ptr<Character> new_hero) override;
    engine::Task<> move_to_bench(int offer, bool frozen) override;
    engine::Task<> walk_out_squad() override;
    engine::Task<> walk_back_squad() override;
    engine::Task<> show_life_back() override;
    engine::Task<bool> confirm_unspent_resources(bool coins_lost, bool rerolls_lost) override;
    void show_popup(const Popup& popup) override;
    void play_lose_animation(Counter counter) override;
    void play_music(const std::string& track) override;
    void play_sound(const std::string& name) override;
    void refresh_slot(bool is_offer, int index) override;
    void set_levelup_particles(int offer, bool on) override;
    void set_experience(const std::shared_ptr<Character>& hero, bool may_open_rewards) override;
    void end_drag() override;
    void refresh_buttons() override;
    void show_item_places(int count) override;
    void show_shop_item(int place, const std::shared_ptr<ShopItem>& item, bool frozen) override;
    void remove_shop_item(int place) override;
    void refresh_shop_item(int place) override;
    engine::Task<> move_item_to_bench(int place, bool frozen) override;
    void end_item_drag() override;
    void show_free_rerolls(int count) override;
    void show_level_up_rewards(const RewardPanel& panel) override;
    void choose_reward_target(int index) override;
    void set_level_up_rewards_hidden(bool hidden) override;
    void close_level_up_rewards() override;
    void show_relic_choice(const std::vector<RelicCard>& cards) override;
    void set_relic_choice_hidden(bool hidden) override;
    void close_relic_choice() override;
    void refresh_relics(const std::vector<Relic>& relics) override;
    void enemy_squad_received() override { refresh_buttons(); }
    void fade_out_music() override;
    void show_countdown(const std::string& text, bool urgent) override;
    void start_countdown_ticking() override;
    void fade_countdown_ticking(double seconds) override;
    void show_lobby_players(const std::vector<ShopLobby::Member>& players) override;
    engine::Task<> show_lobby_game_end() override;
    void close_unspent_resources_confirmation() override;
    void show_developer_panel(const DeveloperPanel& panel) override;
    // The developer panel of debug and cheat builds; null in others.
    DeveloperPanelView* developer_panel() const { return _developer_panel; }
    // The lobby's clock and player list, while they are shown.
    engine::Label* countdown_label() const { return _countdown; }
    // The pop-up window over the shop, or null.
    engine::Control* popup() const { return _modal; }
    engine::Control* lobby_player_list() const { return _lobby_list; }

    void process(double delta) override;

protected:
    void layout_children() override {}
    // The shop opens once the screen is in the tree: its walks run on the screen's clock.
    void on_ready() override;

private:
    class InputTap;
    friend class InputTap;

    void _build();
    void _connect_counters();
    ShopButton* _add_button(const std::string& name, const std::string& picture, engine::Vector2 position,
                            engine::Vector2 size);
    // The freeze button of an offer's or an item's bench.
    ShopButton* _add_bench_button(const std::string& name, engine::Vector2 bench, float width,
                                  std::function<void()> on_press);
    CharacterVisuals::Services _figure_services();
    ShopHeroView* _make_figure(const std::shared_ptr<Character>& hero);
    // The displays of the resolution about to be replayed.
    PacedShopReplay::Cast _replay_cast();
    void _connect_replay();
    void _drop_figure(const Character* hero);
    void _sync_figures();
    void _refresh_freeze_buttons();
    // Pointer input, seen before any control.
    bool _on_press(engine::Vector2 at, bool injected);
    bool _on_release(engine::Vector2 at, bool injected);
    void _on_pointer_left();
    void _on_motion(engine::Vector2 at);
    // The place under a point; `picking` looks for a hero to pick up, which a frozen offer is on its bench.
    ShopSlotView* _slot_at(engine::Vector2 at, bool picking = false) const;
    // Where the offer's hero stands now: its place, or its bench when frozen.
    engine::Vector2 _offer_spot(int offer) const;
    int _item_at(engine::Vector2 at) const;
    void _start_item_drag(int place);
    void _clear_item_drag();
    bool _release_item(engine::Vector2 at);
    void _start_drag(Shop::SlotRef source);
    void _clear_drag();
    void _refresh_highlights();
    Character* _hero_at(Shop::SlotRef ref) const;
    // The hero a place's tooltip explains: a frozen offer's on its bench, not on its empty place.
    std::shared_ptr<Character> _explained_hero(Shop::SlotRef ref) const;
    void _close_stale_hero_tooltips();
    engine::Vector2 _popup_origin(const Popup& popup) const;
    void _after_drop();
    void _on_key_sell();
    void _accept_at(engine::Vector2 at);
    // Moves the controller's focus (and with it the cursor, while the controller is in use).
    void _focus(engine::Control* control);
    // The shop's animation speed factor now (the speed button changes it).
    double _speed() const;
    // The buttons' click, at a slightly different pitch each time.
    void _click();
    void _place_preview();
    void _sway(double delta);
    void _attach_tooltips();
    void _build_statistics();
    const TooltipLinkTarget* _link(std::string_view title) const;
    // The pop-ups over the shop click as its own buttons do.
    ScreenContext _popup_context();
    void _open_popup(std::unique_ptr<PopupView> popup);

    ScreenContext _context;
    engine::SceneTree& _tree;
    // A text of the shop in the player's language.
    std::string _tr(std::string_view text) const;
    // A price in coins ("1 coin", "3 coins").
    std::string _price_text(int coins) const;
    ScreenServices _services;
    ScreenKit* _kit;
    PacedShopReplay* _replay = nullptr;
    std::shared_ptr<ReplayBookings> _bookings;
    std::unique_ptr<ShopStatistics> _statistics;
    std::unique_ptr<Shop> _shop;
    std::unique_ptr<ShopScreenRules> _rules;
    HudView* _hud = nullptr;
    engine::Control* _statistics_panel = nullptr;

    engine::Node2D* _figures = nullptr;
    std::vector<ShopSlotView*> _squad_views;
    std::vector<ShopSlotView*> _offer_views;
    std::vector<ShopSlotView*> _freeze_views;
    std::vector<ShopButton*> _freeze_buttons;
    std::vector<ShopButton*> _item_freeze_buttons;
    std::array<ShopItemView*, 2> _item_views{};
    LevelUpRewardsView* _rewards_view = nullptr;
    RelicChoiceView* _relic_view = nullptr;
    int _item_places = 0;
    std::optional<int> _item_pressed;
    int _item_drag = -1;
    ShopItemView* _item_preview = nullptr;
    ShopButton* _reroll = nullptr;
    ShopButton* _buy_slot = nullptr;
    ShopButton* _end_turn = nullptr;
    ShopButton* _sell = nullptr;
    std::map<const Character*, ShopHeroView*> _figure_by_hero;
    // The hero each place's open tooltip was made for (only compared, never followed).
    std::map<const ShopSlotView*, const Character*> _tooltip_heroes;
    // Heroes walking on the screen with no place (an offer walking off).
    std::vector<ShopHeroView*> _leaving;
    // The figures of the replay now playing (only compared, never followed) and its relic displays.
    std::set<const ShopHeroView*> _cast_figures;
    std::vector<ShopRelicDisplay*> _relic_displays;
    engine::Node2D* _effects = nullptr;
    uint64_t _figures_made = 0;

    engine::ConnectionList _connections;

    engine::CanvasLayer* _drag_layer = nullptr;
    engine::CanvasLayer* _popups = nullptr;
    // The pop-up window over the shop (life back, coins left, the lobby's end), and the
    // coins-left warning among them.
    engine::Control* _modal = nullptr;
    engine::Control* _coins_left = nullptr;
    // Online lobbies: the shop's view of the lobby, the clock, its ticking and the player list.
    std::unique_ptr<ShopLobby> _shop_lobby;
    engine::Label* _countdown = nullptr;
    engine::Control* _countdown_panel = nullptr;
    SoundManager::VoiceId _ticking = SoundManager::NO_VOICE;
    engine::Control* _lobby_list = nullptr;
    std::vector<std::string> _popup_texts;
    DeveloperPanelView* _developer_panel = nullptr;

    // The pointer gesture.
    engine::Vector2 _pointer{0, 0};
    std::optional<Shop::SlotRef> _pressed;
    bool _drag_attempted = false;
    // The controller's accept picked a hero up; the release of that same press drops nothing.
    bool _pick_release_pending = false;
    std::optional<Shop::SlotRef> _drag;
    ShopHeroView* _preview = nullptr;
    int _walks = 0;
    // The preview's lean: it survives between drags.
    double _sway_time = 0.0;
    double _last_x_relative = 0.0;
    double _angular_accumulated = 0.0;
    float _preview_drop = 0.0f;
    double _footstep_countdown = 0.0;
    int _free_rerolls = 0;
    bool _sell_key = true;
    // The buttons' click, as every button of the game makes it.
    std::optional<ButtonFeedback> _button_feedback;
};

}  // namespace game
