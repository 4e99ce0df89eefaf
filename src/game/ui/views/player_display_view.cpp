/*
 * Builds the panel's controls and paints into them what the PlayerDisplay rules ask for through
 * the presenter calls. The constructor makes the controls first, then the rules that drive them,
 * then the tooltips that read their text from the rules. Whether the sources hold an `own` part
 * decides between the player's own panel and an opponent's, which shows no experience bars. Each
 * frame passes its time on to the rules.
 */
#include "game/ui/views/player_display_view.h"

#include <utility>

#include "engine/media/draw_context.h"
#include "engine/media/texture.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/markup_parser.h"
#include "game/data/text_mark.h"
#include "game/services.h"
#include "game/ui/text_fit.h"
#include "game/ui/tooltip_content.h"
#include "game/ui/views/banner_flair_effect.h"
#include "game/ui/views/popup_number.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/screen_services.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

// The name's height is given for names at the theme's default size; this panel's are smaller.
constexpr int NAME_FONT = 22;
// About 0.61: a height of 36 given for the default size becomes 22 here.
constexpr float NAME_HEIGHT_SCALE = NAME_FONT / 36.0f;
constexpr engine::Color GAIN_COLOR{0.196f, 0.804f, 0.196f, 1.0f};
constexpr engine::Color LOSS_COLOR{0.831f, 0.118f, 0.235f, 1.0f};

engine::Label* panel_label(engine::Control& parent, int size, engine::Color color) {
    auto* label = parent.emplace_child<engine::Label>("");
    label->set_font_size(size);
    label->set_display(true);
    label->set_font_color(color);
    label->set_outline(3, engine::Color::black());
    label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    return label;
}

// A pulse about the control's centre: out to `scale` and back.
// Returns the tween (none outside the tree) so a caller can add its end.
std::shared_ptr<engine::Tween> pulse(engine::Control& control, float scale, double out, double back) {
    if (!control.tree()) return nullptr;
    // Set on each pulse, since the label's size may have changed with its text since the last one.
    control.set_pivot(control.size() * 0.5f);
    auto tween = control.create_tween();
    auto set = [&control](const engine::Vector2& v) { control.set_scale(v); };
    tween->method<engine::Vector2>(set, {1, 1}, {scale, scale}, out);
    tween->method<engine::Vector2>(set, {scale, scale}, {1, 1}, back);
    return tween;
}

// The level lambda keeps a reference to the profile and the texture lambda keeps the `kit`
// pointer, so both must outlive the panel. A level below 1 needs 0 experience and never reaches
// the profile.
PlayerDisplayView::Sources sources_of(const ScreenServices& services, ScreenKit* kit, bool opponent, bool in_run) {
    const PlayerProfile& profile = services.player_profile();
    PlayerDisplayView::Sources sources{
        PlayerDisplay::Services{services.game_manager(), services.settings(), &services.platform_manager(),
                                [&profile](int level) { return level < 1 ? 0 : profile.total_exp_for_level_up(level); },
                                !services.game_manager().is_full_game(), in_run},
        std::nullopt, &services.tooltip_manager()};
    // Leaving `own` empty is what makes the view an opponent's panel.
    if (!opponent)
        sources.own = PlayerDisplayView::own_sources(profile, services.platform_manager(), services.settings(),
                                                     &services.event_bus());
    if (kit) {
        sources.texture = [kit](const std::string& path) { return kit->texture(path); };
        sources.renderer = &kit->renderer();
        sources.theme = kit->theme();
    }
    return sources;
}

}  // namespace

// The two lambdas read the profile and the platform when called, so each call gives the values of
// that moment. They hold references, and the signals are handed over as plain pointers, so the
// profile, platform, settings and events must outlive whoever uses the result. Without `events`
// there is no language signal to follow.
PlayerDisplay::Own PlayerDisplayView::own_sources(const PlayerProfile& profile, PlatformManager& platform,
                                                  Settings& settings, EventBus* events) {
    PlayerDisplay::Own own;
    own.profile = [&profile, &platform] {
        return PlayerDisplay::Profile{profile.level(),
                                      profile.total_earned_exp(),
                                      profile.elo(),
                                      profile.selected_frame(),
                                      profile.name_color_type(),
                                      profile.banner_flair_type(),
                                      profile.avatar_type(),
                                      std::string(platform.get_connected_external_provider()),
                                      "-1"};
    };
    // Gives an empty name while no platform is connected, without asking the platform for one.
    own.platform_username = [&platform] {
        return platform.connected_platform() == PlatformManager::Platform::NONE ? std::string()
                                                                                : platform.get_username();
    };
    own.language_changed = events ? &events->language_changed : nullptr;
    own.username_changed = &platform.username_changed;
    own.player_name_changed = &profile.player_name_changed;
    own.name_override_changed = &settings.name_override_changed;
    own.platform_avatar_changed = &platform.avatar_changed;
    own.frame_changed = &profile.player_frame_changed;
    own.name_color_changed = &profile.name_color_changed;
    own.elo_changed = &profile.elo_changed;
    own.banner_flair_changed = &profile.banner_flair_changed;
    own.avatar_changed = &profile.avatar_changed;
    return own;
}

PlayerDisplayView::PlayerDisplayView(const ScreenServices& services, ScreenKit* kit, bool opponent, bool in_run)
    : PlayerDisplayView(sources_of(services, kit, opponent, in_run)) {}

PlayerDisplayView::~PlayerDisplayView() = default;

// Gives null both when there is no picture source and when the path is empty, so callers can pass
// on whatever path they were given.
std::shared_ptr<const engine::Texture> PlayerDisplayView::_texture(const std::string& path) const {
    return _sources.texture && !path.empty() ? _sources.texture(path) : nullptr;
}

// The base class is initialised before `_sources`, so its name is chosen from `sources.own` before
// `sources` is moved from. From there on the body reads `_sources`.
PlayerDisplayView::PlayerDisplayView(Sources sources)
    : engine::Control(sources.own ? "player_display" : "opponent_display"), _sources(std::move(sources)) {
    const bool opponent = !_sources.own;
    set_size(SIZE);
    // The flair moves behind everything else of the panel.
    _flair = emplace_child<BannerFlairEffect>();
    _flair->set_rect({0, 0}, SIZE);
    _portrait = emplace_child<engine::TextureRect>();
    _portrait->set_stretch(engine::TextureRect::Stretch::SCALE);
    // The pictures fill their rectangles whatever their own size.
    _portrait->set_expand(true);
    _portrait->set_rect({6, 6}, {50, 50});
    _portrait->set_mouse_filter(MouseFilter::IGNORE);
    // Added after the portrait so that it draws over it. Both are centred on (31, 31), and the
    // frame reaches 4 further on every side: 58 across against 50.
    _frame = emplace_child<engine::TextureRect>();
    _frame->set_stretch(engine::TextureRect::Stretch::SCALE);
    _frame->set_expand(true);
    _frame->set_rect({2, 2}, {58, 58});
    _frame->set_mouse_filter(MouseFilter::IGNORE);
    auto* lines = emplace_child<engine::BoxContainer>(true);
    lines->set_separation(0);
    // The lines get 300 - 66 - 6 = 228 of width. show_name fits the name to the same sum, so the
    // two must change together.
    lines->set_rect({NAME_LEFT, 2}, {SIZE.x - NAME_LEFT - 6, SIZE.y - 4});
    lines->set_mouse_filter(MouseFilter::IGNORE);
    _name = lines->emplace_child<engine::RichTextLabel>("name_label");
    _name->set_font_size(NAME_FONT);
    _name->set_outline(3, engine::Color::black());
    _name->set_fit_content(true);
    auto* line = lines->emplace_child<engine::BoxContainer>(false);
    line->set_separation(16);
    line->set_mouse_filter(MouseFilter::IGNORE);
    _level = panel_label(*line, 20, engine::Color(1.0f, 0.85f, 0.35f));
    _rating = panel_label(*line, 20, engine::Color::white());
    // Both bars take the same rectangle, 222 wide and 5 high, starting at (66, 54). The order in
    // which they are made therefore decides which one covers the other.
    const auto bar = [this](const char* name, engine::Color fill) {
        auto* b = emplace_child<engine::ProgressBar>(name);
        b->set_rect({66, SIZE.y - 8}, {SIZE.x - 78, 5});
        b->set_mouse_filter(MouseFilter::IGNORE);
        b->set_fill_style(engine::StyleBox::flat(fill));
        return b;
    };
    _gained_bar = bar("exp_gained_bar", engine::Color(0.9f, 0.8f, 1.0f));
    _gained_bar->set_background_style(engine::StyleBox::flat(engine::Color(0.2f, 0.15f, 0.25f)));
    _progress_bar = bar("exp_progress_bar", engine::Color(0.69f, 0.44f, 1.0f));
    // The background is fully transparent so that the gained bar underneath shows through wherever
    // this one is not filled.
    _progress_bar->set_background_style(engine::StyleBox::flat(engine::Color(0, 0, 0, 0)));
    _gained_bar->set_visible(!opponent);
    _progress_bar->set_visible(!opponent);

    // Made after the controls because the presenter methods use the control pointers without
    // checking them; a call arriving any earlier would meet null.
    _rules = std::make_unique<PlayerDisplay>(_sources.rules, static_cast<PlayerDisplayPresenter&>(*this), _sources.own);

    if (!_sources.tooltips) return;
    TooltipManager& tips = *_sources.tooltips;
    // The text is made when the tooltip is asked for, so it follows the rules' current state. It
    // is escaped because a name may hold characters that would otherwise be read as markup; the
    // experience text below is parsed as it comes.
    attach_tooltip(*_name, tips, [this, &tips] {
        return std::make_unique<TextTooltip>(
            tips.parse_tooltip(engine::MarkupParser::escape(_rules->name_hover_text())));
    });
    if (!opponent)
        attach_tooltip(*_progress_bar, tips, [this, &tips] {
            return std::make_unique<TextTooltip>(tips.parse_tooltip(_rules->exp_hover_text()));
        });
}

void PlayerDisplayView::process(double delta) {
    engine::Control::process(delta);
    _rules->advance(delta);
}

void PlayerDisplayView::draw(engine::DrawContext& context) {
    context.draw_rect({0, 0}, size(), engine::Color(0.08f, 0.06f, 0.08f, 0.85f));
}

void PlayerDisplayView::set_name_min_height(float height) {
    _name->set_custom_minimum_size({0, height * NAME_HEIGHT_SCALE});
}

void PlayerDisplayView::on_theme_changed() {
    // A theme can arrive before any name was asked for; `_name_shown` keeps that case from setting
    // an empty one.
    engine::Control::on_theme_changed();
    // The room a name takes is only known with the fonts.
    if (_name_shown) show_name(_name_format, _name_text);
}

void PlayerDisplayView::show_name(const std::string& format, const std::string& name) {
    _name_shown = true;
    // on_theme_changed passes these same members in, so the assignments can be to themselves,
    // which std::string allows.
    _name_format = format;
    _name_text = name;
    NameColorData color;
    color.display_text = format;
    // Only the name is escaped, before the colour format wraps it, so the format's own markup
    // still works while brackets in a name show as plain characters.
    auto markup = [&color](std::string_view shown) {
        return color.format_name(engine::MarkupParser::escape(std::string(shown)));
    };
    // A name longer than the panel ends with an ellipsis; its tooltip still says it whole.
    const std::string shown = fit_to_width(name, SIZE.x - NAME_LEFT - 6, [this, &markup](std::string_view candidate) {
        // Without fonts nothing can be measured. A width of 0 counts as fitting, so the name stays
        // whole until the theme arrives and on_theme_changed fits it again.
        if (!_name->theme().fonts) return 0.0f;
        _name->set_markup(markup(candidate));
        return _name->measure(0).x;
    });
    // Needed even after fitting: measuring writes each candidate into the real label, and the last
    // one tried need not be the one chosen.
    _name->set_markup(markup(shown));
}

void PlayerDisplayView::show_level(int level) {
    // The number goes in after translation, so the lookup uses one fixed key for all levels and a
    // translation may place the number where it likes.
    _level->set_text(fill_text(_sources.rules.settings.translate("Lv {level}"), "{level}", std::to_string(level)));
}

void PlayerDisplayView::show_exp(double progress, int gained, int needed) {
    // At least 1, so that `needed` of 0 does not leave an empty range. With 100 needed, 40 gained
    // and a progress of 25, the upper bar covers the first quarter and the paler one shows from 25
    // to 40.
    for (engine::ProgressBar* b : {_gained_bar, _progress_bar}) b->set_range(0, std::max(needed, 1));
    _gained_bar->set_value(gained);
    _progress_bar->set_value(progress);
}

void PlayerDisplayView::show_rating(int rating, bool visible) {
    _rating->set_text(fill_text(_sources.rules.settings.translate("MMR {rating}"), "{rating}", std::to_string(rating)));
    _rating->set_visible(visible);
}

void PlayerDisplayView::show_frame(const std::string& icon) {
    _frame->set_texture(_texture(icon));
}

void PlayerDisplayView::show_banner_material(const std::string& material) {
    _banner_material = material;
    // The path is passed and remembered even when no picture could be loaded for it; the texture
    // is then null.
    _flair->set_material(material, _texture(material));
}

void PlayerDisplayView::show_avatar(const AvatarData::Picture& picture) {
    if (picture.platform_image.empty()) {
        _portrait->set_texture(_texture(picture.icon));
        return;
    }
    // Without a renderer, or when the image cannot be turned into a texture, the portrait keeps
    // the picture it had.
    if (!_sources.renderer) return;
    if (auto texture = engine::Texture::from_image(*_sources.renderer, picture.platform_image))
        _portrait->set_texture(std::make_shared<const engine::Texture>(std::move(*texture)));
}

void PlayerDisplayView::play_level_up(bool key_popup) {
    pulse(*_level, 1.2f, 0.2, 0.2);
    // The pulse above does not depend on these; only the pop-up needs a theme for its text and a
    // tree to run its tween in.
    if (!key_popup || !_sources.theme || !tree()) return;
    // The unlock key each level grants rises from the portrait's bottom centre.
    PopupNumber::Look look;
    look.text = "+1";
    const auto rect = _portrait->screen_rect();
    look.start_position = rect.position + engine::Vector2{rect.size.x * 0.5f, rect.size.y};
    look.height = 40;
    // No spread, and no drift in the spawn call, so it rises straight up.
    look.spread = 0;
    look.texture = _texture(KEY_ICON);
    // The panel keeps no pointer to it: the pop-up frees itself when its tween ends.
    auto* popup = emplace_child<PopupNumber>(*tree(), _sources.theme);
    popup->spawn(look, 0.0f);
}

void PlayerDisplayView::play_rating_animation(bool gain) {
    // Before the panel is on screen there is nothing to animate.
    auto tween = pulse(*_rating, gain ? 1.3f : 0.7f, 0.3, 0.2);
    // Leaves before the colour changes, because without a tween nothing would turn the label white
    // again.
    if (!tween) return;
    _rating->set_font_color(gain ? GAIN_COLOR : LOSS_COLOR);
    engine::Label* label = _rating;
    // Runs after both steps of the pulse, 0.3 + 0.2 seconds after the start.
    tween->callback([label] { label->set_font_color(engine::Color::white()); });
}

}  // namespace game
