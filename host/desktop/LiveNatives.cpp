// One place for the order that matters: the natives are bound before the
// class is told it is live, so no call can reach an unbound native.
#include "host/desktop/LiveNatives.h"

namespace host {

bool bindLiveNatives(JNIEnv* env, jclass cls, const JNINativeMethod* methods, int count) {
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    jmethodID setLive = ok ? env->GetStaticMethodID(cls, "setLive", "(Z)V") : nullptr;
    if (setLive) env->CallStaticVoidMethod(cls, setLive, JNI_TRUE);
    ok = ok && setLive && !env->ExceptionCheck();
    if (!ok) env->ExceptionClear();
    return ok;
}

}  // namespace host
