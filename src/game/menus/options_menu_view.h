#pragma once
// The options screen over the main menu or the pause menu: one row per
// option in a scrolling list, each acting at once, and Back, which saves.
// It works while the game is paused.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/option_button.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/slider.h"
#include "game/menu_logic/options_menu.h"
#include "game/ui/views/popup_views.h"

namespace game {

class GamepadControls;

class OptionsMenuView : public PopupView {
public:
    using Row = OptionsMenu::Row;

    explicit OptionsMenuView(const ScreenContext& context);
    ~OptionsMenuView() override;

    OptionsMenu& rules() { return *_rules; }
    // The whole row (caption and control), hidden when the row is.
    engine::Control* row(Row which) const { return _rows[index(which)].box; }
    engine::Label* caption(Row which) const { return _rows[index(which)].caption; }
    // The row's control: a slider, a check box, a text field, a list or the language's name.
    engine::Control* control(Row which) const { return _rows[index(which)].control; }
    engine::Button* previous_language_button() const { return _previous_language; }
    engine::Button* next_language_button() const { return _next_language; }
    engine::Label* language_label() const { return _language; }
    engine::Button* back_button() const { return _back; }
    engine::ScrollContainer* list() const { return _scroll; }
    // The layer behind the panel, blurred or plain as the option says.
    engine::ModalLayer* backdrop() { return dialog().layer; }

    // B on the controller leaves by Back, though the focus starts on the language.
    void back() override;

protected:
    engine::Control* safe_button() const override { return _previous_language; }
    void process(double delta) override;

private:
    struct RowParts {
        engine::Control* box = nullptr;
        engine::Label* caption = nullptr;
        engine::Control* control = nullptr;
        const char* text = nullptr;
    };
    static size_t index(Row which) { return static_cast<size_t>(which); }

    engine::Control& _add_row(Row which, const char* text);
    engine::Slider* _add_slider(Row which, const char* text, double min, double max, double step, double value,
                                std::function<void(double)> set);
    engine::CheckBox* _add_check(Row which, const char* text, bool on, std::function<void(bool)> set);
    engine::LineEdit* _add_field(Row which, const char* text, const std::string& value,
                                 std::function<void(std::string)> set);
    engine::OptionButton* _add_list(Row which, const char* text, std::function<void(size_t)> choose);
    void _explain(Row which);
    void _fill_lists();
    // Texts, visibility and enabling after the rules changed them (a language, fullscreen).
    void _refresh();
    void _link_rows();

    std::unique_ptr<OptionsMenu> _rules;
    std::array<RowParts, OptionsMenu::ROW_COUNT> _rows{};
    engine::ScrollContainer* _scroll = nullptr;
    engine::Button* _previous_language = nullptr;
    engine::Button* _next_language = nullptr;
    engine::Label* _language = nullptr;
    engine::BoxContainer* _column = nullptr;
    engine::Button* _back = nullptr;
    engine::Slider* _volumes[2] = {};
    const GamepadControls* _controls = nullptr;
    engine::ConnectionList _connections;
};

}  // namespace game
