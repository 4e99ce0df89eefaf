#pragma once
// Whom an answer that arrives later is for. With no owner given the answer
// always goes through; a given owner that has died by then drops it.

#include <memory>
#include <utility>

namespace engine {

class WeakOwner {
public:
    WeakOwner() = default;
    // An owner whose object may already be gone still counts as given.
    WeakOwner(std::weak_ptr<const void> owner) : _given(shares_an_object(owner)), _owner(std::move(owner)) {}

    // Whether an answer for this owner is dropped.
    bool gone() const { return _given && _owner.expired(); }

private:
    // Only a default-made weak pointer shares ownership with no object at all.
    static bool shares_an_object(const std::weak_ptr<const void>& owner) {
        const std::weak_ptr<const void> nobody;
        return owner.owner_before(nobody) || nobody.owner_before(owner);
    }

    bool _given = false;
    std::weak_ptr<const void> _owner;
};

}  // namespace engine
