#include "game/ui/views/store_text_input.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "game/online/fake_desktop_store.h"
#include "game/online/platform_manager.h"
#include "game/ui/views/on_screen_keyboard_view.h"

namespace game {

namespace {

// Lives below the field it serves, so it ends with the field.
class StoreTextInputHook : public engine::Node {
public:
    StoreTextInputHook(engine::LineEdit& field, PlatformManager& platform)
        : engine::Node("store_text_input_hook"), _field(field), _platform(platform) {
        _connections += field.focus_entered.connect([this] {
            // The focus coming back from a keyboard the game drew does not ask again.
            if (_returning) {
                // One return is swallowed: the flag is set on dismissal if the field is then
                // without focus, and cleared here so that the next focus asks again.
                _returning = false;
                return;
            }
            ask();
        });
        _connections += field.accept_released.connect([this] { ask(); });
    }

private:
    void ask() {
        // Focus and accept can come from one press; the ticket of the first request makes the
        // second return here.
        if (_ticket || !_platform.is_running_on_steam_deck()) return;
        // The callbacks may run after the node is gone; the handle then gives null and they return
        // before touching `this`.
        engine::Handle<engine::Node> self(this);
        PlatformManager::TextField text;
        text.password = _field.secret();
        text.max_length = static_cast<int>(_field.max_length());
        text.text = _field.text();
        text.submit = [this, self](const std::string& entered) {
            if (self.get() == nullptr) return;
            _field.set_text(entered);
            // The signal carries the text read back from the field, so listeners get what the
            // field holds rather than `entered`.
            _field.text_changed.emit(_field.text());
        };
        text.dismissed = [this, self] {
            if (self.get() == nullptr) return;
            _ticket.reset();
            // A keyboard of the store's own leaves the focus where it was.
            _returning = !_field.has_focus();
        };
        _ticket = _platform.show_text_input(std::move(text));
    }

    engine::LineEdit& _field;
    PlatformManager& _platform;
    // The store's answer applies while this lives.
    std::shared_ptr<const void> _ticket;
    bool _returning = false;
    // Declared last, so it is destroyed first, before the state its handlers use.
    engine::ConnectionList _connections;
};

}  // namespace

void attach_store_text_input(engine::LineEdit& field, PlatformManager& platform) {
    field.emplace_child<StoreTextInputHook>(field, platform);
}

void show_stand_in_text_input_on_screen(FakeDesktopStore& store, std::function<engine::Control*()> overlay) {
    store.text_input_screen = [&store, overlay = std::move(overlay)](const DesktopStore::TextInput& input) {
        engine::Control* parent = overlay ? overlay() : nullptr;
        if (parent == nullptr) return false;
        // A negative max_length becomes 0 before the cast, since -1 as a size_t would be a huge
        // length.
        OnScreenKeyboard::Field field{input.text, input.password, static_cast<size_t>(std::max(0, input.max_length))};
        // Both endings answer the store: true with the text, or false with an empty one.
        open_on_screen_keyboard(
            *parent, field, [&store](const std::string& text) { store.answer_text_input(true, text); },
            [&store] { store.answer_text_input(false, {}); });
        return true;
    };
}

}  // namespace game
