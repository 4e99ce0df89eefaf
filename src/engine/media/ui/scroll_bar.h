#pragma once
// A vertical bar showing which part of a longer content is in view; dragging
// the grabber or clicking the track scrolls.

#include "engine/media/ui/control.h"

namespace engine {

class ScrollBar : public Control {
public:
    static constexpr float WIDTH = 12;
    static constexpr float MIN_GRABBER = 16;

    explicit ScrollBar(std::string name = {});

    // Content and view lengths in pixels, and the scroll offset.
    void set_range(float content, float page);
    void set_value(float value);
    float value() const { return _value; }
    float max_value() const;
    // The grabber in local coordinates: top and length.
    std::pair<float, float> grabber() const;

    // Sent while the player drags or clicks; not for set_value.
    Signal<float> scrolled;

protected:
    Vector2 content_minimum_size() const override { return {WIDTH, 0}; }
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void draw(DrawContext& context) override;

private:
    float _content = 0, _page = 0, _value = 0;
    bool _dragging = false;
    float _grab_offset = 0;  // pointer to grabber top while dragging
};

}  // namespace engine
