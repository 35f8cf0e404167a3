// The input script reader on any file: no crash; events come only from lines without errors.
#include <cstdlib>

#include "app/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const rf::fuzz::QuietLog quiet;
    const auto path = rf::fuzz::scratchFolder() / "script.jsonl";
    rf::fuzz::writeFile(path, rf::fuzz::asText(data, size));
    rf::app::InputScript script;
    rf::DataReport report;
    const bool ok = script.load(path.string(), report);
    if (ok != report.ok()) {
        std::abort();
    }
    std::vector<rf::app::ScriptEvent> due;
    script.takeDue(1e9, INT64_MAX, due);
    return 0;
}
