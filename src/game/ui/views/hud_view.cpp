#include "game/ui/views/hud_view.h"

#include <string>
#include <utility>

#include "engine/media/draw_context.h"
#include "game/run/views/screen_kit.h"
#include "game/services.h"
#include "game/shop/relic_choice.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_hud.h"

namespace game {

namespace {
constexpr engine::Vector2 SMALL_BUTTON{64, 56};
constexpr float BUTTON_STEP = 74;
constexpr engine::Vector2 PANEL_SIZE{300, 62};
// In battle the two players' panels stand over their grids.
constexpr engine::Vector2 OWN_PANEL_IN_BATTLE{554, 96};
constexpr engine::Vector2 OPPONENT_PANEL_IN_BATTLE{1066, 96};
constexpr engine::Vector2 OWN_PANEL_IN_SHOP{1612, 4};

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

const char* speed_icon(Settings::AnimationSpeed speed) {
    switch (speed) {
        case Settings::AnimationSpeed::FAST: return "sprites/icons/interface/speed_fast.png";
        case Settings::AnimationSpeed::INSTANT: return "sprites/icons/interface/speed_instant.png";
        case Settings::AnimationSpeed::NORMAL: break;
    }
    return "sprites/icons/interface/speed_normal.png";
}

// The strip behind the counters, and the players' panels.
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

engine::Label* panel_label(engine::Control& parent, const std::string& text, int size, engine::Color color) {
    auto* label = parent.emplace_child<engine::Label>(text);
    label->set_font_size(size);
    label->set_font_color(color);
    label->set_outline(3, engine::Color::black());
    label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    return label;
}

std::string avatar_icon(const GameManager& game, int type) {
    // Store portraits are not drawn here: the default one stands in.
    if (type == AvatarData::PLATFORM) type = AvatarData::DEFAULT;
    for (const auto& data : game.group_avatars())
        if (data && data->type == type) return data->icon;
    return {};
}

}  // namespace

HudView::HudView(Services& services, ScreenKit* kit, Hud::Screen screen)
    : engine::Control("hud"), _services(services), _kit(kit) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_rect({0, 0}, {1920, HEIGHT});
    auto* strip = emplace_child<Backing>(true);
    strip->set_rect({0, 0}, {1920, HEIGHT});
    GameManager& game = services.game_manager();
    game.hud = this;
    const bool battle = screen == Hud::Screen::BATTLE;

    auto* row = emplace_child<engine::BoxContainer>(false);
    row->set_separation(34);
    row->set_position({24, 10});
    row->set_mouse_filter(MouseFilter::IGNORE);
    auto target = [&game](std::string_view title) -> std::shared_ptr<const TooltipLinkTarget> {
        for (const auto& link : game.group_tooltip_links())
            if (link && link->title == title) return link;
        return nullptr;
    };
    if (kit) {
        for (int c = 0; c < COUNTER_COUNT; ++c)
            _counters.push_back(row->emplace_child<TooltipHud>(services.tooltip_manager(), kit->tooltip_assets(),
                                                               target(link_title(static_cast<Counter>(c))),
                                                               TooltipHud::DisplayType::ICON_TEXT));
        _rarity_link = row->emplace_child<TooltipHudRarity>(services.tooltip_manager(), kit->tooltip_assets());
    }
    _relic_row = row->emplace_child<engine::BoxContainer>(false);
    _relic_row->set_separation(8);
    _relic_row->set_mouse_filter(MouseFilter::IGNORE);

    _make_button(Button::PAUSE, "sprites/icons/interface/pause.png", nullptr);
    _make_button(Button::SHOP_SPEED, speed_icon(services.settings().values().shop_animation_speed), "Animation Speed");
    _make_button(Button::BATTLE_SPEED, speed_icon(services.settings().values().battle_animation_speed),
                 "Animation Speed");
    _make_button(Button::AUTO_COMBAT, "sprites/icons/interface/auto_combat.png", "Play Auto");
    _make_button(Button::NEXT_STEP, "sprites/icons/interface/next_step.png", "Next step");
    _make_button(Button::STATISTICS, "sprites/icons/statistics/statistics.png", "Statistics");
    _make_button(Button::TUTORIALS, "sprites/icons/links/hero.png", "Tutorials");

    // The player's own panel.
    engine::Control* own = _make_panel(battle ? OWN_PANEL_IN_BATTLE : OWN_PANEL_IN_SHOP, _player_name, _player_level,
                                       _player_rating, _player_portrait);
    const PlayerProfile& profile = services.player_profile();
    _player_name->set_text(services.settings().get_player_display_name());
    _player_exp = own->emplace_child<engine::ProgressBar>("exp_bar");
    _player_exp->set_rect({66, PANEL_SIZE.y - 8}, {PANEL_SIZE.x - 78, 5});
    _player_exp->set_mouse_filter(MouseFilter::IGNORE);
    _player_exp->set_background_style(engine::StyleBox::flat(engine::Color(0.2f, 0.15f, 0.25f)));
    _player_exp->set_fill_style(engine::StyleBox::flat(engine::Color(0.69f, 0.44f, 1.0f)));
    _player_rating->set_text("MMR " + std::to_string(profile.elo()));
    if (_kit) _player_portrait->set_texture(_kit->texture(avatar_icon(game, profile.avatar_type())));
    if (battle) {
        _opponent = _make_panel(OPPONENT_PANEL_IN_BATTLE, _opponent_name, _opponent_level, _opponent_rating,
                                _opponent_portrait);
        _opponent->set_name("opponent");
        _opponent->set_visible(false);
    }

    Settings& settings = services.settings();
    _rules = std::make_unique<Hud>(
        Hud::Services{game, settings,
                      [&game, &settings](const RelicData& relic) {
                          return RelicChoice::describe(
                              relic, game, [&settings](std::string_view text) { return settings.translate(text); });
                      },
                      services.file_helper().is_debug_build(),
                      [&profile](int level) { return level < 1 ? 0 : profile.total_exp_for_level_up(level); }},
        static_cast<HudPresenter&>(*this), screen);
    _rules->init_player_exp(profile.level(), profile.total_earned_exp());
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        const Button which = static_cast<Button>(b);
        _connections += _buttons[static_cast<size_t>(b)]->press.connect([this, which] { _rules->press(which); });
    }
    _arrange_buttons();
}

HudView::~HudView() {
    GameManager& game = _services.game_manager();
    if (game.hud == this) game.hud = nullptr;
}

ShopButton* HudView::_make_button(Button which, const char* icon, const char* hover) {
    static constexpr const char* NAMES[BUTTON_COUNT] = {"pause",     "shop_speed", "battle_speed", "auto_combat",
                                                        "next_step", "statistics", "tutorials"};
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

engine::Control* HudView::_make_panel(engine::Vector2 at, engine::Label*& name, engine::Label*& level,
                                      engine::Label*& rating, engine::TextureRect*& portrait) {
    auto* panel = emplace_child<Backing>(false);
    panel->set_rect(at, PANEL_SIZE);
    portrait = panel->emplace_child<engine::TextureRect>();
    portrait->set_stretch(engine::TextureRect::Stretch::SCALE);
    portrait->set_rect({6, 6}, {50, 50});
    portrait->set_mouse_filter(MouseFilter::IGNORE);
    auto* lines = panel->emplace_child<engine::BoxContainer>(true);
    lines->set_separation(0);
    lines->set_rect({66, 2}, {PANEL_SIZE.x - 72, PANEL_SIZE.y - 4});
    lines->set_mouse_filter(MouseFilter::IGNORE);
    name = panel_label(*lines, "", 22, engine::Color::white());
    auto* line = lines->emplace_child<engine::BoxContainer>(false);
    line->set_separation(16);
    line->set_mouse_filter(MouseFilter::IGNORE);
    level = panel_label(*line, "", 20, engine::Color(1.0f, 0.85f, 0.35f));
    rating = panel_label(*line, "", 20, engine::Color::white());
    return panel;
}

void HudView::_arrange_buttons() {
    // Right-aligned before the player's panel in the shop, at the edge in battle.
    const bool battle = _rules->screen() == Hud::Screen::BATTLE;
    float x = battle ? 1920 - 16 : OWN_PANEL_IN_SHOP.x - 10;
    for (int b = BUTTON_COUNT - 1; b >= 0; --b) {
        ShopButton* button = _buttons[static_cast<size_t>(b)];
        if (!button->visible()) continue;
        x -= BUTTON_STEP;
        button->set_position({x, 7});
    }
}

void HudView::show_counter(Counter counter, const std::string& text, bool visible) {
    const size_t index = static_cast<size_t>(counter);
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
    if (_rarity_link) _rarity_link->set_icon(std::string(Rarity::ICONS[static_cast<size_t>(rarity)]));
}

void HudView::show_relics(const std::vector<RelicEntry>& relics) {
    for (engine::Control* view : _relic_views) view->queue_free();
    _relic_views.clear();
    _relic_row->set_visible(!relics.empty());
    for (const RelicEntry& relic : relics) {
        auto* box = _relic_row->emplace_child<engine::BoxContainer>(false);
        box->set_separation(2);
        const std::string icon = relic.icon.empty() ? "sprites/icons/interface/crown.png" : relic.icon;
        auto* picture = box->emplace_child<engine::TextureRect>(_kit ? _kit->texture(icon) : nullptr);
        picture->set_stretch(engine::TextureRect::Stretch::SCALE);
        picture->set_custom_minimum_size({36, 36});
        picture->set_v_size_flags(SIZE_SHRINK_CENTER);
        const Rarity::Color c = Rarity::COLORS[static_cast<size_t>(relic.rarity)];
        picture->set_self_modulate(engine::Color(c.r, c.g, c.b, c.a));
        auto* count = box->emplace_child<engine::Label>(std::to_string(relic.amount));
        count->set_outline(3, engine::Color::black());
        count->set_v_size_flags(SIZE_SHRINK_CENTER);
        attach_tooltip_text(*box, _services.tooltip_manager(), relic.hover);
        _relic_views.push_back(box);
    }
}

void HudView::show_speed(Settings::AnimationSpeed speed) {
    if (!_kit) return;
    for (Button which : {Button::SHOP_SPEED, Button::BATTLE_SPEED})
        if (ShopButton* b = _buttons[static_cast<size_t>(which)]) b->set_icon(_kit->texture(speed_icon(speed)));
}

void HudView::set_button_visible(Button button, bool visible) {
    if (ShopButton* b = _buttons[static_cast<size_t>(button)]) b->set_visible(visible);
    if (_rules) _arrange_buttons();
}

void HudView::set_button_enabled(Button button, bool enabled) {
    if (ShopButton* b = _buttons[static_cast<size_t>(button)]) b->set_interactable(enabled);
}

void HudView::set_toggled(Button button, bool on) {
    if (ShopButton* b = _buttons[static_cast<size_t>(button)]) b->set_toggled(on);
}

void HudView::show_player_exp(int level, int into_level, int needed, bool level_up) {
    _player_level->set_text("Lv " + std::to_string(level));
    _player_exp->set_range(0, std::max(needed, 1));
    _player_exp->set_value(into_level);
    if (!level_up) return;
    // The new level pulses about its centre.
    engine::Label* label = _player_level;
    label->set_pivot(label->size() * 0.5f);
    if (!label->tree()) return;
    auto tween = label->create_tween();
    auto set = [label](const engine::Vector2& v) { label->set_scale(v); };
    tween->method<engine::Vector2>(set, {1, 1}, {1.2f, 1.2f}, 0.2);
    tween->method<engine::Vector2>(set, {1.2f, 1.2f}, {1, 1}, 0.2);
}

void HudView::show_opponent(const Opponent& opponent) {
    if (!_opponent) return;
    _opponent->set_visible(true);
    _opponent_name->set_text(opponent.name);
    _opponent_level->set_text("Lv " + std::to_string(opponent.level));
    _opponent_rating->set_text("MMR " + std::to_string(opponent.rating));
    _opponent_rating->set_visible(opponent.rating_visible);
    if (_kit)
        _opponent_portrait->set_texture(opponent.avatar_icon.empty() ? nullptr : _kit->texture(opponent.avatar_icon));
}

}  // namespace game
