// The link opener: shows a web address in the user's browser through the desktop's opener
// (xdg-open). Only http and https addresses are handed over, and only as one argument of the
// opener's argument vector, never through a shell; anything else is refused with a warning.
//
//     LinkOpener links;                       // the real opener
//     links.openUrl("https://example.org/");  // true: xdg-open was started
//     links.openUrl("");                      // false, with a warning
//
// Tests and headless runs pass their own launcher to see the argument vector without starting
// anything.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services/program_launcher.h"

namespace rf {

class LinkOpener {
  public:
    // The program handed the address, looked up on PATH.
    static constexpr std::string_view kOpenerProgram = "xdg-open";

    // Opens addresses with launchDetachedProgram.
    LinkOpener();
    explicit LinkOpener(ProgramLauncher launcher);

    // Starts {kOpenerProgram, url} when url passes checkWebAddress. False, with a warning, when
    // the address is refused or the opener could not be started.
    bool openUrl(std::string_view url) const;

  private:
    ProgramLauncher launcher_;
};

// Longest address handed over, bytes.
inline constexpr std::size_t kMaxWebAddressLength = 4096;

// True when url is an absolute http or https address (scheme in any case) with a host, made
// only of the characters an address may hold (letters, digits, "-._~:/?#[]@!$&'()*+,;=" and
// "%" followed by two hex digits), at most kMaxWebAddressLength bytes. So no spaces, no control
// or non-ASCII bytes, no quotes or backslashes. Otherwise false, with the reason in reason.
bool checkWebAddress(std::string_view url, std::string& reason);

}  // namespace rf
