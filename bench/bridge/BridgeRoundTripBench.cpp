// Cost of one bridge call round trip: native -> Java -> a native string,
// through the whole call frame (environment, class and method lookup,
// the call, the string copy, the releases), against the desktop host's
// QxGameUtils.getAppVersion.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/QxGameUtils.h"

namespace {

void startVm() {
    static bool started = false;
    if (started) return;
    started = true;
    std::string classPath = std::string("-Djava.class.path=") + BRIDGE_BENCH_HOST_JAR;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java VM\n");
        std::exit(1);
    }
    jclass runtime = env->FindClass("org/coloringapp/host/HostRuntime");
    jmethodID load = runtime ? env->GetStaticMethodID(runtime, "loadLibrary", "(Ljava/lang/String;)V") : nullptr;
    if (!load) {
        std::fprintf(stderr, "the host jar has no HostRuntime.loadLibrary\n");
        std::exit(1);
    }
    jstring path = env->NewStringUTF(BRIDGE_BENCH_LIBRARY);
    env->CallStaticVoidMethod(runtime, load, path);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::exit(1);
    }
}

void BM_BridgeStringRoundTrip(benchmark::State& state) {
    startVm();
    QxGameUtils* utils = QxGameUtils::sharedInstance();
    for (auto _ : state) {
        std::string version = utils->getAppVersion();
        benchmark::DoNotOptimize(version);
    }
}
BENCHMARK(BM_BridgeStringRoundTrip);

}  // namespace
