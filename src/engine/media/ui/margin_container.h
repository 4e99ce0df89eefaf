#pragma once
// One or more children filling it, less margins on each side.

#include "engine/media/ui/container.h"
#include "engine/media/ui/style_box.h"

namespace engine {

class MarginContainer : public Container {
public:
    explicit MarginContainer(Margins margins = {}, std::string name = {})
        : Container(std::move(name)), _margins(margins) {}
    void set_margins(Margins margins);
    const Margins& margins() const { return _margins; }

protected:
    Vector2 content_minimum_size() const override;
    void sort_children() override;

private:
    Margins _margins;
};

}  // namespace engine
