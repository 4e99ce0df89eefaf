#pragma once
// A button showing one choice of a list; pressing it opens the list below it
// over a modal layer (the controller's focus moves into the list, back or a
// click outside closes it), and picking an entry selects it.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/media/ui/button.h"

namespace engine {

class ModalLayer;

class OptionButton : public Button {
public:
    explicit OptionButton(std::string name = {});
    ~OptionButton() override;

    void add_item(std::string text);
    void clear_items();
    size_t item_count() const { return _items.size(); }
    const std::string& item_text(size_t index) const { return _items.at(index); }
    // -1 for none.
    int selected() const { return _selected; }
    // Shows the item; sends nothing (item_selected is for the player's choices).
    void select(int index);
    // The screen area the open list covers and blocks (logical coordinates).
    void set_popup_area(Vector2 position, Vector2 size);
    bool is_open() const { return _popup.get() != nullptr; }
    void open();
    void close();
    // Entries of the open list (for tests and tools); empty when closed.
    std::vector<Button*> popup_entries() const;

    Signal<int> item_selected;

protected:
    void on_pressed() override;

private:
    std::vector<std::string> _items;
    int _selected = -1;
    Vector2 _area_position;
    Vector2 _area_size{1920, 1080};
    Handle<ModalLayer> _popup;
    Handle<Control> _context;
    Connection _back;
    ConnectionList _popup_connections;
};

}  // namespace engine
