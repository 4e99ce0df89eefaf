/*
 * Takes a tutorial from new to done: listen() subscribes to one event, and complete() drops that
 * subscription through set_done() before running the callback, so a second event cannot run it
 * again.
 */
#include "game/ui/tutorial/tutorial.h"

#include <utility>

namespace game {

void Tutorial::listen(TutorialEvents& events, std::function<void(Tutorial&)> completed) {
    if (state >= TutorialData::DONE) return;
    _completed = std::move(completed);
    _connection = subscribe(events);
}

bool Tutorial::set_done() {
    _connection.disconnect();
    if (state >= TutorialData::DONE) return false;
    state = TutorialData::DONE;
    return true;
}

engine::Connection Tutorial::subscribe(TutorialEvents& events) {
    return events.preview_closed.connect([this](const TutorialData& record) {
        // Records are matched by address, so an equal copy does not count.
        if (&record == data.get() && data->auto_complete) complete();
    });
}

void Tutorial::complete() {
    if (!set_done()) return;
    // The callback may outlive nothing here: the manager owns both.
    if (_completed) _completed(*this);
}

}  // namespace game
