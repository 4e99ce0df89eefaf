#pragma once
// The rules of the panel that presents a player: portrait, frame, name in its
// colour, banner flair, level with the experience bars, and rating. The own
// panel follows the profile's notifications by itself and animates gains level
// by level; an opponent's panel follows nothing and is filled by its screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/image.h"
#include "engine/core/signal.h"
#include "game/data/avatar_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"

namespace game {

class GameManager;
class Settings;

class PlayerDisplayPresenter {
public:
    virtual ~PlayerDisplayPresenter() = default;
    virtual void set_name_min_height(float height) = 0;
    // `format` is the name colour's mark-up with one "%s"; `name` is plain text to put there.
    virtual void show_name(const std::string& format, const std::string& name) = 0;
    virtual void show_level(int level) = 0;
    // Both bars within the shown level: what has been counted up and where it is heading.
    virtual void show_exp(double progress, int gained, int needed) = 0;
    virtual void show_rating(int rating, bool visible) = 0;
    // Empty: no frame picture.
    virtual void show_frame(const std::string& icon) = 0;
    virtual void show_banner_material(const std::string& material) = 0;
    virtual void show_avatar(const AvatarData::Picture& picture) = 0;
    // The level number pulses; with `key_popup` a "+1" key rises from the portrait.
    virtual void play_level_up(bool key_popup) = 0;
    virtual void play_rating_animation(bool gain) = 0;
};

class PlayerDisplay {
public:
    static constexpr double PROGRESS_SECONDS = 0.2;
    static constexpr float NAME_HEIGHT = 36;
    static constexpr float SMALL_FONT_NAME_HEIGHT = 40;

    // What the panel shows of its player.
    struct Profile {
        int level = 1;
        int64_t total_exp = 0;
        int elo = 0;
        FrameData::Type frame = FrameData::NONE;
        NameColorData::Type name_color = NameColorData::NONE;
        BannerFlairData::Type banner_flair = BannerFlairData::NONE;
        AvatarData::Type avatar = AvatarData::DEFAULT;
        // The connected platform's provider id and the local user's id.
        std::string provider;
        std::string external_id = "-1";
    };

    struct Services {
        const GameManager& game;
        Settings& settings;
        AvatarSource* avatars = nullptr;
        // The total experience that leaves a level (0 below level 1).
        std::function<int(int level)> exp_for_level;
        bool demo_build = false;
        // The key pop-up shows in the shop and in battle only.
        bool in_run = false;
        // Between the gained bar's jump and the progress bar's move.
        double progress_delay = 0.5;
    };

    // The own panel's sources; a signal left null is not followed.
    struct Own {
        std::function<Profile()> profile;
        std::function<std::string()> platform_username;
        const engine::Signal<>* language_changed = nullptr;
        const engine::Signal<const std::string&>* username_changed = nullptr;
        const engine::Signal<const std::string&>* player_name_changed = nullptr;
        const engine::Signal<const std::string&>* name_override_changed = nullptr;
        const engine::Signal<const engine::Image&>* platform_avatar_changed = nullptr;
        const engine::Signal<FrameData::Type>* frame_changed = nullptr;
        const engine::Signal<NameColorData::Type>* name_color_changed = nullptr;
        const engine::Signal<int, int>* elo_changed = nullptr;
        const engine::Signal<BannerFlairData::Type>* banner_flair_changed = nullptr;
        const engine::Signal<AvatarData::Type>* avatar_changed = nullptr;
    };

    // Without `own` the panel shows an opponent.
    PlayerDisplay(Services services, PlayerDisplayPresenter& presenter, std::optional<Own> own);
    PlayerDisplay(const PlayerDisplay&) = delete;
    PlayerDisplay& operator=(const PlayerDisplay&) = delete;

    bool is_opponent_display() const { return !_own; }

    void update_display();
    void set_player_frame(FrameData::Type type);
    void update_frame(const FrameData* frame);
    void set_name_color(NameColorData::Type type, const std::string& name);
    void set_avatar(int type, std::string_view provider, std::string_view external_id);
    void set_banner_flair(BannerFlairData::Type type);
    void init_exp(int level, int64_t total);
    void player_level_up(int level);
    void play_gain_elo_animation() { _presenter.play_rating_animation(true); }
    void play_lose_elo_animation() { _presenter.play_rating_animation(false); }
    // The screen writes an opponent's panel directly.
    void set_name_text(const std::string& name);
    void set_level_number(int level);
    void set_rating(int rating, bool visible);

    int displayed_level() const { return _displayed_level; }
    void set_displayed_level(int level) { _displayed_level = level; }
    int64_t displayed_exp() const { return _displayed_exp; }
    // Above prev_exp the gained bar jumps there and the progress bar follows, level by level.
    void set_displayed_exp(int64_t total);
    void add_displayed_exp(int amount) { set_displayed_exp(_displayed_exp + amount); }
    int64_t prev_exp() const { return _prev_exp; }
    void set_prev_exp(int64_t total) { _prev_exp = total; }
    // Moves the bar animation on.
    void advance(double seconds);
    bool animating() const { return _phase != Phase::IDLE; }
    double progress() const { return _progress; }
    int gained() const { return _gained; }

    // Own panel only: empty otherwise.
    std::string exp_hover_text() const;
    const std::string& name_hover_text() const { return _shown_name; }

private:
    enum class Phase { IDLE, WAITING, MOVING };
    int64_t _threshold(int level) const;
    void _name_changed(const std::string& name);
    void _adjust_name_height();
    void _start_move();
    void _show_exp() const;

    Services _services;
    PlayerDisplayPresenter& _presenter;
    std::optional<Own> _own;
    std::string _shown_name;
    int _displayed_level = 1;
    int64_t _displayed_exp = 0;
    int64_t _prev_exp = 0;
    int _needed = 1;
    int _gained = 0;
    double _progress = 0;
    double _move_from = 0;
    double _time = 0;
    Phase _phase = Phase::IDLE;
    // Dropped portrait answers once the panel has gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    engine::ConnectionList _connections;
};

}  // namespace game
