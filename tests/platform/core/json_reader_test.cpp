/*
 * Checks that JSON input is either accepted or refused with a precise error, never half applied.
 * Tables of hostile text go through the parser, the integer and float conversions and the data
 * name check, and a further test walks a document through JsonReader and JsonValue. Faults collect
 * in the DataReport handed to the reader, which is how the tests see the file, pointer and
 * expectation of each. The last test covers the escaping that keeps such messages valid UTF-8.
 */
#include "platform/core/json_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "param_name.h"
#include "platform/core/utf8.h"

namespace rf {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The result takes 2 * depth bytes, so 50000 levels make 100000 bytes. That stays below the 200000
// byte limit used here, and the depth limit has to be what refuses it.
std::string nested(int depth, char open, char close) {
    return std::string(static_cast<size_t>(depth), open) +
           std::string(static_cast<size_t>(depth), close);
}

// Each level costs six bytes and the inner value one, so 20000 levels make 120001 bytes, again
// below the length limit.
std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    text += "1" + std::string(static_cast<size_t>(depth), '}');
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
    const char* says;  // empty: the text is accepted
    // GoogleTest finds this by argument lookup and prints the short name instead of a text that
    // may run to 200002 bytes.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class ParsedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParsedText, IsRefusedAtTheDocumentWithTheReasonOrAccepted) {
    DataReport report;
    // Small explicit limits let the table sit just inside and just outside each of them.
    JsonReader reader("hostile.json", report, {.maxBytes = 200000, .maxDepth = 96});
    const std::optional<json> doc = reader.parse(GetParam().text);
    if (std::string_view(GetParam().says).empty()) {
        EXPECT_TRUE(doc.has_value());
        EXPECT_TRUE(report.ok());
        return;
    }
    EXPECT_FALSE(doc.has_value());
    // One refusal must give exactly one error. Its empty pointer stands for the whole document,
    // since no value inside it was handed out.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].file, "hostile.json");
    EXPECT_EQ(report.errors[0].pointer, "");
    EXPECT_THAT(report.errors[0].expected, HasSubstr(GetParam().says));
    // The description has to stay printable as UTF-8 even when the refused text held broken bytes.
    EXPECT_TRUE(isValidUtf8(report.errors[0].describe()));
}

// The depth limit is tested on both sides, 96 accepted and 97 refused. TooLong is 200000 spaces
// plus two brackets, 200002 bytes. NulByte passes its length of 7 explicitly, because a plain C
// string would end at the NUL and test a different text.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ParsedText,
    ::testing::Values(
        TextCase{"BeyondDouble", R"({"values": {"Level": 1e400}})", "range of a double"},
        TextCase{"BeyondDoubleNegative", "[-1e400]", "range of a double"},
        TextCase{"DeepArrays", nested(50000, '[', ']'), "nested at most 96"},
        TextCase{"DeepObjects", nestedObjects(20000), "nested at most 96"},
        TextCase{"JustTooDeep", nested(97, '[', ']'), "nested at most 96"},
        TextCase{"DeepestAllowed", nested(96, '[', ']'), ""},
        TextCase{"TooLong", "[" + std::string(200000, ' ') + "]", "at most 200000 bytes"},
        TextCase{"NotUtf8", "[\"\xC3\x28\xFF\"]", "valid JSON"},
        TextCase{"Truncated", "{\"objects\": [", "valid JSON"},
        TextCase{"NulByte", std::string("[1,\0 2]", 7), "valid JSON"},
        TextCase{"TinyAndHuge", "[4.9e-324, 1.7976931348623157e308]", ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

struct IntegerCase {
    const char* text;
    bool fits;
    // Compared only when fits is true, so the refused rows just carry 0.
    int32_t value;
    friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.text; }
};

class IntegerField : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerField, TakesOnlyWhatA32BitIntegerHolds) {
    // Starting from 7, a value none of the rows expects, reveals any write made by a refused
    // conversion.
    int32_t out = 7;
    EXPECT_EQ(jsonToInteger(json::parse(GetParam().text), out), GetParam().fits) << GetParam().text;
    EXPECT_EQ(out, GetParam().fits ? GetParam().value : 7) << "unchanged when refused";
}

// The limits are tried at the last value that fits and the first that does not, such as 2147483647
// and 2147483648. A number written with a fraction part passes when it is whole, so 3.0 gives 3
// while 2.5 is refused. Strings, booleans and null are not converted.
INSTANTIATE_TEST_SUITE_P(
    Hostile, IntegerField,
    ::testing::Values(IntegerCase{"3000000000", false, 0}, IntegerCase{"1e30", false, 0},
                      IntegerCase{"-1e30", false, 0}, IntegerCase{"2147483648", false, 0},
                      IntegerCase{"-2147483649", false, 0},
                      IntegerCase{"18446744073709551615", false, 0},
                      IntegerCase{"9.3e18", false, 0}, IntegerCase{"2.5", false, 0},
                      IntegerCase{"\"12\"", false, 0}, IntegerCase{"true", false, 0},
                      IntegerCase{"null", false, 0}, IntegerCase{"2147483647", true, 2147483647},
                      IntegerCase{"-2147483648", true, std::numeric_limits<int32_t>::min()},
                      IntegerCase{"3.0", true, 3}, IntegerCase{"-0.0", true, 0}),
    rf::test::PrintedParamName{.numbered = true});

struct FloatCase {
    const char* text;
    bool fits;
    friend void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }
};

class FloatField : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatField, TakesOnlyFiniteNumbersWithinAFloatsRange) {
    // Starts finite, so the check below holds after a refusal only if no infinity was stored.
    float out = 7;
    EXPECT_EQ(jsonToFloat(json::parse(GetParam().text), out), GetParam().fits) << GetParam().text;
    EXPECT_TRUE(std::isfinite(out));
}

// The largest float is about 3.4028e38, so 3.4e38 fits and 1e39 does not, although both are
// ordinary doubles. Too small is no fault: 1e-50 is accepted even though a float cannot tell it
// from zero.
INSTANTIATE_TEST_SUITE_P(Hostile, FloatField,
                         ::testing::Values(FloatCase{"1e39", false}, FloatCase{"-1e39", false},
                                           FloatCase{"1e308", false}, FloatCase{"\"1\"", false},
                                           FloatCase{"3.4e38", true}, FloatCase{"1e-50", true},
                                           FloatCase{"-12", true},
                                           FloatCase{"18446744073709551615", true}),
                         rf::test::PrintedParamName{.numbered = true});

struct NameCase {
    std::string name;
    bool safe;
    // The cut at 40 bytes may split a multi-byte character and some names hold invalid bytes, so
    // the text is escaped before printing.
    friend void PrintTo(const NameCase& c, std::ostream* os) {
        *os << (c.safe ? "safe " : "refused ") << escapeInvalidUtf8(c.name.substr(0, 40));
    }
};

class DataName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DataName, IsAPlainRelativeNameInsideItsFolder) {
    // checkDataName returns a value when it objects, so an empty optional means the name is
    // accepted.
    EXPECT_EQ(!checkDataName(GetParam().name).has_value(), GetParam().safe)
        << escapeInvalidUtf8(GetParam().name);
}

// Spaces, brackets, accents and inner folders are allowed. Absolute paths, dot segments, empty
// segments, control characters, backslashes and invalid UTF-8 are refused. The name with a NUL is
// built with its length of 10, since otherwise it would shrink to the harmless "Enemy".
INSTANTIATE_TEST_SUITE_P(
    Hostile, DataName,
    ::testing::Values(NameCase{"Enemy", true}, NameCase{"toolkit/Bullet", true},
                      NameCase{"Shooting Target (2)", true}, NameCase{"Crème", true},
                      NameCase{std::string(kMaxDataNameBytes, 'a'), true},
                      NameCase{std::string(300, 'a'), false}, NameCase{"", false},
                      NameCase{"/etc/hostname", false}, NameCase{"../../etc/passwd", false},
                      NameCase{"units/../../x", false}, NameCase{"..", false},
                      NameCase{"./Enemy", false}, NameCase{"units//Gun", false},
                      NameCase{"units/", false}, NameCase{std::string("Enemy\0/etc", 10), false},
                      NameCase{"Ene\nmy", false}, NameCase{"Ene\x7Fmy", false},
                      NameCase{"C:\\Windows", false}, NameCase{"bad\xFF", false}),
    rf::test::PrintedParamName{.numbered = true});

TEST(JsonReader, HandsOutValuesWithTheirPointersAndReportsEachFaultThere) {
    DataReport report;
    JsonReader reader("thing.json", report);
    const json doc = json::parse(R"({"a/b": {"x~y": [1, "two", 3000000000]}, "feilds": 1,
                                     "mass": 1e39, "on": "yes"})");
    const JsonValue root = reader.root(doc);
    // An unknown key is reported but does not make the call fail, so "feilds" adds an error while
    // the result is still true.
    EXPECT_TRUE(root.object({"a/b", "mass", "on"}));
    const JsonValue list = root["a/b"]["x~y"];
    // A JSON Pointer writes "/" inside a key as "~1" and "~" as "~0", so the keys a/b and x~y stay
    // distinguishable from path separators.
    EXPECT_EQ(list.pointer(), "/a~1b/x~0y");
    int first = 0;
    EXPECT_TRUE(list[0].read(first));
    std::string second;
    EXPECT_TRUE(list[1].read(second));
    int third = 5;
    EXPECT_FALSE(list[2].read(third));
    EXPECT_EQ(third, 5);
    float mass = 1;
    EXPECT_FALSE(root["mass"].read(mass));
    bool on = false;
    EXPECT_FALSE(root["on"].read(on));
    // Reading an absent value fails without adding an error. The require call after it is what
    // reports the value as missing, which lets callers treat a key as optional.
    EXPECT_FALSE(root["absent"].read(on));
    EXPECT_FALSE(root["absent"].require("a thing"));

    std::vector<std::string> places;
    for (const DataError& e : report.errors) {
        places.push_back(e.pointer + ": " + e.expected);
    }
    // The list is exact and in call order: five errors, with none for the silent read of the
    // absent key.
    EXPECT_THAT(places, ::testing::ElementsAre(
                            HasSubstr("/feilds: one of the keys a/b, mass, on (unknown key)"),
                            HasSubstr("/a~1b/x~0y/2: an integer in [-2.14748e+09, 2.14748e+09]"),
                            HasSubstr("/mass: a number"), HasSubstr("/on: true or false"),
                            HasSubstr("/absent: a thing (missing)")));
}

TEST(Utf8, BytesThatAreNotUtf8AreEscapedAndTheRestKept) {
    // \xC3\xA9 is a complete character and stays. The later \xC3 is followed by "(", not a
    // continuation byte, so that byte alone is escaped and the bracket is kept.
    EXPECT_EQ(escapeInvalidUtf8("ok \xC3\xA9 \xFF\xC3(end"), "ok \xC3\xA9 \\xFF\\xC3(end");
    EXPECT_EQ(escapeInvalidUtf8("\xED\xA0\x80"), "\\xED\\xA0\\x80");  // a surrogate
    // The input mixes a NUL, a lone continuation byte and F4 90 80 80, which would encode a value
    // above U+10FFFF. Escaping must turn all of it into valid text.
    EXPECT_TRUE(isValidUtf8(escapeInvalidUtf8(std::string("\0\x80\xF4\x90\x80\x80", 6))));
}

}  // namespace
}  // namespace rf
