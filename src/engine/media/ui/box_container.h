#pragma once
// Children in a row (horizontal) or a column (vertical), a separation apart.
// Children flagged to expand share the spare room by their stretch ratios;
// with none expanding, the row sits at the alignment.

#include "engine/media/ui/container.h"

namespace engine {

class BoxContainer : public Container {
public:
    enum class Alignment { BEGIN, CENTER, END };

    explicit BoxContainer(bool vertical, std::string name = {});

    bool vertical() const { return _vertical; }
    // Pixels between children; negative: the theme's.
    void set_separation(float separation);
    float separation() const;
    void set_alignment(Alignment alignment);

protected:
    Vector2 content_minimum_size() const override;
    void sort_children() override;

private:
    bool _vertical;
    float _separation = -1;
    Alignment _alignment = Alignment::BEGIN;
};

}  // namespace engine
