// Text across the JNI boundary. Native text is standard UTF-8; Java's own
// "modified UTF-8" (what NewStringUTF and GetStringUTFChars speak) spells
// characters outside the basic plane differently, so text goes through
// UTF-16 instead and an emoji arrives as the same four bytes it left as.
#pragma once

#include <jni.h>

#include <string>

namespace bridge {

// A new local reference holding `utf8`; bytes that are not UTF-8 become
// U+FFFD. Null text gives a null reference.
jstring newJavaString(JNIEnv* env, const char* utf8);
jstring newJavaString(JNIEnv* env, const std::string& utf8);

// The UTF-8 text of `text`; empty for a null reference. An unpaired
// surrogate becomes U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);

// The conversions themselves, without a VM.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace bridge
