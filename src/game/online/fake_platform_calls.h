#pragma once
// What the stand-in platform clients share: a record of every call the game
// made, and the answers held back until the test (or the frame) pumps them.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace game {

class FakePlatformCalls {
public:
    // Every call, as "name argument ...", in order.
    std::vector<std::string> calls;

    // Delivers the answers held so far; answers they cause wait for the next pump.
    int pump() {
        std::deque<std::function<void()>> ready;
        ready.swap(_pending);
        for (auto& answer : ready) answer();
        return static_cast<int>(ready.size());
    }
    size_t pending() const { return _pending.size(); }
    bool called(const std::string& call) const {
        for (const auto& c : calls) {
            if (c == call) return true;
        }
        return false;
    }

protected:
    void _record(std::string call) { calls.push_back(std::move(call)); }
    void _hold(std::function<void()> answer) { _pending.push_back(std::move(answer)); }

private:
    std::deque<std::function<void()>> _pending;
};

}  // namespace game
