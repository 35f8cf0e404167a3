// A recorded input script: JSON Lines, one event each, applied at the start of the first frame
// whose game time is at least "t" (or at frame "frame").
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/data_error.h"
#include "platform/core/json.h"

namespace rf::app {

struct ScriptEvent {
    double time = 0;
    int64_t frame = -1;  // -1: timed by `time`
    std::string type;
    nlohmann::json data;  // the whole line, for the event's own fields
    int line = 0;
};

class InputScript {
  public:
    // Reads and checks every line; errors name the file and the line.
    bool load(const std::string& path, DataReport& report);
    // The same from lines in memory; `source` names them in errors.
    bool loadText(const std::string& text, const std::string& source, DataReport& report);
    // The events due at the start of a frame at `time` / `frame`, in file order.
    void takeDue(double time, int64_t frame, std::vector<ScriptEvent>& out);
    bool empty() const { return next_ >= events_.size(); }

  private:
    bool read(std::istream& in, const std::string& source, DataReport& report);
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace rf::app
