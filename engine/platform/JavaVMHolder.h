// Keeps the process's Java VM so that native code can reach the Java host
// from any thread. The library's load entry stores the VM here.
#pragma once

#include <jni.h>

namespace engine {

class JavaVMHolder {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread first when it
    // is not attached yet (it is then detached when the thread ends). Null
    // when there is no VM or attaching fails.
    static JNIEnv* getEnv();
};

}  // namespace engine
