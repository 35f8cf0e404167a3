/*
 * Loads an input script into a queue of checked events and hands them out as the run reaches them.
 * Both load functions feed read(), which checks each line by itself and appends the good ones to
 * `events_`; takeDue() then moves `next_` forward through that list and never back. Loading again
 * therefore adds to the end of the queue.
 */
#include "app/input_script.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/core/json_reader.h"

namespace rf::app {
namespace {

struct TypeRule {
    const char* type;
    std::vector<const char*> required;
};

// The event types a script may use, each with the fields that must be present. read() checks
// presence only, not the kind of value. The table is built on the first call, and later calls
// return the same one.
const std::vector<TypeRule>& rules() {
    static const std::vector<TypeRule> r = {
        {"pointer_down", {"id", "x", "y"}},
        {"pointer_move", {"id", "x", "y"}},
        {"pointer_up", {"id", "x", "y"}},
        {"key_down", {"key"}},
        {"key_up", {"key"}},
        {"button_down", {"name"}},
        {"button_up", {"name"}},
        {"axis", {"name", "value"}},
        {"pad_added", {"pad"}},
        {"pad_removed", {"pad"}},
        {"pad_axis", {"pad", "axis", "value"}},
        {"pad_button_down", {"pad", "button"}},
        {"pad_button_up", {"pad", "button"}},
        {"press", {"target"}},
        {"release", {"target"}},
        {"click", {"target"}},
        {"click_operation", {"operation"}},
        {"send", {"component", "message"}},
        {"quit", {}},
    };
    return r;
}

}  // namespace

bool InputScript::load(const std::string& path, DataReport& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.error(path, "", "a readable input script");
        return false;
    }
    return read(in, path, report);
}

bool InputScript::loadText(const std::string& text, const std::string& source, DataReport& report) {
    std::istringstream in(text);
    return read(in, source, report);
}

// A bad line is reported and skipped rather than ending the read, so one pass reports problems
// from the whole script.
bool InputScript::read(std::istream& in, const std::string& path, DataReport& report) {
    const size_t before = report.errors.size();
    JsonReader reader(path, report);
    const JsonLimits limits;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so the numbers in messages match the file.
        ++line;
        // An empty line passes as blank, and so does one holding only the "\r" of a Windows line
        // ending, which getline leaves in place.
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
            continue;
        }
        const std::string where = "line " + std::to_string(line);
        std::string reason;
        std::optional<nlohmann::json> parsed = parseJsonText(text, limits, reason);
        if (!parsed || !parsed->is_object()) {
            report.error(path, where,
                         "a JSON object on one line" + (parsed ? "" : " (" + reason + ")"));
            continue;
        }
        const JsonValue j = reader.root(*parsed, where);
        ScriptEvent e;
        e.line = line;
        // "frame" wins when a line has both, and "t" is then not looked at. Without it `frame`
        // stays -1, which is how takeDue() knows to go by time.
        if (j["frame"].present()) {
            if (!j["frame"].read(e.frame, int64_t{0}, std::numeric_limits<int64_t>::max(),
                                 "a frame number, an integer >= 0")) {
                continue;
            }
        } else if (!j["t"].require("a time \"t\" in seconds or a \"frame\" number") ||
                   !j["t"].read(e.time, 0.0, 1e9, "a time \"t\" in seconds (0 or more)")) {
            continue;
        }
        if (!j["type"].require("an event type") || !j["type"].read(e.type, "an event type")) {
            continue;
        }
        const auto rule = std::find_if(rules().begin(), rules().end(),
                                       [&](const TypeRule& r) { return e.type == r.type; });
        if (rule == rules().end()) {
            std::string expected = "one of";
            for (const TypeRule& r : rules()) {
                expected += std::string(&r == &rules().front() ? " " : ", ") + r.type;
            }
            j["type"].fail(expected);
            continue;
        }
        bool ok = true;
        for (const char* field : rule->required) {
            // require() stands before `&& ok` so that it runs for every field and each missing one
            // is reported.
            ok = j[field].require("the field \"" + std::string(field) + "\"") && ok;
        }
        if (ok) {
            e.data = std::move(*parsed);
            events_.push_back(std::move(e));
        }
    }
    // Compares with the count at the start because the report may already hold errors from
    // elsewhere. Good lines stay queued even when this returns false.
    return report.errors.size() == before;
}

void InputScript::takeDue(double time, int64_t frame, std::vector<ScriptEvent>& out) {
    // Events are taken in file order: a line waits until the lines before it are due.
    while (next_ < events_.size()) {
        const ScriptEvent& e = events_[next_];
        // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, and an event at 1.0 should still be due then.
        const bool due = e.frame >= 0 ? frame >= e.frame : time + 1e-9 >= e.time;
        if (!due) {
            break;
        }
        out.push_back(e);
        ++next_;
    }
}

}  // namespace rf::app
