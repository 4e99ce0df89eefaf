#pragma once
// Every family of content classes the loader knows, each a ClassRegistry of
// its base type. A test builds its own set; the game uses standard().

#include <map>
#include <memory>

#include "game/data/content/class_registry.h"

namespace game {

namespace detail {
// One address per family; works for base classes that are only declared.
template <typename B>
inline constexpr char FAMILY_TAG = 0;
}  // namespace detail

class ContentClasses {
public:
    // The classes the game ships with.
    static ContentClasses standard();

    // The registry of family B, created empty on first use.
    template <typename B>
    ClassRegistry<B>& family() {
        auto& slot = _families[&detail::FAMILY_TAG<B>];
        if (!slot) slot = std::make_shared<ClassRegistry<B>>();
        return *std::static_pointer_cast<ClassRegistry<B>>(slot);
    }
    // The registry of family B, or null when nothing of it is registered.
    template <typename B>
    const ClassRegistry<B>* find_family() const {
        auto it = _families.find(&detail::FAMILY_TAG<B>);
        if (it == _families.end()) return nullptr;
        return static_cast<const ClassRegistry<B>*>(it->second.get());
    }

private:
    std::map<const void*, std::shared_ptr<void>> _families;
};

}  // namespace game
