#pragma once
// Children at their minimum size, centred.

#include "engine/media/ui/container.h"

namespace engine {

class CenterContainer : public Container {
public:
    explicit CenterContainer(std::string name = {}) : Container(std::move(name)) {}

protected:
    Vector2 content_minimum_size() const override;
    void sort_children() override;
};

}  // namespace engine
