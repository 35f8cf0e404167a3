#include "platform/services/service_settings.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/data/json_file.h"
#include "platform/services/link_opener.h"

namespace rf {
namespace {

using nlohmann::json;

// Reads the values of one settings document, reporting each fault at its place.
class SettingsReader {
  public:
    SettingsReader(std::string file, DataReport& report)
        : file_(std::move(file)), report_(report) {}

    // Reports every key of object that is not in known.
    void onlyKeys(const json& object, const std::string& pointer,
                  std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) {
                found = found || key == k;
            }
            if (!found) {
                std::string list;
                for (std::string_view k : known) {
                    list += (list.empty() ? "" : ", ") + std::string(k);
                }
                fail(pointer + "/" + key, "one of the keys " + list);
            }
        }
    }
    // An object under key, or null json when absent (reported when required or not an object).
    const json* section(const json& parent, const std::string& pointer, const char* key,
                        bool required) {
        const auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) {
                fail(pointer + "/" + key, "an object");
            }
            return nullptr;
        }
        if (!it->is_object()) {
            fail(pointer + "/" + key, "an object");
            return nullptr;
        }
        return &*it;
    }
    void text(const json& parent, const std::string& pointer, const char* key, std::string& out,
              bool required) {
        const auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) {
                fail(pointer + "/" + key, "a text");
            }
            return;
        }
        if (!it->is_string()) {
            fail(pointer + "/" + key, "a text");
            return;
        }
        out = it->get<std::string>();
    }
    // A text that is empty or an http or https address.
    void address(const json& parent, const std::string& pointer, const char* key, std::string& out,
                 bool required) {
        std::string value;
        text(parent, pointer, key, value, required);
        std::string reason;
        if (!value.empty() && !checkWebAddress(value, reason)) {
            fail(pointer + "/" + key, "an http or https address (" + reason + ")");
            return;
        }
        out = value;
    }
    void flag(const json& parent, const std::string& pointer, const char* key, bool& out) {
        const auto it = parent.find(key);
        if (it == parent.end()) {
            return;
        }
        if (!it->is_boolean()) {
            fail(pointer + "/" + key, "true or false");
            return;
        }
        out = it->get<bool>();
    }
    void positive(const json& parent, const std::string& pointer, const char* key, float& out) {
        const auto it = parent.find(key);
        if (it == parent.end()) {
            return;
        }
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > 3600) {
            fail(pointer + "/" + key, "a number of seconds above 0 and at most 3600");
            return;
        }
        out = it->get<float>();
    }
    void count(const json& parent, const std::string& pointer, const char* key, int& out) {
        const auto it = parent.find(key);
        if (it == parent.end()) {
            return;
        }
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 1000000) {
            fail(pointer + "/" + key, "a whole number from 1 to 1000000");
            return;
        }
        out = it->get<int>();
    }
    void fail(const std::string& pointer, const std::string& expected) {
        report_.error(file_, pointer, expected);
        ok_ = false;
    }
    bool ok() const { return ok_; }

  private:
    std::string file_;
    DataReport& report_;
    bool ok_ = true;
};

bool readLinks(const std::filesystem::path& path, LinkSettings& out, DataReport& report) {
    const auto doc = readJsonFile(path, report);
    if (!doc) {
        return false;
    }
    SettingsReader r(path.string(), report);
    if (!doc->is_object()) {
        r.fail("", "an object of link settings");
        return false;
    }
    const json& d = *doc;
    r.onlyKeys(d, "", {"site", "rateUs", "moreGames", "share", "social", "adProviderPrivacy"});
    r.address(d, "", "site", out.site, true);
    r.address(d, "", "rateUs", out.rateUs, true);
    r.address(d, "", "moreGames", out.moreGames, true);
    if (const json* share = r.section(d, "", "share", true)) {
        r.onlyKeys(*share, "/share", {"subject", "body"});
        r.text(*share, "/share", "subject", out.shareSubject, true);
        r.text(*share, "/share", "body", out.shareBody, true);
    }
    if (const json* social = r.section(d, "", "social", false)) {
        r.onlyKeys(*social, "/social", {"facebook", "mail", "youtube"});
        r.address(*social, "/social", "facebook", out.facebook, false);
        r.address(*social, "/social", "mail", out.mail, false);
        r.address(*social, "/social", "youtube", out.youtube, false);
    }
    if (const json* ads = r.section(d, "", "adProviderPrivacy", false)) {
        r.onlyKeys(*ads, "/adProviderPrivacy", {"first", "second"});
        r.address(*ads, "/adProviderPrivacy", "first", out.adProviderPrivacy1, false);
        r.address(*ads, "/adProviderPrivacy", "second", out.adProviderPrivacy2, false);
    }
    return r.ok();
}

bool readServices(const std::filesystem::path& path, ServiceSettings& out, DataReport& report) {
    const auto doc = readJsonFile(path, report);
    if (!doc) {
        return false;
    }
    SettingsReader r(path.string(), report);
    if (!doc->is_object()) {
        r.fail("", "an object of service settings");
        return false;
    }
    const json& d = *doc;
    r.onlyKeys(d, "", {"region", "houseAds", "ratePrompt"});
    if (const json* region = r.section(d, "", "region", false)) {
        r.onlyKeys(*region, "/region", {"possiblyInEea"});
        r.flag(*region, "/region", "possiblyInEea", out.possiblyInEea);
    }
    if (const json* ads = r.section(d, "", "houseAds", false)) {
        r.onlyKeys(*ads, "/houseAds", {"splashSeconds", "interstitialSeconds"});
        r.positive(*ads, "/houseAds", "splashSeconds", out.splashSeconds);
        r.positive(*ads, "/houseAds", "interstitialSeconds", out.interstitialSeconds);
    }
    if (const json* rate = r.section(d, "", "ratePrompt", false)) {
        r.onlyKeys(*rate, "/ratePrompt", {"eventsBeforeAsking"});
        r.count(*rate, "/ratePrompt", "eventsBeforeAsking", out.rateEventsBeforeAsking);
    }
    return r.ok();
}

}  // namespace

bool loadServiceSettings(const std::filesystem::path& settingsDir, ServiceSettings& out,
                         DataReport& report) {
    const bool links = readLinks(settingsDir / "links.json", out.links, report);
    const bool services = readServices(settingsDir / "services.json", out, report);
    return links && services;
}

}  // namespace rf
