#pragma once
// A tutorial's preview clip: small frames of the game stacked top to bottom
// in one PNG picture (pixel art compresses well there, our engine reads PNG,
// and every frame is plain to review), played in a loop at a fixed rate.

namespace game {

struct TutorialClip {
    static constexpr int FRAME_WIDTH = 320;
    static constexpr int FRAME_HEIGHT = 180;
    static constexpr double FRAMES_PER_SECOND = 4;

    // The frames a picture of this height holds; 0 when it holds none.
    static constexpr int frame_count(int picture_width, int picture_height) {
        return picture_width == FRAME_WIDTH && picture_height > 0 ? picture_height / FRAME_HEIGHT : 0;
    }
};

}  // namespace game
