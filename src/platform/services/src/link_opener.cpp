/*
 * Checks an address against a fixed ASCII character set and, if it passes, hands it to a launcher
 * as the second of two arguments. checkWebAddress decides and fills in the reason; openUrl logs a
 * refusal with the address escaped by quoteForLog. The launcher is launchDetachedProgram by
 * default or whatever the caller passed in, and it is the only state the object holds.
 */
#include "platform/services/link_opener.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace rf {
namespace {

// Longest part of a refused address quoted in the log, bytes.
constexpr std::size_t kQuotedLength = 120;

// ASCII only, whatever the process locale says.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAddressCharacter(char c) {
    constexpr std::string_view kPunctuation = "-._~:/?#[]@!$&'()*+,;=%";
    return isLetter(c) || isDigit(c) || kPunctuation.find(c) != std::string_view::npos;
}

// prefix is lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only text is lowered, so a capital letter in prefix could never match.
        if (toLower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The address as it may appear in a log line: control and non-ASCII bytes escaped, shortened.
std::string quoteForLog(std::string_view url) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    // The limit counts input bytes before escaping: 120 control bytes become 480 characters in the
    // log.
    for (std::size_t i = 0; i < url.size() && i < kQuotedLength; ++i) {
        // Plain char may be signed; without the cast a byte above 0x7F could turn negative and
        // index outside kHex.
        const auto u = static_cast<unsigned char>(url[i]);
        if (u < 0x20 || u >= 0x7F || u == '"' || u == '\\') {
            quoted += "\\x";
            // The high four bits come first, so a newline, byte 0x0A, is written as \x0a and
            // cannot break the log line.
            quoted += kHex[u >> 4];
            quoted += kHex[u & 0x0F];
        } else {
            quoted += static_cast<char>(u);
        }
    }
    quoted += url.size() > kQuotedLength ? "\"..." : "\"";
    return quoted;
}

}  // namespace

bool checkWebAddress(std::string_view url, std::string& reason) {
    if (url.empty()) {
        reason = "the address is empty";
        return false;
    }
    if (url.size() > kMaxWebAddressLength) {
        reason = "the address is longer than " + std::to_string(kMaxWebAddressLength) + " bytes";
        return false;
    }
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        reason = "only http and https addresses are opened";
        return false;
    }
    // The authority ends at the first slash, question mark or hash after the scheme: with an https
    // scheme and that slash at index 19, its length is 19 - 8 = 11. If there is none, the length
    // computed from npos is still huge and substr stops at the end of the address.
    const std::string_view authority =
        url.substr(schemeLength, url.find_first_of("/?#", schemeLength) - schemeLength);
    bool hasHostCharacter = false;
    for (const char c : authority) {
        hasHostCharacter = hasHostCharacter || isLetter(c) || isDigit(c);
    }
    // An empty authority fails here, and so does one made only of punctuation, such as dots.
    if (!hasHostCharacter) {
        reason = "the address has no host";
        return false;
    }
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!isAddressCharacter(url[i])) {
            reason = "the address holds a character that an address cannot (byte " +
                     std::to_string(i) + ")";
            return false;
        }
        // The length test comes first so that the two following bytes are read only when they
        // exist; an address ending in "%4" is refused by it.
        if (url[i] == '%' &&
            (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2]))) {
            reason = "the address has a '%' not followed by two hex digits (byte " +
                     std::to_string(i) + ")";
            return false;
        }
    }
    return true;
}

LinkOpener::LinkOpener() : launcher_(launchDetachedProgram) {}

LinkOpener::LinkOpener(ProgramLauncher launcher) : launcher_(std::move(launcher)) {}

bool LinkOpener::openUrl(std::string_view url) const {
    std::string reason;
    if (!checkWebAddress(url, reason)) {
        logWarning("link not opened: " + reason + ": " + quoteForLog(url));
        return false;
    }
    // The address has passed the check and so begins with its scheme, which means the opener
    // cannot mistake it for a command-line option.
    const std::vector<std::string> argv{std::string(kOpenerProgram), std::string(url)};
    // An empty launcher is treated as a failed start, since calling an empty std::function would
    // throw.
    if (!launcher_ || !launcher_(argv)) {
        logWarning("link not opened: cannot start " + std::string(kOpenerProgram) + " for " +
                   quoteForLog(url));
        return false;
    }
    return true;
}

}  // namespace rf
