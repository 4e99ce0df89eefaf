#pragma once
// What the settings change on screen: the window, the frame cap and the font
// sizes. The window implements it; without one nothing is applied.

namespace game {

class SettingsDisplay {
public:
    // The sizes of the interface's text styles for the active language.
    struct FontSizes {
        int default_size = 36;      // the theme's default and the in-game labels
        int main_menu_button = 54;  // main menu buttons and ribbons
        int rich_text_bold = 45;    // bold text in rich-text labels
        friend bool operator==(const FontSizes&, const FontSizes&) = default;
    };

    virtual ~SettingsDisplay() = default;
    virtual void set_fullscreen(bool on) = 0;
    // A window of this size, centred on the screen.
    virtual void set_windowed_size(int width, int height) = 0;
    // 0: no cap.
    virtual void set_fps_limit(int fps) = 0;
    virtual void set_font_sizes(const FontSizes& sizes) = 0;
};

}  // namespace game
