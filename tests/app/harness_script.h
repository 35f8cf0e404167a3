// Input scripts for the harness built in code: each event is kept with its time (or frame) and
// the text lists them in that order, since the harness reads lines in file order. A script uses
// one kind of timing throughout.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rf::app {

class HarnessScript {
  public:
    // `fields` are the event's JSON members without the braces and its timing.
    HarnessScript& atFrame(int frame, const std::string& fields) {
        return add(frame, "\"frame\":" + std::to_string(frame), fields);
    }
    HarnessScript& atTime(double t, const std::string& fields) {
        return add(t, "\"t\":" + std::to_string(t), fields);
    }

    // `button` of `pad` goes down at `frame` and up a frame later.
    HarnessScript& tapAtFrame(int frame, int pad, const std::string& button) {
        const std::string which = "\"button\":\"" + button + "\"";
        atFrame(frame, padEvent(pad, "pad_button_down", which));
        return atFrame(frame + 1, padEvent(pad, "pad_button_up", which));
    }
    // `button` of `pad` goes down at `t` and up `hold` seconds later.
    HarnessScript& tapAtTime(double t, int pad, const std::string& button, double hold = 0.1) {
        const std::string which = "\"button\":\"" + button + "\"";
        atTime(t, padEvent(pad, "pad_button_down", which));
        return atTime(t + hold, padEvent(pad, "pad_button_up", which));
    }

    // The members of a gamepad event of `pad`, e.g. padEvent(0, "pad_axis", "\"axis\":...").
    static std::string padEvent(int pad, const std::string& type, const std::string& more = "") {
        return "\"type\":\"" + type + "\",\"pad\":" + std::to_string(pad) +
               (more.empty() ? "" : "," + more);
    }

    std::string text() const {
        std::vector<std::pair<double, std::string>> sorted = lines_;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        for (const auto& [when, line] : sorted) {
            out += line;
        }
        return out;
    }

  private:
    HarnessScript& add(double when, const std::string& stamp, const std::string& fields) {
        lines_.emplace_back(when, "{" + stamp + "," + fields + "}\n");
        return *this;
    }

    std::vector<std::pair<double, std::string>> lines_;
};

}  // namespace rf::app
