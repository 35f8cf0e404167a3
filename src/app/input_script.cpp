#include "app/input_script.h"

#include <algorithm>
#include <fstream>

namespace rf::app {
namespace {

struct TypeRule {
    const char* type;
    std::vector<const char*> required;
};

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
    std::ifstream in(path);
    if (!in) {
        report.error(path, "", "a readable input script");
        return false;
    }
    const size_t before = report.errors.size();
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(c); })) {
            continue;
        }
        const std::string where = "line " + std::to_string(line);
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            report.error(path, where, "a JSON object on one line");
            continue;
        }
        ScriptEvent e;
        e.line = line;
        if (j.contains("frame") && j["frame"].is_number_integer()) {
            e.frame = j["frame"].get<int64_t>();
        } else if (j.contains("t") && j["t"].is_number()) {
            e.time = j["t"].get<double>();
        } else {
            report.error(path, where + "/t", "a time \"t\" in seconds or a \"frame\" number");
            continue;
        }
        if (!j.contains("type") || !j["type"].is_string()) {
            report.error(path, where + "/type", "an event type");
            continue;
        }
        e.type = j["type"].get<std::string>();
        const auto rule = std::find_if(rules().begin(), rules().end(),
                                       [&](const TypeRule& r) { return e.type == r.type; });
        if (rule == rules().end()) {
            std::string expected = "one of";
            for (const TypeRule& r : rules()) {
                expected += std::string(&r == &rules().front() ? " " : ", ") + r.type;
            }
            report.error(path, where + "/type", expected);
            continue;
        }
        bool ok = true;
        for (const char* field : rule->required) {
            if (!j.contains(field)) {
                report.error(path, where + "/" + field, "the field \"" + std::string(field) + "\"");
                ok = false;
            }
        }
        if (ok) {
            e.data = std::move(j);
            events_.push_back(std::move(e));
        }
    }
    return report.errors.size() == before;
}

void InputScript::takeDue(double time, int64_t frame, std::vector<ScriptEvent>& out) {
    // Events are taken in file order: a line waits until the lines before it are due.
    while (next_ < events_.size()) {
        const ScriptEvent& e = events_[next_];
        const bool due = e.frame >= 0 ? frame >= e.frame : time + 1e-9 >= e.time;
        if (!due) {
            break;
        }
        out.push_back(e);
        ++next_;
    }
}

}  // namespace rf::app
