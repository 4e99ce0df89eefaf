#include "engine/media/ui/option_button.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"

namespace engine {

OptionButton::OptionButton(std::string name) : Button({}, std::move(name)) {}

OptionButton::~OptionButton() = default;

void OptionButton::add_item(std::string text) {
    _items.push_back(std::move(text));
    if (_selected < 0) select(0);
}

void OptionButton::clear_items() {
    close();
    _items.clear();
    _selected = -1;
    set_text({});
}

void OptionButton::select(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    _selected = index;
    set_text(_items[static_cast<size_t>(index)]);
}

void OptionButton::set_popup_area(Vector2 position, Vector2 size) {
    _area_position = position;
    _area_size = size;
}

void OptionButton::on_pressed() {
    if (is_open())
        close();
    else
        open();
}

std::vector<Button*> OptionButton::popup_entries() const {
    std::vector<Button*> out;
    ModalLayer* popup = _popup.get();
    if (!popup || popup->child_count() == 0) return out;
    Node* list = popup->child(0)->child(0);
    for (size_t i = 0; i < list->child_count(); ++i) out.push_back(static_cast<Button*>(list->child(i)));
    return out;
}

void OptionButton::open() {
    if (is_open() || _items.empty()) return;
    // On the Gui's layer the list draws above everything and no scroll area clips it;
    // without a Gui it goes above this control's layer, in its coordinates.
    Gui* g = gui();
    ModalLayer* popup = nullptr;
    Vector2 below;  // the button's bottom left in the popup's coordinates
    if (g) {
        popup = g->emplace_child<ModalLayer>(Color(0, 0, 0, 0));
        // Far from the button in the tree, the list still wears the button's fonts.
        popup->set_theme(inherited_theme());
        popup->set_rect(_area_position, _area_size);
        TextRect r = screen_rect();
        below = r.position + Vector2{0, r.size.y} - _area_position;
    } else {
        popup = emplace_child<ModalLayer>(Color(0, 0, 0, 0));
        popup->set_z_as_relative(false);
        popup->set_z_index(4096);
        Vector2 origin = global_transform().inverse().xform(_area_position);
        popup->set_rect(origin, _area_size);
        below = Vector2{0, size().y} - origin;
    }
    auto* panel = popup->emplace_child<PanelContainer>();
    auto* list = panel->emplace_child<BoxContainer>(true);
    list->set_separation(0);
    for (size_t i = 0; i < _items.size(); ++i) {
        auto* entry = list->emplace_child<Button>(_items[i]);
        int index = static_cast<int>(i);
        Handle<Control> self(this);
        _popup_connections += entry->pressed.connect([self, index] {
            auto* option = static_cast<OptionButton*>(self.get());
            if (!option) return;
            option->select(index);
            option->close();
            option->item_selected.emit(index);
        });
    }
    // Just below the button, as wide as it at least.
    panel->set_rect(below, {size().x, 0});
    _popup = Handle<ModalLayer>(popup);
    Handle<Control> self(this);
    _popup_connections += popup->outside_clicked.connect([self] {
        if (auto* option = static_cast<OptionButton*>(self.get())) option->close();
    });
    if (g) {
        auto entries = popup_entries();
        Button* first = entries[static_cast<size_t>(std::max(_selected, 0))];
        g->push_context(first);
        _context = Handle<Control>(first);
        _back = g->back_pressed.connect([self] {
            if (auto* option = static_cast<OptionButton*>(self.get())) option->close();
        });
    }
}

void OptionButton::close() {
    ModalLayer* popup = _popup.get();
    if (!popup) return;
    _popup = {};
    _back.disconnect();
    popup->queue_free();
    if (Gui* g = gui()) {
        // Pop the list's context now, so the focus comes back here and not to the context below.
        if (Control* entry = _context.get()) g->pop_context(entry);
        g->focus_deferred(this);
    }
    _context = {};
}

}  // namespace engine
