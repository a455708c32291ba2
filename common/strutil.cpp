/*
 * Byte-string helpers that build new strings, plus a tokenizer that split() runs to its end. The
 * Tokenizer keeps its own copies of the text and the delimiters, and an offset that each
 * nextToken() moves forward; getToken() then returns the piece last found. The number readers go
 * through a stream fixed to the classic locale, so the program's global locale cannot change how
 * digits are read.
 */
#include "common/strutil.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <sstream>

namespace strutil {

namespace {

const char kWhiteSpace[] = " \t\n\v\f\r";

}  // namespace

// Built during program start-up, so a static object in another source file must not rely on it in
// its own constructor.
const std::string Tokenizer::DEFAULT_DELIMITERS = " \t\n\r";

std::string toLower(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        // Only ASCII letters change. Bytes from 0x80 up stay as they are, so UTF-8 text is not
        // damaged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string toUpper(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string trimLeft(const std::string& s) {
    size_t first = s.find_first_not_of(kWhiteSpace);
    // substr would throw for npos, which is what an empty or all-blank text gives.
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string trimRight(const std::string& s) {
    size_t last = s.find_last_not_of(kWhiteSpace);
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::string trim(const std::string& s) { return trimRight(trimLeft(s)); }

bool startsWith(const std::string& s, const std::string& prefix) {
    // compare shortens the range to what s holds, so a text shorter than the prefix is simply
    // unequal.
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // Without this the unsigned subtraction below would wrap round and compare would throw.
    if (suffix.size() > s.size()) return false;
    return s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) { return toLower(a) == toLower(b); }

std::string format(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0) return std::string();
    // vsnprintf always terminates; the text ends at the first NUL.
    return std::string(buffer);
}

std::vector<std::string> split(const std::string& s, const std::string& delimiters) {
    std::vector<std::string> tokens;
    Tokenizer tokenizer(s, delimiters);
    while (tokenizer.nextToken()) tokens.push_back(tokenizer.getToken());
    return tokens;
}

std::string replaceAll(const std::string& s, const std::string& search, const std::string& replacement) {
    // An empty search text is found at every position, so the loop below would never end.
    if (search.empty()) return s;
    std::string out = s;
    size_t pos = 0;
    while ((pos = out.find(search, pos)) != std::string::npos) {
        out.replace(pos, search.size(), replacement);
        // Steps over the inserted text: replacing "a" with "aa" in "aba" gives "aabaa", where
        // searching from pos again would never stop.
        pos += replacement.size();
    }
    return out;
}

std::string repeat(const std::string& s, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += s;
    return out;
}

// A negative count cast to size_t would be a huge length, hence the test.
std::string repeat(char c, int count) { return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string(); }

std::string toString(bool value) { return value ? "true" : "false"; }

template <>
int parseString<int>(const std::string& s) {
    // Read wide, then saturate, so a value past the 32-bit range reads as
    // the nearest limit rather than as a failure.
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    // On overflow the stream stores the limit of long long and reports failure; for text such as
    // "abc" it stores 0. That is how the branch below tells the two apart.
    long long value = 0;
    if (!(in >> value)) {
        // An overflow of long long itself still sets the limit value.
        if (value == LLONG_MAX) return INT_MAX;
        if (value == LLONG_MIN) return INT_MIN;
        return 0;
    }
    // "3000000000" fits in long long and comes out as 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

template <>
float parseString<float>(const std::string& s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    float value = 0.0f;
    // Unlike the int version, a number too large for float gives 0 and not the limit.
    if (!(in >> value)) return 0.0f;
    return value;
}

Tokenizer::Tokenizer(const std::string& source) : source_(source), delimiters_(DEFAULT_DELIMITERS) {}

Tokenizer::Tokenizer(const std::string& source, const std::string& delimiters)
    : source_(source), delimiters_(delimiters) {}

bool Tokenizer::nextToken() { return nextToken(delimiters_); }

bool Tokenizer::nextToken(const std::string& delimiters) {
    size_t start = offset_ < source_.size() ? source_.find_first_not_of(delimiters, offset_) : std::string::npos;
    if (start == std::string::npos) {
        // token_ is left alone, so getToken() still returns the last token after the end is
        // reached.
        offset_ = source_.size();
        return false;
    }
    // With no delimiters the whole rest of the text is one token.
    size_t end = delimiters.empty() ? std::string::npos : source_.find_first_of(delimiters, start);
    if (end == std::string::npos) {
        token_ = source_.substr(start);
        offset_ = source_.size();
    } else {
        token_ = source_.substr(start, end - start);
        // The offset stays on the delimiter itself, and the next call skips it using its own set.
        // For "a,b", a call with "," gives "a"; a following call with ";" gives ",b".
        offset_ = end;
    }
    return true;
}

std::string Tokenizer::getToken() const { return token_; }

void Tokenizer::reset() { offset_ = 0; }

}  // namespace strutil
