// UTF-8 <-> UTF-16 for Java strings.
#include "bridge/JniString.h"

#include "engine/base/Utf8.h"

namespace bridge {

// Converts text between native UTF-8 and Java strings, with UTF-16 units as the step in between.
// Outgoing text is decoded one code point at a time and handed to the VM with an explicit length;
// incoming units are copied out and re-encoded. The two conversions need no JNI environment.
std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = engine::decodeUtf8At(utf8, i);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 leaves 0xF600: the upper bits 0x3D give 0xD83D, the low ten
            // bits 0x200 give 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // The bound on i + 1 comes before the read of the next unit, so a high surrogate at the
        // very end falls to the replacement branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = engine::kReplacementCharacter;
        }
        engine::appendUtf8(out, c);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, const char* utf8) {
    if (!utf8) return nullptr;
    return newJavaString(env, std::string(utf8));
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // GetStringRegion fills our own buffer, so there is nothing to release afterwards.
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    return utf16ToUtf8(units);
}

}  // namespace bridge
