/*
 * Builds the bar along the top of the shop and keeps it in step with the run's counters. The
 * constructor creates the parts, then subscribes to the counters' change signals; each change goes
 * through _changed(), which rewrites the texts with refresh() and plays a gain or loss animation.
 * The buttons write straight to the settings and save them at once. Without a ScreenKit there are
 * no counters or pictures, and the methods that use them pass over what is absent. Relics are
 * rebuilt separately through refresh_relics().
 */
#include "game/shop/views/shop_hud.h"

#include <string>
#include <utility>

#include "engine/media/draw_context.h"
#include "engine/media/ui/texture_rect.h"
#include "game/run/views/screen_kit.h"
#include "game/services.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_hud.h"

namespace game {

namespace {
constexpr float HEIGHT = 70;
constexpr engine::Vector2 SMALL_BUTTON{64, 56};

// These strings are compared with the titles of the game's tooltip links, so a changed title here
// loses its link.
const char* link_title(ShopHud::Counter counter) {
    switch (counter) {
        case ShopHud::Counter::COINS: return "Coins";
        case ShopHud::Counter::LIVES: return "Lives";
        case ShopHud::Counter::WINS: return "Wins";
        case ShopHud::Counter::ROUNDS: return "Rounds";
        case ShopHud::Counter::SURVIVAL: return "Survival";
        case ShopHud::Counter::SLOTS: return "Hero Slots";
        case ShopHud::Counter::FREE_REROLLS: return "Free Reroll";
    }
    return "";
}

// The counter displays are created in this order and _counter() finds them by enum value, so the
// order must match the enum.
constexpr ShopHud::Counter ALL[] = {ShopHud::Counter::COINS,       ShopHud::Counter::LIVES,    ShopHud::Counter::WINS,
                                    ShopHud::Counter::ROUNDS,      ShopHud::Counter::SURVIVAL, ShopHud::Counter::SLOTS,
                                    ShopHud::Counter::FREE_REROLLS};

const char* speed_icon(Settings::AnimationSpeed speed) {
    switch (speed) {
        case Settings::AnimationSpeed::FAST: return "sprites/icons/interface/speed_fast.png";
        case Settings::AnimationSpeed::INSTANT: return "sprites/icons/interface/speed_instant.png";
        case Settings::AnimationSpeed::NORMAL: break;
    }
    return "sprites/icons/interface/speed_normal.png";
}

// The strip behind the counters.
class Strip : public engine::Control {
public:
    Strip() : engine::Control("strip") { set_mouse_filter(MouseFilter::IGNORE); }

protected:
    void draw(engine::DrawContext& context) override {
        context.draw_rect({0, 0}, size(), engine::Color(0.08f, 0.06f, 0.08f, 0.85f));
        context.draw_rect({0, size().y - 4}, {size().x, 4}, engine::Color(0.35f, 0.24f, 0.16f));
    }
};
}  // namespace

ShopHud::ShopHud(Services& services, ScreenKit* kit) : engine::Control("hud"), _services(services), _kit(kit) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_rect({0, 0}, {1920, HEIGHT});
    auto* strip = emplace_child<Strip>();
    strip->set_rect({0, 0}, {1920, HEIGHT});
    GameManager& game = services.game_manager();
    // Registers this bar with the game manager; the destructor takes it back.
    game.hud = this;
    auto* row = emplace_child<engine::BoxContainer>(false);
    row->set_separation(34);
    row->set_position({24, 10});
    row->set_mouse_filter(MouseFilter::IGNORE);
    // Finds a tooltip link by its exact title and gives null when none matches.
    auto target = [&game](std::string_view title) -> std::shared_ptr<const TooltipLinkTarget> {
        for (const auto& link : game.group_tooltip_links())
            if (link && link->title == title) return link;
        return nullptr;
    };
    if (kit) {
        for (Counter counter : ALL)
            _counters.push_back(row->emplace_child<TooltipHud>(services.tooltip_manager(), kit->tooltip_assets(),
                                                               target(link_title(counter)),
                                                               TooltipHud::DisplayType::ICON_TEXT));
        // The highest rarity the round's offers can have.
        _rarity_link = row->emplace_child<TooltipHudRarity>(services.tooltip_manager(), kit->tooltip_assets());
        // The loop runs on to the last rarity instead of stopping at the first hit, so the highest
        // one with a chance above zero stays. With odds of 70, 30, 0 that is index 1.
        const auto& odds = GameManager::get_chances_for_round(game.counters.rounds.get());
        for (int r = 0; r < Rarity::COUNT; ++r)
            if (odds[static_cast<size_t>(r)] > 0) _rarity = static_cast<Rarity::Value>(r);
        _rarity_link->set_icon(std::string(Rarity::ICONS[static_cast<size_t>(_rarity)]));
    }
    _relic_row = row->emplace_child<engine::BoxContainer>(false);
    _relic_row->set_separation(8);
    _relic_row->set_mouse_filter(MouseFilter::IGNORE);

    // Captures by reference, which holds because it is called only within this constructor. The x
    // positions passed in lie 74 apart: a button of 64 and a gap of 10.
    auto button = [&](const char* name, const char* icon, float x, const char* hover) {
        auto* b = emplace_child<ShopButton>(name, kit ? kit->texture("ui/buttons/button_square_normal.png") : nullptr,
                                            nullptr);
        b->set_rect({x, 7}, SMALL_BUTTON);
        b->set_icon(kit ? kit->texture(icon) : nullptr);
        b->set_icon_scale(3.0f);
        b->set_outline_shown(false);
        attach_tooltip_text(*b, services.tooltip_manager(), hover);
        return b;
    };
    Settings& settings = services.settings();
    _speed = button("speed", speed_icon(settings.values().shop_animation_speed), 1460, "Animation Speed");
    _connections += _speed->press.connect([this] {
        Settings& s = _services.settings();
        // Cycles normal, fast, instant and back to normal.
        const auto next =
            s.values().shop_animation_speed == Settings::AnimationSpeed::NORMAL ? Settings::AnimationSpeed::FAST
            : s.values().shop_animation_speed == Settings::AnimationSpeed::FAST ? Settings::AnimationSpeed::INSTANT
                                                                                : Settings::AnimationSpeed::NORMAL;
        s.set_shop_animation_speed(next);
        s.save_to_file();
        // Comes after the setting is stored, since the icon is chosen from the stored value.
        _show_speed();
    });
    // With statistics disabled no button is created, and its place at 1534 stays empty.
    if (game.is_battle_statistics_enabled()) {
        _statistics = button("statistics", "sprites/icons/statistics/statistics.png", 1534, "Statistics");
        _statistics->set_toggled(settings.values().statistics_visibile_in_shop);
        _connections += _statistics->press.connect([this] {
            Settings& s = _services.settings();
            // The new state is the opposite of the stored setting, not of the button's look, so
            // the setting decides and the button follows.
            const bool on = !s.values().statistics_visibile_in_shop;
            s.set_statistics_visibile_in_shop(on);
            s.save_to_file();
            _statistics->set_toggled(on);
            // Sent last, so that listeners already find the new value in the settings.
            statistics_toggled.emit(on);
        });
    }
    _tutorials = button("tutorials", "sprites/icons/links/hero.png", 1608, "Tutorials");
    _tutorials->set_toggled(settings.values().tutorials_visible);
    _connections += _tutorials->press.connect([this] {
        Settings& s = _services.settings();
        const bool on = !s.values().tutorials_visible;
        s.set_tutorials_visible(on);
        s.save_to_file();
        _tutorials->set_toggled(on);
    });

    // The player's own panel.
    auto* player = emplace_child<engine::BoxContainer>(true);
    player->set_separation(0);
    player->set_rect({1690, 4}, {220, 62});
    player->set_mouse_filter(MouseFilter::IGNORE);
    _player_name = player->emplace_child<engine::Label>(settings.get_player_display_name());
    _player_name->set_font_size(22);
    _player_name->set_outline(3, engine::Color::black());
    auto* line = player->emplace_child<engine::BoxContainer>(false);
    line->set_separation(16);
    const PlayerProfile& profile = services.player_profile();
    _player_level = line->emplace_child<engine::Label>("Lv " + std::to_string(profile.level()));
    _player_level->set_font_size(20);
    _player_level->set_font_color(engine::Color(1.0f, 0.85f, 0.35f));
    _player_level->set_outline(3, engine::Color::black());
    _player_rating = line->emplace_child<engine::Label>("MMR " + std::to_string(profile.elo()));
    _player_rating->set_font_size(20);
    _player_rating->set_outline(3, engine::Color::black());

    // The counter's name is captured by value because the handlers outlive this constructor. The
    // connections are kept in _connections along with those of the buttons.
    const auto watch = [this](RunCounters::Counter& value, Counter counter) {
        _connections += value.changed.connect([this, counter](int from, int to) { _changed(counter, from, to); });
    };
    RunCounters& c = game.counters;
    watch(c.coins, Counter::COINS);
    watch(c.lives, Counter::LIVES);
    watch(c.wins, Counter::WINS);
    watch(c.rounds, Counter::ROUNDS);
    watch(c.survival_rounds, Counter::SURVIVAL);
    watch(c.free_rerolls, Counter::FREE_REROLLS);
    // More slots in use is a loss of free ones; more in total a gain.
    _connections += c.slots_used.changed.connect([this](int from, int to) { _changed(Counter::SLOTS, to, from); });
    _connections += c.slots_total.changed.connect([this](int from, int to) { _changed(Counter::SLOTS, from, to); });
    // The signals report changes only, so the starting values have to be written once here.
    refresh();
}

// Clears the pointer only if it still names this bar. Should another bar have registered in the
// meantime, its entry is left alone.
ShopHud::~ShopHud() {
    GameManager& game = _services.game_manager();
    if (game.hud == this) game.hud = nullptr;
}

// Gives null for an index beyond the list, which is the case for every counter when there is no
// kit; callers must check.
TooltipHud* ShopHud::_counter(Counter counter) const {
    const size_t index = static_cast<size_t>(counter);
    return index < _counters.size() ? _counters[index] : nullptr;
}

std::string ShopHud::counter_text(Counter counter) const {
    const GameManager& game = _services.game_manager();
    const RunCounters& c = game.counters;
    const bool survival = game.game_state && game.game_state->is_survival;
    switch (counter) {
        case Counter::COINS: return std::to_string(c.coins.get());
        case Counter::LIVES: return std::to_string(c.lives.get());
        case Counter::WINS:
            // In survival the wins count from MAX_WINS on, above and below the slash. If MAX_WINS
            // were 10 and the survival limit 25, 12 wins would read 2/15.
            if (survival)
                return std::to_string(c.wins.get() - game.MAX_WINS) + "/" +
                       std::to_string(GameManager::MAX_SURVIVAL_WINS - game.MAX_WINS);
            return std::to_string(c.wins.get()) + "/" + std::to_string(game.MAX_WINS);
        case Counter::ROUNDS: return std::to_string(c.rounds.get());
        // Counts down: the rounds left, not the rounds played.
        case Counter::SURVIVAL: return std::to_string(game.MAX_SURVIVAL_ROUNDS - c.survival_rounds.get());
        case Counter::SLOTS: return std::to_string(c.slots_used.get()) + "/" + std::to_string(c.slots_total.get());
        case Counter::FREE_REROLLS: return std::to_string(c.free_rerolls.get());
    }
    return {};
}

// Rewrites every text, whichever counter changed, because some depend on more than one value.
// Survival shows in survival runs only, and free rerolls only while there are some.
void ShopHud::refresh() {
    const GameManager& game = _services.game_manager();
    const bool survival = game.game_state && game.game_state->is_survival;
    for (Counter counter : ALL) {
        TooltipHud* hud = _counter(counter);
        if (!hud) continue;
        hud->set_title(counter_text(counter));
        if (counter == Counter::SURVIVAL) hud->set_visible(survival);
        if (counter == Counter::FREE_REROLLS) hud->set_visible(game.counters.free_rerolls.get() > 0);
    }
}

// The direction from one value to the other picks the animation, so a caller can swap them where
// more is worse. Slots used going from 3 to 4 arrive as 4 to 3 and play the loss.
void ShopHud::_changed(Counter counter, int from, int to) {
    refresh();
    TooltipHud* hud = _counter(counter);
    // The text is up to date by now; an unchanged value just gets no animation.
    if (!hud || from == to) return;
    if (to > from)
        hud->play_gain_animation();
    else
        hud->play_lose_animation();
}

// Plays the loss on its own, without any change of the counter's value or text.
void ShopHud::play_lose_animation(Counter counter) {
    if (TooltipHud* hud = _counter(counter)) hud->play_lose_animation();
}

// Needs the kit for its texture; without one the button stays without an icon.
void ShopHud::_show_speed() {
    if (_kit) _speed->set_icon(_kit->texture(speed_icon(_services.settings().values().shop_animation_speed)));
}

// Rebuilds the whole row instead of comparing it with the old one. The order follows the list, and
// each entry shows an icon, its amount and a tooltip.
void ShopHud::refresh_relics(const std::vector<Relic>& relics,
                             const std::function<std::string(const RelicData&)>& describe) {
    // The old boxes are released and their pointers forgotten together, so the next call doesn't
    // touch them again.
    for (engine::Control* view : _relic_views) view->queue_free();
    _relic_views.clear();
    for (const Relic& relic : relics) {
        // An entry without data has no icon, name or rarity to show and is left out.
        if (!relic.data) continue;
        auto* box = _relic_row->emplace_child<engine::BoxContainer>(false);
        box->set_separation(2);
        // A relic without an icon of its own gets the crown.
        const std::string icon = relic.data->icon.empty() ? "sprites/icons/interface/crown.png" : relic.data->icon;
        auto* picture = box->emplace_child<engine::TextureRect>(_kit ? _kit->texture(icon) : nullptr);
        picture->set_stretch(engine::TextureRect::Stretch::SCALE);
        picture->set_custom_minimum_size({36, 36});
        picture->set_v_size_flags(SIZE_SHRINK_CENTER);
        // The rarity is used as an index into the colour table, and that colour tints the icon.
        const Rarity::Color c = Rarity::COLORS[static_cast<size_t>(relic.data->rarity)];
        picture->set_self_modulate(engine::Color(c.r, c.g, c.b, c.a));
        auto* count = box->emplace_child<engine::Label>(std::to_string(relic.amount));
        count->set_outline(3, engine::Color::black());
        count->set_v_size_flags(SIZE_SHRINK_CENTER);
        // Name on the first line, description on the second; without a describe function the
        // second stays empty.
        attach_tooltip_text(*box, _services.tooltip_manager(),
                            relic.data->name + "\n" + (describe ? describe(*relic.data) : std::string()));
        // The box alone is remembered, since the picture and the amount are its children.
        _relic_views.push_back(box);
    }
}

}  // namespace game
