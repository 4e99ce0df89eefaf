#pragma once
// The first node of a type below a node, itself included (to aim at it or
// read it; never to press it).

#include "engine/core/node.h"

namespace test_support {

template <typename T>
T* find_below(engine::Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (size_t i = 0; i < node.child_count(); ++i) {
        if (T* found = find_below<T>(*node.child(i))) return found;
    }
    return nullptr;
}

}  // namespace test_support
