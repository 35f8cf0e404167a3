// The preference store opening any bytes as its file (and, after a 0xFF 0x00 pair, as its
// backup): no crash, and what it then saves it reads back whole.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/prefs/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const rf::fuzz::QuietLog quiet;
    namespace fs = std::filesystem;
    const fs::path dir = rf::fuzz::scratchFolder() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string_view text = rf::fuzz::asText(data, size);
    const size_t split = text.find(std::string_view("\xFF\x00", 2));
    rf::fuzz::writeFile(dir / rf::PreferenceStore::kFileName, text.substr(0, split));
    if (split != std::string_view::npos) {
        rf::fuzz::writeFile(dir / rf::PreferenceStore::kBackupFileName, text.substr(split + 2));
    }
    rf::PreferenceValues saved;
    {
        rf::PreferenceStore prefs(dir);
        prefs.setInt("FuzzRuns", prefs.getInt("FuzzRuns", 0) + 1);
        if (!prefs.flush()) {
            std::abort();
        }
        saved = prefs.values();
    }
    if (rf::PreferenceStore(dir).values() != saved) {
        std::abort();
    }
    return 0;
}
