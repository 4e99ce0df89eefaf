/*
 * Builds both parts of the panel once, hidden, and leaves show to decide which of them appear.
 * Presses go out through the Actions given at construction; an action left empty makes its control
 * do nothing. The view keeps no run state of its own: the upload box is set from the shop, and a
 * flag tells that change from a player's click.
 */
#include "game/shop/views/developer_panel_view.h"

#include <utility>

#include "engine/media/ui/label.h"
#include "game/data/text_mark.h"

namespace game {

namespace {

constexpr float BUTTON_HEIGHT = 44;

engine::Button* small_button(engine::BoxContainer& row, const std::string& caption, float width,
                             std::function<void()> action) {
    auto* button = row.emplace_child<engine::Button>(caption);
    button->set_focus_mode(engine::Control::FocusMode::ALL);
    button->set_custom_minimum_size({width, BUTTON_HEIGHT});
    button->pressed
        .connect([action = std::move(action)] {
            if (action) action();
        })
        .detach();
    return button;
}

}  // namespace

DeveloperPanelView::DeveloperPanelView(Actions actions) : _actions(std::move(actions)) {
    auto tr = [this](std::string_view text) {
        return _actions.translate ? _actions.translate(text) : std::string(text);
    };
    set_name("developer_panel");
    auto* column = emplace_child<engine::BoxContainer>(true);
    column->set_separation(8);
    auto* title = column->emplace_child<engine::Label>(tr("Developer"));
    title->set_font_size(20);
    title->set_font_color(engine::Color(1.0f, 0.8f, 0.3f));

    _debug = column->emplace_child<engine::BoxContainer>(false, "debug_part");
    _debug->set_separation(8);
    _upload = _debug->emplace_child<engine::CheckBox>(tr("Upload"));
    _upload->set_toggle_mode(true);
    _upload->set_focus_mode(FocusMode::ALL);
    _upload->set_custom_minimum_size({0, BUTTON_HEIGHT});
    _upload->toggled
        .connect([this](bool on) {
            if (!_showing && _actions.upload_toggled) _actions.upload_toggled(on);
        })
        .detach();
    _squad_id = _debug->emplace_child<engine::LineEdit>();
    _squad_id->set_focus_mode(FocusMode::ALL);
    _squad_id->set_custom_minimum_size({220, BUTTON_HEIGHT});
    _squad_id->set_max_length(MAX_SQUAD_ID_LENGTH);
    _squad_id->set_placeholder(tr("Squad id"));
    // Shared by the button and by submitting the field, so both hand over the text unparsed, empty
    // text included.
    auto load = [this] {
        if (_actions.load_squad) _actions.load_squad(_squad_id->text());
    };
    _squad_id->text_submitted.connect([load](const std::string&) { load(); }).detach();
    _load = small_button(*_debug, tr("Load"), 100, load);

    _cheats = column->emplace_child<engine::BoxContainer>(false, "cheat_part");
    _cheats->set_separation(8);
    // Each caption is paired with its cheat, so the row's order is free to differ from the enum's.
    // A cheat without an entry here gets no button, and cheat_button returns null for it.
    static constexpr std::pair<Cheat, const char*> CAPTIONS[] = {
        {ADD_COINS, mark_text("+10 coins")}, {LEVEL_UP_REWARD, mark_text("Reward")},
        {ADD_LIFE, mark_text("+1 life")},    {ADD_WIN, mark_text("+1 win")},
        {KILL, mark_text("Kill")},           {RELICS, mark_text("Relics")},
    };
    for (const auto& [cheat, caption] : CAPTIONS) {
        const auto index = static_cast<size_t>(cheat);
        _cheat_buttons[index] = small_button(*_cheats, tr(caption), 0, [this, index] {
            // The action is looked up on the press, by the enum's value and not by the place in
            // the row.
            if (_actions.cheats[index]) _actions.cheats[index]();
        });
    }
    set_visible(false);
}

void DeveloperPanelView::show(const ShopPresenter::DeveloperPanel& panel) {
    // The flag must surround set_pressed, or ticking the box from the shop would be reported back
    // as a player's toggle.
    _showing = true;
    _upload->set_pressed(panel.upload_ticked);
    _showing = false;
    _debug->set_visible(panel.debug_part);
    _cheats->set_visible(panel.cheat_part);
    set_visible(panel.debug_part || panel.cheat_part);
    // Sized last, once the visibility of both parts is settled.
    set_size(minimum_size());
}

}  // namespace game
