#pragma once
// Signals with scoped connections. A Connection disconnects when it is
// destroyed; when the signal dies first, the connection turns inert.
// Emitting is safe while slots connect or disconnect (new slots wait for the
// next emit, removed ones are skipped at once).
// A slot may carry a close hook: it runs once when the signal is destroyed or
// disconnects all slots while the slot is still connected. Suspended tasks use
// it so that waiting on a dead signal cancels them instead of leaving them
// stuck (see signal_awaiter.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SignalStateBase {
    virtual ~SignalStateBase() = default;
    virtual void disconnect(uint64_t id) = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalStateBase> state, uint64_t id) : _state(std::move(state)), _id(id) {}
    ~Connection() { disconnect(); }
    Connection(Connection&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void disconnect() {
        if (auto s = _state.lock(); s && _id != 0) s->disconnect(_id);
        _state.reset();
        _id = 0;
    }
    // Keeps the slot connected for the signal's whole life.
    void detach() {
        _state.reset();
        _id = 0;
    }
    bool connected() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::SignalStateBase> _state;
    uint64_t _id = 0;
};

// Holds any number of connections and drops them together.
class ConnectionList {
public:
    void add(Connection c) { _connections.push_back(std::move(c)); }
    ConnectionList& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { _connections.clear(); }
    size_t size() const { return _connections.size(); }

private:
    std::vector<Connection> _connections;
};

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;
    using CloseHook = void (*)(void* context);

    // The slot list is made by the first connect: most signals (a hero's stat changes in a
    // battle resolution, say) never get a listener, and emitting them then costs nothing.
    Signal() = default;
    // Slots still run by an emit in progress (a slot destroyed the owner) are
    // not dropped; only waiting tasks are cancelled.
    ~Signal() { _close(false); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            _close(false);
            _state = std::move(other._state);
        }
        return *this;
    }

    // Listening changes nothing of what the signal's owner shows: a const owner can be listened to.
    [[nodiscard]] Connection connect(Slot slot) const { return connect_with_close(std::move(slot), nullptr, nullptr); }
    // As connect; `on_close(context)` runs if the signal dies or drops all slots while this one is connected.
    [[nodiscard]] Connection connect_with_close(Slot slot, CloseHook on_close, void* context) const {
        if (!_state) _state = std::make_shared<State>();
        uint64_t id = ++_state->next_id;
        _state->slots.push_back(Entry{id, std::move(slot), on_close, context});
        return Connection(_state, id);
    }

    void emit(Args... args) {
        if (!_state) return;
        // Keep the state alive even if a slot destroys the signal's owner.
        std::shared_ptr<State> state = _state;
        ++state->emitting;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (state->slots[i].id == 0) continue;
            // Copy: the slot may disconnect itself (and so release its own function).
            Slot slot = state->slots[i].slot;
            slot(args...);
        }
        if (--state->emitting == 0) state->compact();
    }
    void operator()(Args... args) { emit(std::forward<Args>(args)...); }

    size_t connection_count() const {
        if (!_state) return 0;
        size_t n = 0;
        for (const auto& e : _state->slots) n += e.id != 0 ? 1 : 0;
        return n;
    }
    // Drops every slot and runs the close hooks of those that had one.
    void disconnect_all() { _close(true); }

private:
    void _close(bool drop_plain_slots) {
        if (!_state) return;  // never connected, or moved from
        std::shared_ptr<State> state = _state;
        ++state->emitting;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& e = state->slots[i];
            if (e.id == 0 || (e.on_close == nullptr && !drop_plain_slots)) continue;
            e.id = 0;
            if (e.on_close != nullptr) {
                // The hook may connect or disconnect slots, so read it before calling.
                CloseHook hook = e.on_close;
                void* context = e.close_context;
                hook(context);
            }
        }
        if (--state->emitting == 0) state->compact();
    }

    struct Entry {
        uint64_t id;
        Slot slot;
        CloseHook on_close = nullptr;
        void* close_context = nullptr;
    };
    struct State : detail::SignalStateBase {
        std::vector<Entry> slots;
        uint64_t next_id = 0;
        int emitting = 0;
        void disconnect(uint64_t id) override {
            for (auto& e : slots) {
                if (e.id == id) {
                    e.id = 0;
                    break;
                }
            }
            if (emitting == 0) compact();
        }
        void compact() {
            std::erase_if(slots, [](const Entry& e) { return e.id == 0; });
        }
    };
    // Made by the first connect, which a const owner allows.
    mutable std::shared_ptr<State> _state;
};

}  // namespace engine
