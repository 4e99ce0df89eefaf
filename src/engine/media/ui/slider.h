#pragma once
// A horizontal slider: drag the grabber, click the track, or press left and
// right while it has the focus. Values snap to the step.

#include "engine/media/ui/control.h"

namespace engine {

class Slider : public Control {
public:
    static constexpr float GRABBER_WIDTH = 14;

    explicit Slider(std::string name = {});

    double min_value() const { return _min; }
    double max_value() const { return _max; }
    double step() const { return _step; }
    void set_range(double min, double max, double step = 1);
    double value() const { return _value; }
    // Clamped and snapped; sends value_changed when it changes.
    void set_value(double value);
    // One key press moves this far (the step, or a twentieth of the range without one).
    double key_step() const;
    bool editable() const { return _editable; }
    void set_editable(bool editable) { _editable = editable; }

    Signal<double> value_changed;
    // The grabber was let go after a drag.
    Signal<> drag_ended;

protected:
    Vector2 content_minimum_size() const override;
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void draw(DrawContext& context) override;

private:
    double value_at(float x) const;
    float grabber_x() const;

    double _min = 0, _max = 100, _step = 1, _value = 0;
    bool _editable = true;
    bool _dragging = false;
};

}  // namespace engine
