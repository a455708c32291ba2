// The renderer's start-up entry, called as the host's renderer calls it:
// the first call starts the app, a second (a new GL context) only rebuilds
// GL objects and says so, whatever environment it is handed.
#include <gtest/gtest.h>

#include <jni.h>

#include "ColoringApp.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/NotificationCenter.h"
#include "support/HeadlessGL.h"
#include "support/JvmFixture.h"

extern "C" JNIEXPORT void JNICALL Java_org_coloringapp_host_ColoringRenderer_nativeInit(JNIEnv*, jclass, jint, jint,
                                                                                         jstring);

namespace {

void nativeInit(int width, int height, const char* envJson) {
    JNIEnv* env = hosttest::vmEnv();
    jstring json = env->NewStringUTF(envJson);
    Java_org_coloringapp_host_ColoringRenderer_nativeInit(env, nullptr, width, height, json);
    env->DeleteLocalRef(json);
}

TEST(NativeInit, TheSecondCallRebuildsGLObjectsAndLeavesTheAppAsItWas) {
    ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
    int foregrounds = 0;
    engine::NotificationCenter::getInstance()->addObserver(&foregrounds, "event_come_to_foreground",
                                                           [&](engine::Ref*) { ++foregrounds; });
    engine::ScopedLogCapture log;

    ASSERT_EQ(ColoringApp::getInstance(), nullptr);
    nativeInit(540, 960, R"({"cmsid":"first_google","publishstore":"ondrik","start_page":"2:0"})");
    EXPECT_TRUE(log.contains("nativeInit : first.."));
    ColoringApp* app = ColoringApp::getInstance();
    ASSERT_NE(app, nullptr);
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(1.f / 60);  // the first scene takes the stage in the first frame
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(director->getWinSize(), engine::Size(540, 960));
    EXPECT_EQ(foregrounds, 0);

    nativeInit(800, 600, R"({"cmsid":"second_amazon"})");
    EXPECT_TRUE(log.contains("nativeInit : second.."));
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(ColoringApp::getInstance(), app);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_STREQ(app->getKey2Str("cmsid", nullptr), "first_google");
    EXPECT_TRUE(app->isForOndrik());
    EXPECT_EQ(director->getWinSize(), engine::Size(540, 960));
    director->mainLoop(1.f / 60);  // and the app still draws
    engine::NotificationCenter::getInstance()->removeObserver(&foregrounds, "event_come_to_foreground");
}

}  // namespace
