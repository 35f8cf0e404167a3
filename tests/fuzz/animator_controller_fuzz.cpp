// The animator controller reader on any text: no crash; a controller comes with no errors and
// errors come with no controller.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/animation/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const rf::fuzz::QuietLog quiet;
    const rf::AnimatorControllerLoad load =
        rf::parseAnimatorController(rf::fuzz::asText(data, size), "fuzz.json");
    if ((load.controller != nullptr) == !load.errors.empty()) {
        std::abort();
    }
    return 0;
}
