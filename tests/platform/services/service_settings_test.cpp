// The settings files of the outside services: the shipped ones read cleanly, and a fault is
// reported with its file and place while the rest is still read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/service_settings.h"
#include "services_fixture.h"

namespace rf::test {
namespace {

// Loads the real asset folder, so an edit that breaks a shipped settings file fails here.
TEST(ServiceSettingsFiles, TheShippedSettingsReadCleanly) {
    ServiceSettings settings;
    DataReport report;
    EXPECT_TRUE(loadServiceSettings(std::filesystem::path(ROTORFALL_ASSETS_DIR) / "settings",
                                    settings, report));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front().describe();
    EXPECT_FALSE(settings.links.site.empty());
    EXPECT_FALSE(settings.links.rateUs.empty());
    EXPECT_FALSE(settings.links.shareSubject.empty());
    EXPECT_TRUE(settings.links.facebook.empty());
    EXPECT_GT(settings.interstitialSeconds, 0);
}

// One fault per case. The name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* links;     // links.json
    const char* services;  // services.json
    const char* place;     // "links.json: /rateUs" as the error describes it
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

// A complete links file for the cases whose fault is in services.json. Any links text used here
// must keep this moreGames address, because the test expects it in every case.
constexpr const char* kGoodLinks =
    R"({"site": "https://a.example/", "rateUs": "https://b.example/", )"
    R"("moreGames": "https://c.example/", "share": {"subject": "S", "body": "B"}})";
constexpr const char* kGoodServices = "{}";

class BadSettings : public testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, AreReportedWithFileAndPlaceAndKeepTheirDefaults) {
    const BadCase& c = GetParam();
    const auto dir = servicesScratch();
    // Each stream is a temporary that closes at the end of its statement, so both files are fully
    // written before they are loaded.
    std::ofstream(dir / "links.json") << c.links;
    std::ofstream(dir / "services.json") << c.services;
    ServiceSettings settings;
    DataReport report;
    EXPECT_FALSE(loadServiceSettings(dir, settings, report));
    std::vector<std::string> errors;
    for (const DataError& e : report.errors) {
        errors.push_back(e.describe());
    }
    // ElementsAre with a single matcher demands exactly one error: a fault must not drag further
    // messages along.
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr(c.place)));
    // This address is valid in every case, so finding it shows that reading went on around the
    // fault. The 3 below is the default splash time: no case supplies a usable value, and the -1
    // of ANegativeTime must not be stored.
    EXPECT_EQ(settings.links.moreGames, "https://c.example/");
    EXPECT_EQ(settings.splashSeconds, 3);
}

// The place names the innermost key, also when that key is absent: a share block without a body is
// reported at /share/body, not at /share.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettings,
    testing::Values(BadCase{"AFileAddress",
                            R"({"site": "https://a.example/", "rateUs": "file:///etc/passwd",
                    "moreGames": "https://c.example/", "share": {"subject": "S", "body": "B"}})",
                            kGoodServices, "links.json: /rateUs"},
                    BadCase{"AShellLikeAddress",
                            R"({"site": "https://a.example/;rm -rf", "rateUs": "https://b.example/",
                    "moreGames": "https://c.example/", "share": {"subject": "S", "body": "B"}})",
                            kGoodServices, "links.json: /site"},
                    BadCase{"AMissingShareText",
                            R"({"site": "https://a.example/", "rateUs": "https://b.example/",
                    "moreGames": "https://c.example/", "share": {"subject": "S"}})",
                            kGoodServices, "links.json: /share/body"},
                    BadCase{"AnUnknownKey", kGoodLinks, R"({"region": {"inEurope": true}})",
                            "services.json: /region/inEurope"},
                    BadCase{"ANegativeTime", kGoodLinks, R"({"houseAds": {"splashSeconds": -1}})",
                            "services.json: /houseAds/splashSeconds"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::test
