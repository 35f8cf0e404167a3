// Scene-data faults: an empty reference used, a missing receiver, bad data met at run time.
// A fault ends the callback it happens in (the engine logs it as an error) and the frame goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace rf {

class SceneDataFault : public std::exception {
  public:
    explicit SceneDataFault(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string what_;
};

[[noreturn]] void raiseSceneDataFault(std::string_view what);

void reportFault(std::string_view where, const char* what);

// Runs fn, turning a fault (or any other exception) into a logged error naming the place.
// `where` is a string or a callable that makes one, called only when a fault happens (so the
// hot path builds no string). Returns false when fn did not complete.
template <typename Where, typename Fn>
bool runGuarded(Where&& where, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        if constexpr (std::is_invocable_v<Where>) {
            reportFault(where(), e.what());
        } else {
            reportFault(where, e.what());
        }
        return false;
    }
}

}  // namespace rf
