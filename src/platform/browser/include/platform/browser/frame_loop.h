// The frame loop of the program. On the desktop it simply calls the frame step until that returns
// false; in a browser a page must get control back after every frame, so the step runs once per
// animation frame of the page instead.
#pragma once

#include <functional>

namespace rf {

// Calls `step` once per frame until it returns false, then returns what `finish` returns. In a
// browser this never returns: the page drives the frames, and `finish` runs after the last one.
// Whatever `step` and `finish` refer to must outlive the loop; in a browser the caller's stack
// frame stays alive for that reason.
int runFrameLoop(const std::function<bool()>& step, const std::function<int()>& finish);

}  // namespace rf
