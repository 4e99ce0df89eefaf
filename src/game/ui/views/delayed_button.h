#pragma once
// A button that can be pressed only once it has been on screen for its delay,
// with a bar under it that fills meanwhile and goes when it is full.

#include <string>

#include "engine/core/signal.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/progress_bar.h"
#include "game/ui/delayed_button_timer.h"
#include "game/ui/views/custom_button.h"

namespace game {

class DelayedButton : public engine::BoxContainer {
public:
    DelayedButton(ButtonFeedback* feedback, double delay = DelayedButtonTimer::DEFAULT_DELAY, std::string text = "Ok");

    CustomButton& button() { return *_button; }
    engine::ProgressBar& bar() { return *_bar; }
    const DelayedButtonTimer& timer() const { return _timer; }

    engine::Signal<> button_pressed;

protected:
    void process(double delta) override;

private:
    DelayedButtonTimer _timer;
    CustomButton* _button = nullptr;
    engine::ProgressBar* _bar = nullptr;
};

}  // namespace game
