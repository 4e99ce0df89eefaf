/*
 * Draws the bar at the top of the shop and battle screens and leaves its decisions to Hud. The
 * constructor builds the counters, relic row, buttons and player panels, then creates Hud with
 * this view as its presenter. A button press goes to Hud, which answers through the show and set
 * methods. Without a ScreenKit there are no counters and no button pictures, and those methods
 * skip what is not there.
 */
#include "game/ui/views/hud_view.h"

#include <string>
#include <utility>

#include "engine/media/draw_context.h"
#include "game/services.h"
#include "game/shop/relic_choice.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_hud.h"

namespace game {

namespace {
constexpr engine::Vector2 SMALL_BUTTON{64, 56};
// The button's width of 64 plus a gap of 10.
constexpr float BUTTON_STEP = 74;
// In battle the two players' panels stand over their grids.
constexpr engine::Vector2 OWN_PANEL_IN_BATTLE{390, 96};
constexpr engine::Vector2 OPPONENT_PANEL_IN_BATTLE{990, 96};
// Its x also limits the shop's button row, which _arrange_buttons ends 10 pixels to the left of
// it.
constexpr engine::Vector2 OWN_PANEL_IN_SHOP{1612, 4};

// These titles are lookup keys, compared exactly with the titles of the content's tooltip links.
// Changing one here alone leaves its counter without a link target.
const char* link_title(HudPresenter::Counter counter) {
    switch (counter) {
        case HudPresenter::Counter::COINS: return "Coins";
        case HudPresenter::Counter::LIVES: return "Lives";
        case HudPresenter::Counter::WINS: return "Wins";
        case HudPresenter::Counter::ROUNDS: return "Rounds";
        case HudPresenter::Counter::SURVIVAL: return "Survival";
        case HudPresenter::Counter::SLOTS: return "Hero Slots";
        case HudPresenter::Counter::FREE_REROLLS: return "Free Reroll";
    }
    return "";
}

// NORMAL leaves the switch and shares the final return, so an unexpected value also gets the
// normal icon.
const char* speed_icon(Settings::AnimationSpeed speed) {
    switch (speed) {
        case Settings::AnimationSpeed::FAST: return "sprites/icons/interface/speed_fast.png";
        case Settings::AnimationSpeed::INSTANT: return "sprites/icons/interface/speed_instant.png";
        case Settings::AnimationSpeed::NORMAL: break;
    }
    return "sprites/icons/interface/speed_normal.png";
}

// The strip behind the counters.
class Backing : public engine::Control {
public:
    explicit Backing(bool edge) : engine::Control("backing"), _edge(edge) { set_mouse_filter(MouseFilter::IGNORE); }

protected:
    void draw(engine::DrawContext& context) override {
        context.draw_rect({0, 0}, size(), engine::Color(0.08f, 0.06f, 0.08f, 0.85f));
        if (_edge) context.draw_rect({0, size().y - 4}, {size().x, 4}, engine::Color(0.35f, 0.24f, 0.16f));
    }

private:
    bool _edge;
};

}  // namespace

HudView::HudView(const ScreenServices& services, ScreenKit* kit, Hud::Screen screen)
    : engine::Control("hud"), _services(services), _kit(kit) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_rect({0, 0}, {1920, HEIGHT});
    // Added before everything else so that it stays behind the counters and buttons.
    auto* strip = emplace_child<Backing>(true);
    strip->set_rect({0, 0}, {1920, HEIGHT});
    const GameManager& game = services.game_manager();
    const bool battle = screen == Hud::Screen::BATTLE;

    auto* row = emplace_child<engine::BoxContainer>(false);
    row->set_separation(34);
    row->set_position({24, 10});
    row->set_mouse_filter(MouseFilter::IGNORE);
    // Finds a link by its title; null entries are skipped, and null comes back when no title
    // matches.
    auto target = [&game](std::string_view title) -> std::shared_ptr<const TooltipLinkTarget> {
        for (const auto& link : game.content().group_tooltip_links())
            if (link && link->title == title) return link;
        return nullptr;
    };
    if (kit) {
        // Creates one view for each Counter value in the enum's order, because show_counter and
        // play_counter_animation use the value as an index into this list.
        for (int c = 0; c < COUNTER_COUNT; ++c)
            _counters.push_back(row->emplace_child<TooltipHud>(services.tooltip_manager(), kit->tooltip_assets(),
                                                               target(link_title(static_cast<Counter>(c))),
                                                               TooltipHud::DisplayType::ICON_TEXT));
        _rarity_link = row->emplace_child<TooltipHudRarity>(services.tooltip_manager(), kit->tooltip_assets());
    }
    _relic_row = row->emplace_child<engine::BoxContainer>(false);
    _relic_row->set_separation(8);
    _relic_row->set_mouse_filter(MouseFilter::IGNORE);

    // Every Button value needs its call here: the loop that connects the presses dereferences each
    // slot without a check.
    _make_button(Button::PAUSE, "sprites/icons/interface/pause.png", "Pause");
    _make_button(Button::SHOP_SPEED, speed_icon(services.settings().values().shop_animation_speed), "Animation Speed");
    _make_button(Button::BATTLE_SPEED, speed_icon(services.settings().values().battle_animation_speed),
                 "Animation Speed");
    _make_button(Button::AUTO_COMBAT, "sprites/icons/interface/auto_combat.png", "Play Auto");
    _make_button(Button::NEXT_STEP, "sprites/icons/interface/next_step.png", "Next step");
    _make_button(Button::STATISTICS, "sprites/icons/statistics/statistics.png", "Statistics");
    _make_button(Button::TUTORIALS, "sprites/icons/links/hero.png", "Tutorials");

    // The player's own panel.
    _player = emplace_child<PlayerDisplayView>(services, kit, false, true);
    _player->set_position(battle ? OWN_PANEL_IN_BATTLE : OWN_PANEL_IN_SHOP);
    // Only battle has an opponent's panel. It stays hidden until show_opponent brings the data.
    if (battle) {
        _opponent = emplace_child<PlayerDisplayView>(services, kit, true, true);
        _opponent->set_position(OPPONENT_PANEL_IN_BATTLE);
        _opponent->set_visible(false);
    }

    Settings& settings = services.settings();
    // Comes after the views because Hud receives this object as its presenter, and the methods it
    // calls need the counters, buttons and panels in place. The description lambda holds settings
    // by reference, so settings must outlive Hud.
    _rules = std::make_unique<Hud>(
        Hud::Services{game, settings,
                      [&settings](const RelicData& relic, int count) {
                          return RelicChoice::describe_owned(
                              relic, count, [&settings](std::string_view text) { return settings.translate(text); });
                      },
                      services.file_helper().is_debug_build()},
        static_cast<HudPresenter&>(*this), screen);
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        // Each lambda captures its own copy of the value, so a press reports the button it was
        // connected for.
        const Button which = static_cast<Button>(b);
        _connections += _buttons[static_cast<size_t>(b)]->press.connect([this, which] { _rules->press(which); });
    }
    // The first layout has to be asked for here, since set_button_visible does not arrange
    // anything while _rules is empty.
    _arrange_buttons();
}

HudView::~HudView() = default;

ShopButton* HudView::_make_button(Button which, const char* icon, const char* hover) {
    // Indexed by the Button value, so the names must stand in the enum's order. A button added
    // without a name at the end would get a null pointer.
    static constexpr const char* NAMES[BUTTON_COUNT] = {"pause",     "shop_speed", "battle_speed", "auto_combat",
                                                        "next_step", "statistics", "tutorials"};
    // The button is made even without a kit, only with no textures, so presses and the slot in
    // _buttons still work.
    auto* b = emplace_child<ShopButton>(NAMES[static_cast<size_t>(which)],
                                        _kit ? _kit->texture("ui/buttons/button_square_normal.png") : nullptr, nullptr);
    b->set_size(SMALL_BUTTON);
    b->set_icon(_kit ? _kit->texture(icon) : nullptr);
    b->set_icon_scale(3.0f);
    b->set_outline_shown(false);
    if (hover) attach_tooltip_text(*b, _services.tooltip_manager(), hover);
    _buttons[static_cast<size_t>(which)] = b;
    return b;
}

void HudView::_arrange_buttons() {
    // Right-aligned before the player's panel in the shop, at the edge in battle.
    const bool battle = _rules->screen() == Hud::Screen::BATTLE;
    // Fills the row from right to left, starting with the last button. In battle x starts at 1904,
    // so the first visible button lands at 1830 and the next at 1756; in the shop it starts at
    // 1602 and gives 1528, then 1454.
    float x = battle ? 1920 - 16 : OWN_PANEL_IN_SHOP.x - 10;
    for (int b = BUTTON_COUNT - 1; b >= 0; --b) {
        ShopButton* button = _buttons[static_cast<size_t>(b)];
        // Skipped before x moves, so a hidden button leaves no gap.
        if (!button->visible()) continue;
        x -= BUTTON_STEP;
        button->set_position({x, 7});
    }
}

void HudView::show_counter(Counter counter, const std::string& text, bool visible) {
    const size_t index = static_cast<size_t>(counter);
    // Without a kit the list is empty and every counter ends here.
    if (index >= _counters.size()) return;
    _counters[index]->set_title(text);
    _counters[index]->set_visible(visible);
}

void HudView::play_counter_animation(Counter counter, bool gain) {
    const size_t index = static_cast<size_t>(counter);
    if (index >= _counters.size()) return;
    if (gain)
        _counters[index]->play_gain_animation();
    else
        _counters[index]->play_lose_animation();
}

void HudView::show_rarity(Rarity::Value rarity) {
    // The rarity's value is used directly as an index into ICONS, so it must be one that the table
    // covers.
    if (_rarity_link) _rarity_link->set_icon(std::string(Rarity::ICONS[static_cast<size_t>(rarity)]));
}

void HudView::show_relics(const std::vector<RelicEntry>& relics) {
    // Freeing is only queued, so an old box can outlast this call. Its pointer is dropped from the
    // list at once and the new boxes start again at index 0.
    for (engine::Control* view : _relic_views) view->queue_free();
    _relic_views.clear();
    // Kept because the tooltips are built later, on demand, when the caller's list may be gone.
    _relic_entries = relics;
    _relic_row->set_visible(!relics.empty());
    for (const RelicEntry& relic : relics) {
        auto* box = _relic_row->emplace_child<engine::BoxContainer>(false);
        box->set_separation(2);
        auto* picture = box->emplace_child<engine::TextureRect>(_kit ? _kit->texture(relic.icon) : nullptr);
        picture->set_stretch(engine::TextureRect::Stretch::SCALE);
        picture->set_custom_minimum_size({36, 36});
        picture->set_v_size_flags(SIZE_SHRINK_CENTER);
        const Rarity::Color c = Rarity::COLORS[static_cast<size_t>(relic.rarity)];
        picture->set_self_modulate(engine::Color(c.r, c.g, c.b, c.a));
        auto* count = box->emplace_child<engine::Label>(std::to_string(relic.amount));
        count->set_outline(3, engine::Color::black());
        count->set_display(true);
        count->set_v_size_flags(SIZE_SHRINK_CENTER);
        // Taken before the push_back below, so it equals this box's place in both lists: 0 for the
        // first relic, 1 for the second. The tooltip captures the index and not the relic, which
        // belongs to the caller.
        const size_t index = _relic_views.size();
        attach_tooltip(*box, _services.tooltip_manager(), [this, index] { return relic_tooltip(index); });
        _relic_views.push_back(box);
    }
}

std::unique_ptr<TooltipContent> HudView::relic_tooltip(size_t index) const {
    // A box from an earlier, longer list may still ask. If it was the fourth and only two relics
    // remain, its index 3 gives no tooltip.
    if (index >= _relic_entries.size()) return nullptr;
    const RelicEntry& relic = _relic_entries[index];
    return std::make_unique<SimpleTooltip>(_services.tooltip_manager(), relic.icon, relic.title,
                                           std::vector<std::string>{relic.description});
}

void HudView::show_speed(Settings::AnimationSpeed speed) {
    if (!_kit) return;
    // Both speed buttons take the icon, whichever of them is visible.
    for (Button which : {Button::SHOP_SPEED, Button::BATTLE_SPEED})
        if (ShopButton* b = _buttons[static_cast<size_t>(which)]) b->set_icon(_kit->texture(speed_icon(speed)));
}

void HudView::set_button_visible(Button button, bool visible) {
    if (ShopButton* b = _buttons[static_cast<size_t>(button)]) b->set_visible(visible);
    // The other buttons close up or make room, so the row is laid out again. The check covers
    // calls that arrive before _rules is assigned, since _arrange_buttons reads the screen from
    // it.
    if (_rules) _arrange_buttons();
}

void HudView::set_button_enabled(Button button, bool enabled) {
    if (ShopButton* b = _buttons[static_cast<size_t>(button)]) b->set_interactable(enabled);
}

void HudView::set_toggled(Button button, bool on) {
    if (ShopButton* b = _buttons[static_cast<size_t>(button)]) b->set_toggled(on);
}

void HudView::show_opponent(const Opponent& opponent) {
    // In the shop there is no such panel and the call does nothing.
    if (!_opponent) return;
    _opponent->set_visible(true);
    // The data goes to the panel's rules and not straight to its views.
    PlayerDisplay& panel = _opponent->rules();
    panel.set_name_text(opponent.name);
    panel.set_level_number(opponent.level);
    panel.set_rating(opponent.rating, opponent.rating_visible);
    panel.set_avatar(opponent.avatar_type, opponent.external_provider, opponent.external_id);
}

}  // namespace game
