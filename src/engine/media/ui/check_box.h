#pragma once
// A toggle with a box that shows a tick when on, and a caption beside it.

#include "engine/media/ui/button.h"

namespace engine {

class CheckBox : public Button {
public:
    static constexpr float BOX_SIZE = 20;
    static constexpr float GAP = 8;

    explicit CheckBox(std::string text = {}, std::string name = {});

protected:
    Vector2 content_minimum_size() const override;
    void draw(DrawContext& context) override;
};

}  // namespace engine
