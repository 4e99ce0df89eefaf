/*
 * Turns profile data and change signals into calls on the presenter, which does the drawing. With
 * own sources the constructor subscribes to the signals and then fills the panel once; without
 * them the setters are left to write it. Experience runs as a small state machine:
 * set_displayed_exp jumps the gained bar and enters WAITING, and advance spends elapsed time on
 * the pause, the move and any levels crossed. These methods share the displayed level, the total
 * and the bar values.
 */
#include "game/ui/player_display.h"

#include <algorithm>

#include "game/run/game_manager.h"
#include "game/run/settings.h"

namespace game {

PlayerDisplay::PlayerDisplay(Services services, PlayerDisplayPresenter& presenter, std::optional<Own> own)
    : _services(std::move(services)), _presenter(presenter), _own(std::move(own)) {
    // An opponent's panel connects to nothing: it gets a starting rating of 0, visible if the run
    // is ranked, and waits for the setters.
    if (!_own) {
        const GameManager& game = _services.game;
        _presenter.show_rating(0, game.run().is_ranked());
        return;
    }
    Own& o = *_own;
    // The three name signals share this handler, so each goes through the same precedence test.
    // The handlers capture this, which is why the panel must keep its address and can be neither
    // copied nor moved.
    const auto name_rule = [this](const std::string& name) { _name_changed(name); };
    if (o.language_changed) _connections += o.language_changed->connect([this] { _adjust_name_height(); });
    for (auto* signal : {o.username_changed, o.player_name_changed, o.name_override_changed})
        if (signal) _connections += signal->connect(name_rule);
    if (o.platform_avatar_changed)
        _connections += o.platform_avatar_changed->connect([this](const engine::Image& image) {
            _presenter.show_avatar(AvatarData::Picture{image, {}});
        });
    if (o.frame_changed)
        _connections += o.frame_changed->connect([this](FrameData::Type type) { set_player_frame(type); });
    if (o.name_color_changed)
        _connections += o.name_color_changed->connect(
            [this](NameColorData::Type type) { set_name_color(type, _services.settings.get_player_display_name()); });
    if (o.elo_changed)
        _connections += o.elo_changed->connect([this](int, int to) { _presenter.show_rating(to, true); });
    if (o.banner_flair_changed)
        _connections += o.banner_flair_changed->connect([this](BannerFlairData::Type type) { set_banner_flair(type); });
    if (o.avatar_changed)
        _connections += o.avatar_changed->connect([this](AvatarData::Type type) {
            // The signal carries just the type, so the provider and user id that go with it are
            // read from the profile at this moment.
            const Profile p = _own->profile();
            set_avatar(type, p.provider, p.external_id);
        });
    // This calls profile without testing it, so own sources must come with a callable one.
    update_display();
}

void PlayerDisplay::_adjust_name_height() {
    const std::string& locale = _services.settings.active_locale();
    const auto& small = Settings::SMALL_FONT_LOCALES;
    const bool smaller_font = std::find(small.begin(), small.end(), locale) != small.end();
    _presenter.set_name_min_height(smaller_font ? SMALL_FONT_NAME_HEIGHT : NAME_HEIGHT);
}

void PlayerDisplay::update_display() {
    if (!_own) return;
    _adjust_name_height();
    const Profile p = _own->profile();
    _displayed_level = std::max(1, p.level);
    _presenter.show_level(_displayed_level);
    init_exp(_displayed_level, p.total_exp);
    // Both totals start level with the profile, so a later total animates only if it exceeds this
    // one. Going to IDLE drops a move that was under way.
    _prev_exp = _displayed_exp = p.total_exp;
    _phase = Phase::IDLE;
    _presenter.show_rating(p.elo, true);
    set_player_frame(p.frame);
    set_name_color(p.name_color, _services.settings.get_player_display_name());
    set_banner_flair(p.banner_flair);
    set_avatar(p.avatar, p.provider, p.external_id);
}

// Decides whether an incoming name may replace the shown one. If the panel shows the platform name
// "Ann" and "Bob" arrives, "Bob" passes only when it equals the name override in the settings.
// Empty names are ignored.
void PlayerDisplay::_name_changed(const std::string& name) {
    if (name.empty()) return;
    // A platform user name outranks the profile's name; only a new override replaces it.
    if (_own->platform_username && _shown_name == _own->platform_username() &&
        name != _services.settings.values().name_override)
        return;
    set_name_color(_own->profile().name_color, name);
}

void PlayerDisplay::set_name_color(NameColorData::Type type, const std::string& name) {
    for (const auto& color : _services.game.content().group_name_colors())
        if (color && color->type == type) {
            // The name is stored only together with a matching colour; if the content has no
            // colour of this type, both the stored and the shown name stay as they were.
            _shown_name = name;
            _presenter.show_name(color->display_text, name);
            return;
        }
}

void PlayerDisplay::set_name_text(const std::string& name) {
    _shown_name = name;
    _presenter.show_name("%s", name);
}

void PlayerDisplay::set_level_number(int level) {
    _displayed_level = std::max(1, level);
    _presenter.show_level(_displayed_level);
}

void PlayerDisplay::set_rating(int rating, bool visible) {
    _presenter.show_rating(rating, visible);
}

void PlayerDisplay::set_player_frame(FrameData::Type type) {
    for (const auto& frame : _services.game.content().group_frames())
        if (frame && frame->type == type) {
            update_frame(frame.get());
            return;
        }
}

void PlayerDisplay::update_frame(const FrameData* frame) {
    _presenter.show_frame(!frame || frame->type == FrameData::NONE ? std::string() : frame->icon);
}

void PlayerDisplay::set_banner_flair(BannerFlairData::Type type) {
    for (const auto& flair : _services.game.content().group_banner_flairs())
        if (flair && flair->type == type) {
            _presenter.show_banner_material(flair->shader_material);
            return;
        }
}

// The callback captures this, so a weak handle to _alive goes along with it and expires with the
// panel.
void PlayerDisplay::set_avatar(int type, std::string_view provider, std::string_view external_id) {
    // Another platform's portrait cannot be fetched: the avatar list's default stands in.
    AvatarData::load_icon(
        type, provider, external_id, _services.game.content().group_avatars(), _services.avatars,
        [this](const AvatarData::Picture& picture) { _presenter.show_avatar(picture); },
        std::weak_ptr<const void>(_alive));
}

int64_t PlayerDisplay::_threshold(int level) const {
    return level < 1 || !_services.exp_for_level ? 0 : _services.exp_for_level(level);
}

// Sets both bars for a level without animating. If level 1 ends at 100 and level 2 at 250, level 2
// with a total of 180 gives 80 gained of 150 needed. The width is kept at 1 or more, so the clamp
// below has valid bounds.
void PlayerDisplay::init_exp(int level, int64_t total) {
    const int64_t floor = _threshold(level - 1);
    _needed = static_cast<int>(std::max<int64_t>(1, _threshold(level) - floor));
    _gained = static_cast<int>(std::clamp<int64_t>(total - floor, 0, _needed));
    _progress = _gained;
    _show_exp();
}

void PlayerDisplay::_show_exp() const {
    _presenter.show_exp(_progress, _gained, _needed);
}

void PlayerDisplay::player_level_up(int level) {
    _presenter.show_level(level);
    // Each level grants an unlock key; the demo has none to give.
    _presenter.play_level_up(_services.in_run && !_services.demo_build);
}

// A total at or below _prev_exp is stored but moves no bar. A gain is clamped to the current
// level's width from init_exp, and advance carries the rest into later levels. A new gain during a
// move starts the pause again, with the progress bar staying where it had got to.
void PlayerDisplay::set_displayed_exp(int64_t total) {
    _displayed_exp = total;
    if (total <= _prev_exp) return;
    const int64_t floor = _threshold(_displayed_level - 1);
    _gained = static_cast<int>(std::clamp<int64_t>(total - floor, 0, _needed));
    _show_exp();
    _phase = Phase::WAITING;
    _time = 0;
}

void PlayerDisplay::_start_move() {
    _phase = Phase::MOVING;
    _move_from = _progress;
    _time = 0;
}

// Loops so that one long step can cover several phases. With a delay of 0.5, a call of 0.6 seconds
// uses 0.5 on the pause and 0.1 on the move, which is then halfway.
void PlayerDisplay::advance(double seconds) {
    while (_phase != Phase::IDLE && seconds > 0) {
        if (_phase == Phase::WAITING) {
            const double left = _services.progress_delay - _time;
            if (seconds < left) {
                _time += seconds;
                return;
            }
            seconds -= std::max(0.0, left);
            _start_move();
            continue;
        }
        const double left = PROGRESS_SECONDS - _time;
        const double step = std::min(seconds, left);
        _time += step;
        seconds -= step;
        _progress = _move_from + (_gained - _move_from) * std::min(1.0, _time / PROGRESS_SECONDS);
        if (_time < PROGRESS_SECONDS) {
            _show_exp();
            return;
        }
        _progress = _gained;
        _phase = Phase::IDLE;
        const int64_t next = _threshold(_displayed_level);
        // A level without a width would never be left; it ends the roll-over.
        if (_displayed_exp >= next && next > _threshold(_displayed_level - 1)) {
            // With levels ending at 100 and 250, a total of 180 first fills level 1 to 100 of 100,
            // then shows level 2 and runs from 0 to 80 of 150 without a second pause.
            ++_displayed_level;
            player_level_up(_displayed_level);
            init_exp(_displayed_level, _displayed_exp);
            // init_exp has put the progress bar at the gained value; it must go back to empty for
            // the new level's move to be seen.
            _progress = 0;
            if (_progress < _gained) _start_move();
        }
        _show_exp();
    }
}

// Reads the profile afresh, so the text gives the real total even while the bars still animate,
// such as "80/150 {experience}".
std::string PlayerDisplay::exp_hover_text() const {
    if (!_own || !_own->profile) return {};
    const Profile p = _own->profile();
    const int64_t floor = _threshold(p.level - 1);
    return std::to_string(p.total_exp - floor) + "/" + std::to_string(_threshold(p.level) - floor) + " {experience}";
}

}  // namespace game
