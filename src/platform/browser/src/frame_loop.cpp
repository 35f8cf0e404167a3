#include "platform/browser/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>
#endif

namespace rf {

#ifdef __EMSCRIPTEN__

namespace {
struct BrowserLoop {
    std::function<bool()> step;
    std::function<int()> finish;
};

void browserFrame(void* loop) {
    auto& l = *static_cast<BrowserLoop*>(loop);
    if (!l.step()) {
        emscripten_cancel_main_loop();
        l.finish();
    }
}
}  // namespace

int runFrameLoop(const std::function<bool()>& step, const std::function<int()>& finish) {
    static BrowserLoop loop;
    loop = {step, finish};
    // Leaving main() by the exception below keeps the callers' frames in memory, but the way out
    // hands their stack space back. Once main() is left, the stack is moved below them for good,
    // so that frames and page events never write over the game's state in them.
    EM_ASM({ addOnPostRun(function() { stackRestore($0); }); }, emscripten_stack_get_current());
    // 0: at the page's animation frame rate. True: leaves to the page here and never returns.
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, true);
    return 0;
}

#else

int runFrameLoop(const std::function<bool()>& step, const std::function<int()>& finish) {
    while (step()) {
    }
    return finish();
}

#endif

}  // namespace rf
