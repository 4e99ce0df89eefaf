#pragma once
// Every family of content classes the loader knows, each a ClassRegistry of
// its base type. A test builds its own set; the game uses standard().

#include <map>
#include <memory>
#include <typeindex>

#include "game/data/content/class_registry.h"

namespace game {

class ContentClasses {
public:
    // The classes the game ships with.
    static ContentClasses standard();

    // The registry of family B, created empty on first use.
    template <typename B>
    ClassRegistry<B>& family() {
        auto& slot = _families[std::type_index(typeid(B))];
        if (!slot) slot = std::make_shared<ClassRegistry<B>>();
        return *std::static_pointer_cast<ClassRegistry<B>>(slot);
    }
    // The registry of family B, or null when nothing of it is registered.
    template <typename B>
    const ClassRegistry<B>* find_family() const {
        auto it = _families.find(std::type_index(typeid(B)));
        if (it == _families.end()) return nullptr;
        return static_cast<const ClassRegistry<B>*>(it->second.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _families;
};

}  // namespace game
