// The settings readers on any text: the first byte picks links.json, services.json or the
// project's collision matrix; no crash, and a fault is always reported with its file.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/core/json_reader.h"
#include "platform/physics/collision_matrix.h"
#include "platform/services/service_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const rf::fuzz::QuietLog quiet;
    const std::string_view text = rf::fuzz::asText(data + 1, size - 1);
    rf::DataReport report;
    bool ok = true;
    switch (data[0] % 3) {
        case 0:
        case 1: {
            const auto dir = rf::fuzz::scratchFolder() / "settings";
            std::filesystem::create_directories(dir);
            // The other file stays a sound one, so every fault found is the input's.
            rf::fuzz::writeFile(
                dir / "links.json",
                data[0] % 3 == 0 ? text : R"({"site": "", "rateUs": "", "moreGames": "",
                                          "share": {"subject": "", "body": ""}})");
            rf::fuzz::writeFile(dir / "services.json", data[0] % 3 == 1 ? text : "{}");
            rf::ServiceSettings settings;
            ok = rf::loadServiceSettings(dir, settings, report);
            break;
        }
        default: {
            rf::JsonReader reader("project.json", report);
            if (const auto doc = reader.parse(text)) {
                rf::LayerCollisionMatrix matrix;
                ok = rf::readCollisionMatrix(reader.root(*doc), matrix);
            } else {
                ok = false;
            }
        }
    }
    if (ok != report.ok()) {
        std::abort();
    }
    for (const rf::DataError& e : report.errors) {
        if (e.file.empty() || e.expected.empty()) {
            std::abort();
        }
    }
    return 0;
}
