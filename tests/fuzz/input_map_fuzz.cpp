// The input map reader on any text: no crash, and a map read without errors reads the same
// again from the same text.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/input/input_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const rf::fuzz::QuietLog quiet;
    const std::string_view text = rf::fuzz::asText(data, size);
    rf::InputMap first;
    if (rf::parseInputMap(text, "fuzz.json", first) == 0) {
        rf::InputMap again;
        if (rf::parseInputMap(text, "fuzz.json", again) != 0 ||
            again.inputs.size() != first.inputs.size()) {
            std::abort();
        }
    }
    return 0;
}
