// One Java VM for the test process, with the recording doubles on its
// class path and the bridge library loaded by Java (so JNI_OnLoad ran and
// the doubles' native methods are bound). Helpers reach the recorder, call
// the doubles' native methods as the host would, and run bridge calls
// against other sets of host classes.
#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

namespace hosttest {

// The environment of the calling thread; starts the VM on first use.
JNIEnv* vmEnv();
JavaVM* vm();

// The recorder of the doubles.
std::vector<std::string> recordedCalls();
void resetRecorder();
void answer(const std::string& method, const std::string& value);
void failOn(const std::string& method);

// Which host classes a bridge call sees.
enum class HostClasses {
    WithoutMethods,  // every host class exists but has no method
    None,            // no host class at all
};
// Runs `body` inside a Java native method whose class comes from a loader
// that shows only `classes`, so the bridges' lookups resolve there.
void runAgainst(HostClasses classes, const std::function<void()>& body);

// Calls a static (native) method of a double as the host would.
void callStatic(const std::string& classPath, const char* method, const char* signature, ...);
std::string callStaticString(const std::string& classPath, const char* method, const char* signature, ...);

// True (and cleared) when a Java exception is pending on this thread.
bool takePendingException();

}  // namespace hosttest
