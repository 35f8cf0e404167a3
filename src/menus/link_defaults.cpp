/*
 * Completes the caller's four strings in place: text that is already there wins over the settings,
 * so a repeated call leaves filled fields as they are.
 */
#include "menus/link_defaults.h"

#include "platform/services/outside_links.h"

namespace menus {
namespace {

void fill(std::string& field, const std::string& setting) {
    if (field.empty()) {
        field = setting;
    }
}

}  // namespace

void takeLinkDefaults(std::string& rateUsUrl, std::string& moreGamesUrl, std::string& subject,
                      std::string& body) {
    const rf::LinkSettings& links = rf::linkSettings();
    fill(rateUsUrl, links.rateUs);
    fill(moreGamesUrl, links.moreGames);
    fill(subject, links.shareSubject);
    fill(body, links.shareBody);
}

}  // namespace menus
