// Fills the link and share texts a menu component leaves empty in scene data from the installed
// link settings, so the shipped addresses are written in one place.
#pragma once

#include <string>

namespace menus {

void takeLinkDefaults(std::string& rateUsUrl, std::string& moreGamesUrl, std::string& subject,
                      std::string& body);

}  // namespace menus
