// Thread attachment through the Java VM holder, against a stand-in VM.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/platform/JavaVMHolder.h"

namespace engine {
namespace {

// A stand-in VM that tracks which threads are attached.
thread_local bool tAttached = false;
// Atomic because the fakes run on whichever thread calls the holder, while the test thread resets
// and reads the counts.
std::atomic<int> gAttachCalls{0};
std::atomic<int> gDetachCalls{0};
// Only compared, never followed: there is no environment behind this address, so no JNI call may
// go through it.
JNIEnv* const kEnv = reinterpret_cast<JNIEnv*>(0x1234);

// Answers for the calling thread, since tAttached is thread-local: a new thread starts out
// detached, whatever the others did.
jint JNICALL fakeGetEnv(JavaVM*, void** env, jint) {
    *env = tAttached ? kEnv : nullptr;
    return tAttached ? JNI_OK : JNI_EDETACHED;
}
jint JNICALL fakeAttach(JavaVM*, void** env, void*) {
    ++gAttachCalls;
    tAttached = true;
    *env = kEnv;
    return JNI_OK;
}
jint JNICALL fakeDetach(JavaVM*) {
    ++gDetachCalls;
    tAttached = false;
    return JNI_OK;
}

class JavaVMHolderTest : public ::testing::Test {
protected:
    // The holder gets a plain pointer to vm, which in turn points at table, so the table is filled
    // in before any test hands vm over.
    void SetUp() override {
        table.GetEnv = fakeGetEnv;
        table.AttachCurrentThread = fakeAttach;
        table.DetachCurrentThread = fakeDetach;
        vm.functions = &table;
        gAttachCalls = 0;
        gDetachCalls = 0;
    }
    // The holder is static and outlives the fixture; without this it would keep a pointer to a
    // destroyed vm.
    void TearDown() override { JavaVMHolder::setJavaVM(nullptr); }

    JNIInvokeInterface_ table{};
    JavaVM vm{};
};

TEST_F(JavaVMHolderTest, NoVmMeansNoEnvironment) {
    JavaVMHolder::setJavaVM(nullptr);
    EXPECT_EQ(JavaVMHolder::getJavaVM(), nullptr);
    EXPECT_EQ(JavaVMHolder::getEnv(), nullptr);
}

TEST_F(JavaVMHolderTest, AttachesAWorkerOnceAndDetachesItWhenItEnds) {
    JavaVMHolder::setJavaVM(&vm);
    EXPECT_EQ(JavaVMHolder::getJavaVM(), &vm);
    std::thread worker([] {
        EXPECT_EQ(JavaVMHolder::getEnv(), kEnv);
        // The second call finds the thread attached already, so the attach count stays at one.
        EXPECT_EQ(JavaVMHolder::getEnv(), kEnv);
    });
    // The detach happens as the worker ends, so its count is final only after the join.
    worker.join();
    EXPECT_EQ(gAttachCalls, 1);
    EXPECT_EQ(gDetachCalls, 1);
}

TEST_F(JavaVMHolderTest, AnAlreadyAttachedThreadIsLeftAlone) {
    JavaVMHolder::setJavaVM(&vm);
    std::thread host([] {
        tAttached = true;  // attached by the host, which also detaches it
        EXPECT_EQ(JavaVMHolder::getEnv(), kEnv);
        // Undone by hand, as the host would do. The zero counts below show that the holder neither
        // attached this thread nor detached it at its end.
        tAttached = false;
    });
    host.join();
    EXPECT_EQ(gAttachCalls, 0);
    EXPECT_EQ(gDetachCalls, 0);
}

}  // namespace
}  // namespace engine
