#pragma once
// Children in rows of a fixed number of columns; each column is as wide as its
// widest child and each row as tall as its tallest. Columns and rows with an
// expanding child share the spare room.

#include "engine/media/ui/container.h"

namespace engine {

class GridContainer : public Container {
public:
    explicit GridContainer(int columns = 1, std::string name = {});

    int columns() const { return _columns; }
    void set_columns(int columns);
    // Pixels between cells; negative: the theme's separation.
    void set_separation(float h, float v);

protected:
    Vector2 content_minimum_size() const override;
    void sort_children() override;

private:
    struct Tracks {
        std::vector<float> widths, heights;
        std::vector<bool> expand_columns, expand_rows;
    };
    Tracks measure() const;
    float h_separation() const;
    float v_separation() const;

    int _columns;
    float _h_separation = -1, _v_separation = -1;
};

}  // namespace engine
