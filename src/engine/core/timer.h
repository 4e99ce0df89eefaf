#pragma once
// A node that counts down and emits `timeout`, once or repeatedly. It counts
// like any node processes (its pause mode, the time scale unless ignored).

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class Timer : public Node {
public:
    explicit Timer(double wait_time = 1.0, bool one_shot = false);

    double wait_time() const { return _wait_time; }
    void set_wait_time(double seconds);
    bool one_shot() const { return _one_shot; }
    void set_one_shot(bool one_shot) { _one_shot = one_shot; }
    // Starts when the timer enters the tree.
    void set_autostart(bool autostart) { _autostart = autostart; }
    void set_ignore_time_scale(bool ignore) { _ignore_time_scale = ignore; }

    // (Re)starts with `seconds`, or with wait_time when not given.
    void start_timer(double seconds = -1.0);
    void stop() { _stopped = true; }
    bool is_stopped() const { return _stopped; }
    double time_left() const { return _stopped ? 0.0 : _time_left; }

    Signal<> timeout;

protected:
    void on_ready() override;
    void process(double delta) override;

private:
    double _wait_time;
    double _time_left = 0.0;
    bool _one_shot;
    bool _autostart = false;
    bool _ignore_time_scale = false;
    bool _stopped = true;
};

}  // namespace engine
