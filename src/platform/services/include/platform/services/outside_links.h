// What the game's link buttons open: the installed link opener and the link settings (the
// maker's site, the store pages, the share text), which the app reads once from
// assets/settings/links.json (see service_settings.h). Game code opens addresses through
// openLink(), which refuses anything but http and https addresses with a warning.
#pragma once

#include <string>
#include <string_view>

namespace rf {

class LinkOpener;

// Addresses and texts as shipped in assets/settings/links.json. Every address is http or https.
struct LinkSettings {
    std::string site;       // the maker's site, its root page; pages below it are joined to it
    std::string rateUs;     // the game's store page (rate button)
    std::string moreGames;  // the maker's other games
    std::string shareSubject;
    std::string shareBody;
    std::string facebook;  // empty: the button opens nothing (the opener refuses it)
    std::string mail;
    std::string youtube;
    // Privacy policies of the advertising providers, offered in the consent dialog.
    std::string adProviderPrivacy1;
    std::string adProviderPrivacy2;
};

// The maker's terms and privacy pages: fixed paths under the site.
inline constexpr std::string_view kTermsPagePath = "tos-skyspin.html";
inline constexpr std::string_view kPrivacyPagePath = "privacypolicy-skyspin.html";

// site joined with path by exactly one "/"; empty when site is empty.
std::string pageUnderSite(std::string_view site, std::string_view path);

// The running engine's settings; empty settings (every address empty) when it has none.
const LinkSettings& linkSettings();

// The running engine's opener, or nullptr.
const LinkOpener* linkOpener();

// Opens url with the installed opener. False with a warning when none is installed or the
// opener refuses the address (empty, not http or https, malformed).
bool openLink(std::string_view url);

}  // namespace rf
