/*
 * Keeps the two callbacks the game installs and, in a browser build, exports the C functions
 * through which the page calls them. Installing a callback replaces the previous one, and an empty
 * one counts as none.
 */
#include "platform/browser/page_hooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rf {
namespace {
std::function<std::string()>& dumpSource() {
    static std::function<std::string()> source;
    return source;
}
std::function<bool(const std::string&)>& eventSink() {
    static std::function<bool(const std::string&)> sink;
    return sink;
}
}  // namespace

void setPageDumpSource(std::function<std::string()> dump) {
    dumpSource() = std::move(dump);
}

void setPageEventSink(std::function<bool(const std::string&)> sink) {
    eventSink() = std::move(sink);
}

}  // namespace rf

#ifdef __EMSCRIPTEN__
// Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rotorfall_state_dump() {
    static std::string text;
    text = rf::dumpSource() ? rf::dumpSource()() : "null";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int rotorfall_harness_event(const char* lines) {
    // The null test must come first, because the sink takes a std::string, which can't be built
    // from null.
    return lines != nullptr && rf::eventSink() && rf::eventSink()(lines) ? 1 : 0;
}
#endif
