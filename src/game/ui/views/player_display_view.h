#pragma once
// The panel that presents a player: portrait with its frame, the name in its
// colour, the banner flair, level with the two experience bars, and rating.
// It draws what its PlayerDisplay asks for; the own panel is wired to the
// profile and the platform, an opponent's is filled by its screen. The
// heads-up display and the main menu show the same panel.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/player_display.h"

namespace engine {
class Renderer;
class Texture;
struct Theme;
}  // namespace engine

namespace game {

class BannerFlairEffect;
class EventBus;
class PlatformManager;
class PlayerProfile;
class ScreenKit;
class ScreenServices;
class TooltipManager;

class PlayerDisplayView : public engine::Control, private PlayerDisplayPresenter {
public:
    static constexpr engine::Vector2 SIZE{300, 62};
    // Where the name and level lines start, right of the portrait.
    static constexpr float NAME_LEFT = 66;
    static constexpr const char* KEY_ICON = "sprites/icons/counters/keys.png";

    // What the panel is made from; any of the drawing parts may be missing (no pictures, no tooltips).
    struct Sources {
        PlayerDisplay::Services rules;
        std::optional<PlayerDisplay::Own> own;  // none: an opponent's panel
        TooltipManager* tooltips = nullptr;
        std::function<std::shared_ptr<const engine::Texture>(const std::string& path)> texture;
        engine::Renderer* renderer = nullptr;  // for the platform's pictures
        std::shared_ptr<engine::Theme> theme;  // for the key pop-up
    };

    // `kit` may be null (no pictures drawn). `in_run`: the shop or the battle.
    PlayerDisplayView(const ScreenServices& services, ScreenKit* kit, bool opponent, bool in_run);
    explicit PlayerDisplayView(Sources sources);
    ~PlayerDisplayView() override;

    // The own panel follows these: the profile, the platform's name and picture, the name setting, the language.
    static PlayerDisplay::Own own_sources(const PlayerProfile& profile, PlatformManager& platform, Settings& settings,
                                          EventBus* events);

    PlayerDisplay& rules() { return *_rules; }
    const PlayerDisplay& rules() const { return *_rules; }
    engine::ProgressBar& exp_bar() const { return *_progress_bar; }
    engine::ProgressBar& gained_bar() const { return *_gained_bar; }
    const std::string& level_text() const { return _level->text(); }
    const std::string& rating_text() const { return _rating->text(); }
    engine::Label& rating_label() const { return *_rating; }
    const std::string& banner_material() const { return _banner_material; }
    BannerFlairEffect& banner_flair() const { return *_flair; }
    engine::TextureRect& portrait() const { return *_portrait; }
    engine::TextureRect& frame() const { return *_frame; }
    engine::RichTextLabel& name_label() const { return *_name; }

protected:
    void process(double delta) override;
    void draw(engine::DrawContext& context) override;
    void on_theme_changed() override;

private:
    void set_name_min_height(float height) override;
    void show_name(const std::string& format, const std::string& name) override;
    void show_level(int level) override;
    void show_exp(double progress, int gained, int needed) override;
    void show_rating(int rating, bool visible) override;
    void show_frame(const std::string& icon) override;
    void show_banner_material(const std::string& material) override;
    void show_avatar(const AvatarData::Picture& picture) override;
    void play_level_up(bool key_popup) override;
    void play_rating_animation(bool gain) override;

    std::shared_ptr<const engine::Texture> _texture(const std::string& path) const;

    Sources _sources;
    BannerFlairEffect* _flair = nullptr;
    engine::TextureRect* _portrait = nullptr;
    engine::TextureRect* _frame = nullptr;
    engine::RichTextLabel* _name = nullptr;
    engine::Label* _level = nullptr;
    engine::Label* _rating = nullptr;
    engine::ProgressBar* _gained_bar = nullptr;
    engine::ProgressBar* _progress_bar = nullptr;
    std::string _banner_material;
    std::unique_ptr<PlayerDisplay> _rules;
    // The name last asked for, fitted again once the fonts are known.
    bool _name_shown = false;
    std::string _name_format;
    std::string _name_text;
};

}  // namespace game
