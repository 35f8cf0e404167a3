// What the page around the browser build reaches of the running game, for tests and tools: the
// page calls rotorfall_state_dump() for a JSON document, and rotorfall_harness_event(lines) to
// hand the game lines of text. What they answer is installed here; outside a browser nothing
// calls them.
#pragma once

#include <functional>
#include <string>

namespace rf {

// The text rotorfall_state_dump() returns; "null" until one is installed.
void setPageDumpSource(std::function<std::string()> dump);

// Takes the text of rotorfall_harness_event(); returns false to refuse it (the page gets 0).
void setPageEventSink(std::function<bool(const std::string&)> sink);

}  // namespace rf
