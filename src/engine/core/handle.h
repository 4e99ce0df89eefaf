#pragma once
// A weak reference to a node (or anything with a lifetime token): get()
// returns null once the object has been freed.

#include <memory>

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    // T needs `lifetime_token()` returning a shared_ptr that dies with the object.
    explicit Handle(T* object) : _object(object) {
        if (object != nullptr) _token = object->lifetime_token();
    }
    template <typename U>
    Handle(const Handle<U>& other) : _object(other.get()), _token(other._token) {}

    T* get() const { return _token.expired() ? nullptr : _object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() {
        _object = nullptr;
        _token.reset();
    }

private:
    template <typename U>
    friend class Handle;
    T* _object = nullptr;
    std::weak_ptr<const void> _token;
};

}  // namespace engine
