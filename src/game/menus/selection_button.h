#pragma once
// The buttons of the customise menu, one kind per tab: each shows its record
// (an arena's picture, an avatar, a frame around the default portrait, the
// player's name in a name colour, a sample panel with a banner flair), a
// marker while it is the tab's pressed button, and a lock over it while its
// record is locked, whose tooltip says what unlocks it.

#include <functional>
#include <memory>
#include <string>

#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/menu_logic/customize_menu.h"
#include "game/ui/views/custom_button.h"
#include "game/ui/views/menu_view_kit.h"

namespace game {

class BannerFlairEffect;

class SelectionButton : public CustomButton {
public:
    SelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry, engine::Vector2 size, std::string name);

    // Shows the entry's marker and lock.
    void show(const CustomizeMenu::Entry& entry);
    bool shows_marker() const { return _marker; }
    // The lock over the button (shown while the record is locked); the pointer on it opens its tooltip.
    engine::Control& lock_overlay() const { return *_lock; }
    // The lock's tooltip text, with the value put in.
    void set_lock_text(std::string markup, std::string value_name, int value);

protected:
    void draw(engine::DrawContext& context) override;
    const MenuViewKit& kit() const { return _kit; }
    // The picture filling the button, inset from its border.
    engine::TextureRect* add_picture(const std::string& icon, float inset);

private:
    MenuViewKit _kit;
    engine::Control* _lock = nullptr;
    bool _marker = false;
};

class BackgroundSelectionButton : public SelectionButton {
public:
    BackgroundSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry);
};

class AvatarSelectionButton : public SelectionButton {
public:
    // `platform_picture` asks for the platform's picture of the player; the button shows it when it arrives.
    using PlatformPicture = std::function<void(std::function<void(const engine::Image&)>, std::weak_ptr<const void>)>;
    AvatarSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry,
                          const PlatformPicture& platform_picture);
    // Whether the platform's picture replaced the record's icon.
    bool shows_platform_picture() const { return _from_platform; }

private:
    engine::TextureRect* _picture = nullptr;
    bool _from_platform = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class FrameSelectionButton : public SelectionButton {
public:
    FrameSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry);
};

class NameColorSelectionButton : public SelectionButton {
public:
    // `name` is plain text; it goes into the format's one place.
    NameColorSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry, const std::string& name);
    engine::RichTextLabel& name_label() const { return *_label; }

private:
    engine::RichTextLabel* _label = nullptr;
};

class BannerFlairSelectionButton : public SelectionButton {
public:
    BannerFlairSelectionButton(const MenuViewKit& kit, const CustomizeMenu::Entry& entry);
    BannerFlairEffect& sample() const { return *_sample; }

private:
    BannerFlairEffect* _sample = nullptr;
};

}  // namespace game
