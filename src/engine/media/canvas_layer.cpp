/*
 * Scales layer points, then adds the offset; a camera's view, if set, applies before both.
 */
#include "engine/media/canvas_layer.h"

namespace engine {

Transform2D CanvasLayer::view_transform() const {
    Transform2D own = Transform2D::translation(_offset) * Transform2D::scaling(_scale);
    if (Camera2D* camera = _camera.get()) return own * camera->view_transform();
    return own;
}

}  // namespace engine
