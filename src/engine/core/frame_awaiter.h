#pragma once
// `co_await tree.next_frame()`: resumes the task at the start of the next frame,
// paused or not.

#include "engine/core/waiter_list.h"

namespace engine {

class FrameAwaiter : public detail::Waiter {
public:
    using Waiter::Waiter;
};

}  // namespace engine
