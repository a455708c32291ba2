// UTF-8 text: decoding (what labels draw and what goes to Java as UTF-16)
// and encoding (what comes back from Java). Malformed input never stops a
// decode: each bad byte becomes U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one character at `i` (less than s.size()), moving past it;
// malformed input (bad lead byte, missing continuation, overlong form,
// surrogate, beyond U+10FFFF) yields U+FFFD and skips one byte.
char32_t decodeUtf8At(const std::string& s, size_t& i);

// Code points of UTF-8 text, as decodeUtf8At reads them one after another.
std::vector<uint32_t> decodeUtf8(const std::string& text);

// Appends c (at most U+10FFFF) in UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace engine
