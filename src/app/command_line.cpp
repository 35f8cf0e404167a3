/*
 * Turns argv into an Options value in one left-to-right pass. Options are matched by exact name,
 * and one that takes a value reads it from the next argument; numbers are checked before they are
 * stored, so a default stays in place until a good value replaces it. The first bad argument ends
 * the pass with a message in `error`, and whatever was parsed before it remains in `out`. Help and
 * version are only flags here, for the caller to act on.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace rf::app {
namespace {

// Accepts the text only when the whole of it is one number that fits T. std::from_chars skips no
// leading spaces, takes no plus sign and stops at the first character it cannot use, so "60fps"
// leaves `end` short of the end and is refused. A value out of range for T shows up in `ec`.
template <typename T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Written by hand, so a change to an option, a default or an exit code has to be repeated here.
const char* usageText() {
    return "usage: rotorfall [options]\n"
           "  --scene NAME          first scene (default: index 0 of the scene list)\n"
           "  --headless            no window, no audio device, no GL; as fast as the loop can "
           "run\n"
           "  --dt SECONDS          fixed frame time (default with --headless: 1/60)\n"
           "  --frames N | --seconds S   stop after N frames or S seconds of game time\n"
           "  --seed N              seed of the shared random generator\n"
           "  --data-dir DIR        where the preference store lives\n"
           "  --set-pref KEY=INT    store an integer before the first scene loads (repeatable)\n"
           "  --input FILE          replay an input script (JSON Lines)\n"
           "  --autoplay            a built-in player drives the real touch controls\n"
           "  --dump FILE           write the state dump when the run ends\n"
           "  --size WxH            window or virtual screen size (default 1280x720)\n"
           "  --screenshot FILE     save the last frame as PNG (--shot-frame N for another frame)\n"
           "  --log-level LEVEL     debug | info | warning | error\n"
           "  --fullscreen          start in fullscreen (windowed runs only)\n"
           "  --help, --version\n"
           "exit: 0 normal end, 1 no display (without --headless), 2 bad command line,\n"
           "      3 unreadable or invalid game data\n";
}

bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` on to the next argument, so that the loop does not go on to read the value as
        // an option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Always returns false, which lets a branch report and leave in one statement. `arg` still
        // holds the option's name, although `i` has moved on to its value.
        auto bad = [&](std::string_view v, const char* what) {
            error = std::string(arg) + ": \"" + std::string(v) + "\" is not " + what;
            return false;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--scene") {
            if (!value(v))
                return false;
            out.scene = v;
        } else if (arg == "--dt") {
            if (!value(v))
                return false;
            float dt = 0;
            // from_chars also reads "inf" and "nan" as floats. NaN would pass both range
            // comparisons, since each is false for it, so isfinite has to catch it.
            if (!parseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
                return bad(v, "a frame time in seconds (0 < dt <= 1)");
            }
            out.dt = dt;
        } else if (arg == "--frames") {
            if (!value(v))
                return false;
            int64_t n = 0;
            if (!parseNumber(v, n) || n < 0)
                return bad(v, "a frame count");
            out.frames = n;
        } else if (arg == "--seconds") {
            if (!value(v))
                return false;
            double s = 0;
            if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
                return bad(v, "a number of seconds");
            out.seconds = s;
        } else if (arg == "--seed") {
            if (!value(v))
                return false;
            uint32_t s = 0;
            if (!parseNumber(v, s))
                return bad(v, "a seed (0..4294967295)");
            out.seed = s;
        } else if (arg == "--data-dir") {
            if (!value(v))
                return false;
            if (v.empty())
                return bad(v, "a folder");
            out.dataDir = v;
        } else if (arg == "--set-pref") {
            if (!value(v))
                return false;
            // The split is at the first '=', so a key cannot contain one: "a=b=3" gives the key
            // "a" and the text "b=3", which is not an integer. Repeated options are appended in
            // order, duplicates included.
            const size_t eq = v.find('=');
            int32_t n = 0;
            if (eq == std::string_view::npos || eq == 0 || !parseNumber(v.substr(eq + 1), n)) {
                return bad(v, "KEY=INT with a 32-bit integer");
            }
            out.setPrefs.emplace_back(std::string(v.substr(0, eq)), n);
        } else if (arg == "--input") {
            if (!value(v))
                return false;
            out.inputScript = v;
        } else if (arg == "--dump") {
            if (!value(v))
                return false;
            out.dumpFile = v;
        } else if (arg == "--size") {
            if (!value(v))
                return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // For "1920x1080" the 'x' is at index 4, giving 1920 and 1080. A missing half or a
            // second 'x' fails in parseNumber, and width and height are stored only once both are
            // good.
            if (x == std::string_view::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                return bad(v, "a size WxH (64..16384 each)");
            }
            out.width = w;
            out.height = h;
        } else if (arg == "--screenshot") {
            if (!value(v))
                return false;
            out.screenshot = v;
        } else if (arg == "--shot-frame") {
            if (!value(v))
                return false;
            int64_t n = 0;
            if (!parseNumber(v, n) || n < 1)
                return bad(v, "a frame number (1 or more)");
            out.shotFrame = n;
        } else if (arg == "--log-level") {
            if (!value(v))
                return false;
            if (!parseLogLevel(v, out.logLevel))
                return bad(v, "debug, info, warning or error");
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. The test is
    // whether each was given, so "--frames 0" counts too.
    if (out.frames && out.seconds) {
        error = "--frames and --seconds cannot both be given";
        return false;
    }
    return true;
}

}  // namespace rf::app
