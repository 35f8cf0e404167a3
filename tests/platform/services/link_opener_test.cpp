/*
 * Checks which addresses LinkOpener passes on to its program launcher and which it turns down with
 * a warning. In those tests a recording launcher takes the place of the real one, so nothing is
 * started, and the outcome is read from its call list, the return value and the log. Accepted and
 * refused addresses are two parameterised suites over one case type. The log is shared by the
 * whole process, so a test clears it before it counts warnings. The last test alone starts a real
 * program.
 */
#include "platform/services/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace rf {
namespace {

// A launcher that records what it was asked to start and starts nothing.
struct RecordingLauncher {
    // One entry per launch, holding the full argument list with the program's name first.
    std::vector<std::vector<std::string>> calls;
    bool result = true;

    ProgramLauncher launcher() {
        // The function captures `this`, so the recorder must outlive the LinkOpener that holds it;
        // the tests declare it first. `result` is read at the time of the call, not when the
        // launcher is made.
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return result;
        };
    }
};

// Returns copies, so the entries stay valid if the log is cleared or grows afterwards.
std::vector<LogEntry> warnings() {
    std::vector<LogEntry> found;
    for (const LogEntry& entry : logEntries()) {
        if (entry.level == LogLevel::Warning) {
            found.push_back(entry);
        }
    }
    return found;
}

struct AddressCase {
    const char* name;
    // A std::string and not a char pointer, because one case has a NUL byte in the middle, where a
    // C string would end.
    std::string url;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name, which keeps
    // control characters from the address out of the test output.
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

// The result becomes part of the test's name, so `name` must be unique within its suite and made
// of ASCII letters and digits.
std::string caseName(const testing::TestParamInfo<AddressCase>& info) {
    return info.param.name;
}

class AcceptedAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(AcceptedAddress, IsHandedToTheOpenerAsOneArgument) {
    clearLog();
    RecordingLauncher recorder;
    const LinkOpener links(recorder.launcher());

    EXPECT_TRUE(links.openUrl(GetParam().url));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], (std::vector<std::string>{"xdg-open", GetParam().url}));
    EXPECT_TRUE(warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    LinkOpener, AcceptedAddress,
    testing::Values(AddressCase{"Http", "http://example.org"},
                    AddressCase{"Https", "https://example.org/privacy-policy.html"},
                    AddressCase{"AnyCaseWithPortQueryAndFragment",
                                "HTTPS://Example.ORG:8443/a/b?x=1&y=%2F#part"},
                    // Harmless here: no shell ever sees the address.
                    AddressCase{"ShellCharacters", "https://example.org/search?q=a;b&c=$(d)'e'*"},
                    AddressCase{"UserAndIpv6Host", "https://user@[2001:db8::1]/~name"}),
    caseName);

class RefusedAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(RefusedAddress, IsNotOpenedAndIsReportedOnOneCleanLine) {
    clearLog();
    RecordingLauncher recorder;
    const LinkOpener links(recorder.launcher());

    EXPECT_FALSE(links.openUrl(GetParam().url));
    EXPECT_TRUE(recorder.calls.empty());
    const std::vector<LogEntry> found = warnings();
    ASSERT_EQ(found.size(), 1u);
    for (const char c : found[0].text) {
        // Accepts printable ASCII, 0x20 to 0x7E. A line break (10) or an escape (27) copied from
        // the address fails, and so does a byte above 0x7F, even where char is signed and the byte
        // reads as negative.
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "raw byte " << int(c) << " in the log line";
    }
}

// Each case breaks the address in its own way. NulByte gives its length, 20 characters up to the
// slash plus the NUL and the x, because without the 22 the string would stop at the NUL and be a
// valid address. TooLong has 20 + 5000 characters.
INSTANTIATE_TEST_SUITE_P(
    LinkOpener, RefusedAddress,
    testing::Values(AddressCase{"Empty", ""}, AddressCase{"File", "file:///etc/passwd"},
                    AddressCase{"Javascript", "javascript:alert(1)"},
                    AddressCase{"ShellCommand", "x; rm -rf ~"},
                    AddressCase{"Ftp", "ftp://example.org/"},
                    AddressCase{"Mailto", "mailto:someone@example.org"},
                    AddressCase{"OneSlash", "http:/example.org"}, AddressCase{"NoHost", "https://"},
                    AddressCase{"PathOnly", "https:///path-only"},
                    AddressCase{"LeadingSpace", " https://example.org"},
                    AddressCase{"Space", "https://example.org/with space"},
                    AddressCase{"LineBreak", "https://example.org/\nsecond-line"},
                    AddressCase{"TerminalEscape", "https://example.org/\x1b[31mred"},
                    AddressCase{"Quotes", "https://example.org/\"quoted\""},
                    AddressCase{"Backticks", "https://example.org/`id`"},
                    AddressCase{"Backslash", "https://example.org/back\\slash"},
                    AddressCase{"LonePercent", "https://example.org/50%"},
                    AddressCase{"BadPercentEscape", "https://example.org/%zz"},
                    AddressCase{"NonAscii", "https://ex\xC3\xA4mple.org/"},
                    AddressCase{"NulByte", std::string("https://example.org/\0x", 22)},
                    AddressCase{"TooLong", "https://example.org/" + std::string(5000, 'a')}),
    caseName);
// The address is a good one, so the launcher is called once, with no second try. The recorder logs
// nothing itself, so the one warning comes from LinkOpener.
TEST(LinkOpener, ReportsAnOpenerThatCannotStart) {
    clearLog();
    RecordingLauncher recorder;
    recorder.result = false;
    const LinkOpener links(recorder.launcher());

    EXPECT_FALSE(links.openUrl("https://example.org/"));
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(warnings().size(), 1u);
}

// `true` ignores its arguments and has to be on the machine's path. The two failures, an unknown
// program and an empty list with nothing to start, must return false and log one warning each,
// which makes the 2 at the end.
TEST(ProgramLauncher, StartsARealProgramAndReportsAMissingOne) {
    clearLog();
    EXPECT_TRUE(launchDetachedProgram({"true", "--ignored"}));
    EXPECT_TRUE(warnings().empty());

    EXPECT_FALSE(launchDetachedProgram({"rotorfall-no-such-program"}));
    EXPECT_FALSE(launchDetachedProgram({}));
    EXPECT_EQ(warnings().size(), 2u);
}

}  // namespace
}  // namespace rf
