#pragma once
// One tutorial of the list: new until the player does what it teaches (or, for
// those without an action of their own, closes its preview with "Complete"),
// then done for good. Each kind differs only in what it waits for.

#include <functional>
#include <memory>

#include "engine/core/signal.h"
#include "game/data/tutorial_data.h"

namespace game {

class EventBus;
class GameManager;
class TooltipManager;

// What the tutorials wait on.
struct TutorialEvents {
    EventBus& events;
    GameManager& game;
    // None where the game has no tooltips (tools, some tests).
    TooltipManager* tooltips = nullptr;
    // A preview was closed; carries its record.
    engine::Signal<const TutorialData&>& preview_closed;
};

class Tutorial {
public:
    using State = TutorialData::State;

    explicit Tutorial(std::shared_ptr<const TutorialData> data)
        : data(std::move(data)), state(this->data->starting_state) {}
    virtual ~Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // A new tutorial starts waiting for its event; `completed` runs once, when it arrives.
    void listen(TutorialEvents& events, std::function<void(Tutorial&)> completed);
    bool is_listening() const { return _connection.connected(); }
    // Drops the subscription and marks the tutorial done; false when it was done already.
    bool set_done();

    std::shared_ptr<const TutorialData> data;
    State state;

protected:
    // The kind's own event; the base completes on closing an auto-complete preview of its record.
    virtual engine::Connection subscribe(TutorialEvents& events);
    void complete();

private:
    engine::Connection _connection;
    std::function<void(Tutorial&)> _completed;
};

}  // namespace game
