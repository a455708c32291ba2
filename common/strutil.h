// Byte-string helpers shared by every module that handles keys, file names,
// layout commands and configuration values. Everything works on 8-bit bytes:
// no UTF-8 or locale awareness, and nothing is modified in place.
#pragma once

#include <string>
#include <vector>

namespace strutil {

std::string toLower(const std::string& s);
std::string toUpper(const std::string& s);
// White space here is " \t\n\v\f\r" (wider than the tokenizer's defaults).
std::string trimLeft(const std::string& s);
std::string trimRight(const std::string& s);
std::string trim(const std::string& s);
bool startsWith(const std::string& s, const std::string& prefix);
bool endsWith(const std::string& s, const std::string& suffix);
bool equalsIgnoreCase(const std::string& a, const std::string& b);
// printf-style; the result is cut at 1023 bytes.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Tokens between runs of delimiter characters; never holds an empty string.
std::vector<std::string> split(const std::string& s, const std::string& delimiters);
// Left to right; the inserted text is never searched again.
std::string replaceAll(const std::string& s, const std::string& search, const std::string& replacement);
std::string repeat(const std::string& s, int count);
std::string repeat(char c, int count);
std::string toString(bool value);

// The number at the start of the text, read the way an input stream reads
// it; 0 when the text does not begin with one. Ints saturate at the 32-bit
// range.
template <typename T>
T parseString(const std::string& s);
template <>
int parseString<int>(const std::string& s);
template <>
float parseString<float>(const std::string& s);

class Tokenizer {
public:
    static const std::string DEFAULT_DELIMITERS;  // space, tab, line feed, carriage return

    explicit Tokenizer(const std::string& source);
    Tokenizer(const std::string& source, const std::string& delimiters);

    bool nextToken();
    // Uses the given set for this call only.
    bool nextToken(const std::string& delimiters);
    std::string getToken() const;
    // Back to the start; the current token stays.
    void reset();

private:
    size_t offset_ = 0;
    std::string source_;
    std::string token_;
    std::string delimiters_;
};

}  // namespace strutil
