/*
 * Reads links.json and services.json into ServiceSettings and collects problems in a DataReport.
 * Each reader parses its file, checks the keys of the root object, then reads the groups one by
 * one; a bad value is reported and reading continues, so one run can list several errors. The
 * result is true only if both files added no errors. After a false result the output may be partly
 * filled.
 */
#include "platform/services/service_settings.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/json_reader.h"
#include "platform/services/link_opener.h"

namespace rf {
namespace {

// A text that is empty or an http or https address; `required` reports a missing one.
void readAddress(const JsonValue& v, std::string& out, bool required) {
    if (required && !v.require("an http or https address")) {
        return;
    }
    std::string value;
    if (!v.read(value, "a text")) {
        return;
    }
    std::string reason;
    // An empty text is accepted and stored without the address check, which leaves that link
    // unset.
    if (!value.empty() && !checkWebAddress(value, reason)) {
        v.fail("an http or https address (" + reason + ")");
        return;
    }
    // Assigned only after all checks, so a rejected value leaves the earlier one in place.
    out = value;
}

bool readLinks(const std::filesystem::path& path, LinkSettings& out, DataReport& report) {
    // The report is shared and may already hold errors. Comparing counts judges this file alone: 2
    // before and 3 after means it failed.
    const size_t before = report.errors.size();
    JsonReader reader(path.string(), report);
    const auto doc = reader.parseFile(path);
    if (!doc) {
        return false;
    }
    const JsonValue d = reader.root(*doc);
    if (!d.object({"site", "rateUs", "moreGames", "share", "social", "adProviderPrivacy"},
                  "an object of link settings")) {
        return false;
    }
    readAddress(d["site"], out.site, true);
    readAddress(d["rateUs"], out.rateUs, true);
    readAddress(d["moreGames"], out.moreGames, true);
    if (const JsonValue share = d["share"];
        share.require("an object") && share.object({"subject", "body"})) {
        // Pairs each key with the field it fills, so both texts go through the same checks.
        for (const auto& [key, text] :
             {std::pair{"subject", &out.shareSubject}, std::pair{"body", &out.shareBody}}) {
            if (share[key].require("a text")) {
                share[key].read(*text, "a text");
            }
        }
    }
    if (const JsonValue social = d["social"]; social.object({"facebook", "mail", "youtube"})) {
        // The social and privacy addresses are optional, unlike the three above: a missing one is
        // not reported by require().
        readAddress(social["facebook"], out.facebook, false);
        readAddress(social["mail"], out.mail, false);
        readAddress(social["youtube"], out.youtube, false);
    }
    if (const JsonValue ads = d["adProviderPrivacy"]; ads.object({"first", "second"})) {
        readAddress(ads["first"], out.adProviderPrivacy1, false);
        readAddress(ads["second"], out.adProviderPrivacy2, false);
    }
    return report.errors.size() == before;
}

bool readServices(const std::filesystem::path& path, ServiceSettings& out, DataReport& report) {
    const size_t before = report.errors.size();
    JsonReader reader(path.string(), report);
    const auto doc = reader.parseFile(path);
    if (!doc) {
        return false;
    }
    const JsonValue d = reader.root(*doc);
    if (!d.object({"region", "houseAds", "ratePrompt"}, "an object of service settings")) {
        return false;
    }
    if (const JsonValue region = d["region"]; region.object({"possiblyInEea"})) {
        region["possiblyInEea"].read(out.possiblyInEea);
    }
    if (const JsonValue ads = d["houseAds"]; ads.object({"splashSeconds", "interstitialSeconds"})) {
        constexpr const char* kSeconds = "a number of seconds above 0 and at most 3600";
        for (const auto& [key, seconds] :
             {std::pair{"splashSeconds", &out.splashSeconds},
              std::pair{"interstitialSeconds", &out.interstitialSeconds}}) {
            float value = 0;
            // The range passed to read() includes 0, which is not allowed as a duration, so 0 is
            // caught by the second test and reported. 0.5 is stored; while value stays 0, the
            // setting keeps what it had.
            if (ads[key].read(value, 0.0f, 3600.0f, kSeconds) && !(value > 0)) {
                ads[key].fail(kSeconds);
            } else if (value > 0) {
                *seconds = value;
            }
        }
    }
    if (const JsonValue rate = d["ratePrompt"]; rate.object({"eventsBeforeAsking"})) {
        rate["eventsBeforeAsking"].read(out.rateEventsBeforeAsking, 1, 1000000,
                                        "a whole number from 1 to 1000000");
    }
    return report.errors.size() == before;
}

}  // namespace

bool loadServiceSettings(const std::filesystem::path& settingsDir, ServiceSettings& out,
                         DataReport& report) {
    // Both results are taken before they are combined. Calling the readers inside the && would
    // skip services.json, and its errors, whenever links.json fails.
    const bool links = readLinks(settingsDir / "links.json", out.links, report);
    const bool services = readServices(settingsDir / "services.json", out, report);
    return links && services;
}

}  // namespace rf
