// The camera scene against the recording Java doubles, on the generated
// pack: the preview area it hands the host, the camera permission and what
// a refusal or a camera the host cannot open shows, the capture's timing by
// language, the menu button's photo (mode 0) and the photo page (mode 1),
// a capture that fails, the back key, and where leaving leads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CameraScene.h"
#include "DrawScene.h"
#include "FileUtil.h"
#include "MainMenu.h"
#include "UserDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/HeadlessGL.h"
#include "support/JvmFixture.h"
#include "support/TouchDriver.h"

namespace {

using Calls = std::vector<std::string>;

#ifdef COLORING_CONTENT_PACK
const char* const kPack = COLORING_CONTENT_PACK;
#else
const char* const kPack = "";
#endif

// JNI form of the class name, with slashes instead of dots.
constexpr char kCameraClass[] = "org/coloringapp/host/appkit/CameraProxy";
// The picture files count from 1 while pages count from 0, so 01.png belongs to page 0.
constexpr char kPageFrame[] = "images/draw/panel/line/1/photo/01.png";
constexpr char kButtonFrame[] = "images/mainmenu/button_camera_frame.png";

// A prefix that ends in "(" pins the method name: "CameraProxy.capture(" cannot match a longer
// name that merely begins the same way.
Calls callsOf(const std::string& prefix) {
    Calls out;
    for (const std::string& c : hosttest::recordedCalls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// A picture of one colour, as the host's capture writes it.
void writePicture(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    engine::Image image;
    // Four bytes a pixel. The cast comes first so that the whole product is computed as size_t and
    // not as int.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(image.initWithRawData(w, h, pixels.data(), false));
    ASSERT_TRUE(image.savePNG(path));
}

// Each test opens a scene, plays the host by calling the native callbacks (grant, captured), and
// drives the screen with touches and frames. Time passes only through fingers.frames, so a test
// decides exactly how far a fade or delay has come.
class CameraSceneHost : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st {};
        // Skips, before anything is started, where the pack's frame table is absent. TearDown
        // relies on this: it does nothing for a skipped test.
        if (kPack[0] == '\0' || ::stat((std::string(kPack) + "/json/cameraFrame.json").c_str(), &st) != 0)
            GTEST_SKIP() << "no content pack with the camera frames at '" << kPack << "'";
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/coloring-camerahost-XXXXXX";
        folder = ::mkdtemp(pattern);
        ::mkdir((folder + "/over").c_str(), 0755);
        ::mkdir((folder + "/over/json").c_str(), 0755);
        // "over" lets a test put its own frame table in front of the pack's.
        audio = testsupport::AppEnvironment{{folder + "/over", kPack}, folder + "/", folder + "/", 1080, 1920}.start();
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({{"res-low", 0.5f}});
        // In Korean a capture goes to the host at once, so the tests can answer it straight after
        // the press. The language test sets its own.
        UserDataManager::it()->setCurrentLanguageCode("ko");
        UserDataManager::it()->setOpenCameraAnimationInfo();
        // The menu and the frame table keep static state beyond a test, so both are reset before
        // the first scene is made.
        MainMenu::resetForTesting();
        CameraScene::resetFramesForTesting();
        hosttest::resetRecorder();
        // This is only the immediate return of the request call. The user's decision arrives
        // later, through grant().
        hosttest::answer("HostClientProxy.requestPermission", "true");
    }
    void TearDown() override {
        // gtest runs TearDown after a skipped SetUp too, and then there is nothing to take down.
        if (IsSkipped()) return;
        // The scenes go first, then the loads still under way are finished and delivered, and only
        // then are the textures removed, so no late completion can add one afterwards.
        restart();
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::TextureCache::getInstance()->processAsyncCompletions();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::resetForTesting("");
        engine::FileUtils::getInstance()->reset();
        CameraScene::resetFramesForTesting();
        UserDataManager::g_strSpecificLanguageCode.clear();
    }

    // A new director at the phone's size, for the next case of a table.
    void restart() {
        // The new director does not keep the size, so it is set again here. Pointers to the former
        // scene, its layer or its menu must not be used after this call.
        engine::Director::resetForTesting();
        camera = nullptr;
        engine::Director::getInstance()->setFrameSize(1080, 1920);
    }
    // Runs the scene as the menu does (no transition) and lets the host be
    // asked for the camera.
    CameraScene* open(int mode, int page = 0) {
        // The category is fixed at 1. Mode 0 gets the button's frame and the other mode the page
        // frame, whatever page is given. The member holds the reference; the raw pointer returned
        // is for use until the member is reassigned.
        camera = CameraScene::create(mode, 1, page, mode == 0 ? kButtonFrame : kPageFrame, "");
        if (!camera) return nullptr;
        engine::Director::getInstance()->runWithScene(camera.get());
        // One frame is enough for the scene to send its permission request, which grant() then
        // looks for.
        fingers.frames(1);
        return camera.get();
    }
    // The host's answer to the camera request, as its native method delivers it.
    void grant(bool granted) {
        // Finds the id under which the scene asked; with several requests the last one counts. In
        // "HostClientProxy.requestPermission(7, 1, android.permission.CAMERA)" the text after the
        // bracket starts with "7", and stoi stops at the comma, giving 7. Zero is left when no
        // request was recorded.
        int id = 0;
        for (const std::string& c : callsOf("HostClientProxy.requestPermission(")) {
            EXPECT_NE(c.find(", 1, android.permission.CAMERA"), std::string::npos) << c;
            id = std::stoi(c.substr(c.find('(') + 1));
        }
        ASSERT_NE(id, 0) << "the host was not asked for the camera";
        hosttest::callStatic("org/coloringapp/host/appkit/HostClientProxy", "nativeOnRequestPermissionResult",
                             "(IZZ)V", id, static_cast<jboolean>(granted), static_cast<jboolean>(false));
        // The scene acts on the answer during the next frame, so callers can check its effect
        // right after grant().
        fingers.frames(1);
    }
    // Plays the host's report that a capture has ended. The handler's work is done when this
    // returns: the tests check the menu and the photo without running a frame in between.
    void captured(bool success, const std::string& path) {
        JNIEnv* env = hosttest::vmEnv();
        jstring first = env->NewStringUTF("");
        jstring p = env->NewStringUTF(path.c_str());
        hosttest::callStatic(kCameraClass, "nativeNotifyOnCameraProxyCaptureComplete",
                             "(Ljava/lang/String;ZLjava/lang/String;)V", first, static_cast<jboolean>(success), p);
        // Deleted by hand, because this code is not called from Java and no return to Java would
        // release them.
        env->DeleteLocalRef(first);
        env->DeleteLocalRef(p);
    }
    // Sends a real touch to the middle of the item instead of calling its action, so an item that
    // is disabled or covered does not react.
    void press(int tag) {
        engine::Node* item = camera->getMenu()->getChildByTag(tag);
        ASSERT_NE(item, nullptr);
        const engine::Size s = item->getContentSize();
        fingers.tap(item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    }
    // What runs once a cross-fade has ended.
    template <class T>
    T* runningLayer(int tag) {
        // Half a second at 60 frames a second. The cast then gives null when another scene is
        // running or the child with this tag has another type, so callers must check the result.
        fingers.frames(30);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<T*>(running->getChildByTag(tag)) : nullptr;
    }
    int effectsPlayed(const std::string& name) {
        const auto calls = audio->calls();
        // Counts the plays, not the preloads or stops, and looks only at the end part of the path,
        // since the folder in front of it depends on where the pack lies.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("play ", 0) == 0 && c.find("/sound/" + name + ".mp3") != std::string::npos;
        }));
    }

    std::string folder;
    engine::RecordingAudioBackend* audio = nullptr;
    // Keeps the scene alive while a test holds raw pointers into it, even once the director has
    // moved on.
    engine::RefPtr<CameraScene> camera;
    testsupport::TouchDriver fingers{1920};
};

// The preview area is the frame's window on screen, as fractions from the
// top-left: the pack's first frame on a phone.
TEST_F(CameraSceneHost, ThePreviewAreaIsTheFrameWindowOnScreenAndTheCameraStartsOnceGranted) {
    CameraScene* scene = open(1, 0);
    ASSERT_NE(scene, nullptr);
    const CameraFrames::Window w = scene->getWindow();
    engine::Node* frame = scene->getLayer()->getChildByTag(CameraScene::kTagFrame);
    ASSERT_NE(frame, nullptr);
    const engine::Size picture = frame->getContentSize();
    // The frame picture is scaled to fill the screen's width of 1080.
    EXPECT_FLOAT_EQ(frame->getScale(), 1080.f / picture.width);
    // The window's corners, through the frame sprite, in screen pixels from the top-left.
    const engine::Vec2 topLeft = frame->convertToWorldSpace(engine::Vec2(w.position.x, picture.height - w.position.y));
    // The window's y runs down from the top of the picture while node coordinates run up from the
    // bottom, hence the subtraction from the height: a window at y 200 with height 600 in a
    // picture 1000 high ends at 1000 - 200 - 600 = 200.
    const engine::Vec2 bottomRight = frame->convertToWorldSpace(
        engine::Vec2(w.position.x + w.size.width, picture.height - w.position.y - w.size.height));
    const Calls init = callsOf("CameraProxy.initCamera(");
    // The area is handed over once, and already before the permission is answered.
    ASSERT_EQ(init.size(), 1u);
    float x = 0, y = 0, width = 0, height = 0;
    char flag[8] = {};
    // All five fields must be read. The width limit of 5 letters has room for "false" and fits the
    // 8 byte buffer with its terminator.
    ASSERT_EQ(std::sscanf(init[0].c_str(), "CameraProxy.initCamera(%f, %f, %f, %f, %5[a-z])", &x, &y, &width, &height,
                          flag), 5)
        << init[0];
    EXPECT_STREQ(flag, "true");
    // The fractions are turned back into pixels, which allows a tolerance of half a pixel.
    EXPECT_NEAR(x * 1080, topLeft.x, 0.5);
    // World y grows upward, so 1920 minus y is the distance from the top: a corner at world y 1500
    // lies 420 pixels down, the fraction 0.21875.
    EXPECT_NEAR(y * 1920, 1920 - topLeft.y, 0.5);
    EXPECT_NEAR(width * 1080, bottomRight.x - topLeft.x, 0.5);
    EXPECT_NEAR(height * 1920, topLeft.y - bottomRight.y, 0.5);

    // The camera itself must wait for the permission; only the preview area has been sent so far.
    EXPECT_TRUE(callsOf("CameraProxy.startCamera").empty());
    grant(true);
    EXPECT_EQ(callsOf("CameraProxy.startCamera").size(), 1u);
    EXPECT_TRUE(scene->isCameraStarted());
    EXPECT_EQ(CameraProxy::sharedInstance()->handler(), scene);

    // Leaving ends the camera and clears the handler, so a late callback finds none.
    press(CameraScene::kTagClose);
    // Lets the cross-fade end, so that the scene has been left before its clean-up is checked.
    fingers.frames(30);
    EXPECT_EQ(callsOf("CameraProxy.endCamera").size(), 1u);
    EXPECT_EQ(CameraProxy::sharedInstance()->handler(), nullptr);
    captured(true, folder + "/late.png");  // dropped: no handler
}

TEST_F(CameraSceneHost, ARefusalOrACameraTheHostCannotOpenShowsTheBoxWhoseAnswerLeadsBack) {
    // Both causes must end in the same way: one box with one button, whose answer leads to the
    // category's list.
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "permission refused" : "camera state 6");
        // The calls of the first round would otherwise be counted in the second, which expects
        // exactly one box. The answer is set again after the reset.
        hosttest::resetRecorder();
        hosttest::answer("HostClientProxy.requestPermission", "true");
        CameraScene* scene = open(1, 2);
        ASSERT_NE(scene, nullptr);
        if (refused) {
            grant(false);
            EXPECT_TRUE(callsOf("CameraProxy.startCamera").empty());
        } else {
            grant(true);
            hosttest::callStatic(kCameraClass, "nativeNotifyOnCameraProxyState", "(I)V", 5);  // ignored
            // Checked between the two states, so that a box wrongly shown for 5 is not mistaken
            // for the one that 6 brings.
            EXPECT_TRUE(callsOf("QxGameMsgBox.showMsgBox").empty());
            hosttest::callStatic(kCameraClass, "nativeNotifyOnCameraProxyState", "(I)V", 6);
        }
        const Calls boxes = callsOf("QxGameMsgBox.showMsgBox(");
        ASSERT_EQ(boxes.size(), 1u);
        // The closing bracket makes this the last argument, so a 2 elsewhere in the call does not
        // match.
        EXPECT_NE(boxes[0].find(", 2)"), std::string::npos) << boxes[0];  // message id 2
        EXPECT_EQ(callsOf("QxGameMsgBox.addBtn(").size(), 1u);
        // The box is answered by its sequence id, so the current one is read after the box was
        // shown. The second argument of the callback, 0, is the button.
        const int seq = QxGameMsgBox::g_iCurrentSeqId;
        hosttest::callStatic("org/coloringapp/host/QxGameMsgBox", "onQxGameMsgBoxResult", "(II)V", seq, 0);
        fingers.frames(1);
        MainMenu* menu = runningLayer<MainMenu>(MainMenu::kLayerTag);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isInList());
        // The list stands at section 1, the category that open() gave the scene.
        EXPECT_EQ(menu->getList()->getSectionIndex(), 1);
        camera = nullptr;
    }
}

TEST_F(CameraSceneHost, EnglishCapturesOnePointFourSecondsAfterSayCheeseOtherLanguagesAtOnce) {
    for (const char* language : {"en", "ko"}) {
        SCOPED_TRACE(language);
        UserDataManager::it()->setCurrentLanguageCode(language);
        hosttest::resetRecorder();
        hosttest::answer("HostClientProxy.requestPermission", "true");
        CameraScene* scene = open(1, 0);
        ASSERT_NE(scene, nullptr);
        grant(true);
        fingers.frames(15);  // the buttons have faded in
        // Drops the sounds played so far, so that the count below belongs to this press alone.
        audio->clearCalls();
        press(CameraScene::kTagCapture);
        // A disabled menu and a button that stays selected mark a capture under way; a second
        // press cannot start another.
        EXPECT_FALSE(scene->getMenu()->isEnabled());
        EXPECT_TRUE(scene->getCaptureButton()->isSelected());
        const bool english = std::string(language) == "en";
        EXPECT_EQ(effectsPlayed("saycheese"), english ? 1 : 0);
        EXPECT_EQ(callsOf("CameraProxy.capture(").size(), english ? 0u : 1u);
        if (english) {
            // The two steps lie on either side of the delay: 82 / 60 = 1.37 s is still too early,
            // and three more frames make 85 / 60 = 1.42 s, just past 1.4 s.
            fingers.frames(82);  // 1.37 s
            EXPECT_TRUE(callsOf("CameraProxy.capture(").empty());
            fingers.frames(3);
            // Comparing the whole list shows that the capture was asked for exactly once.
            EXPECT_EQ(callsOf("CameraProxy.capture("), Calls{"CameraProxy.capture()"});
        }
        // The back key does nothing while the capture runs.
        engine::hostBackKey();
        // Long enough for a cross-fade to end, so if the key had started leaving, another scene
        // would be running by now.
        fingers.frames(30);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
        // The capture was left unanswered, so the scene is dropped in the middle of it and the
        // next language gets a new director.
        restart();
    }
}

TEST_F(CameraSceneHost, AFailedCaptureLeavesTheScreenUsable) {
    CameraScene* scene = open(1, 0);
    ASSERT_NE(scene, nullptr);
    grant(true);
    fingers.frames(15);
    press(CameraScene::kTagCapture);
    // Opened before the callback, since the line is logged while the callback runs.
    engine::ScopedLogCapture log;
    captured(false, "");
    EXPECT_TRUE(log.contains("capture failed"));
    // Both signs of a running capture are taken back; the second press below depends on the menu
    // being enabled again.
    EXPECT_TRUE(scene->getMenu()->isEnabled());
    EXPECT_FALSE(scene->getCaptureButton()->isSelected());
    // A picture the app cannot read counts as a failed capture too.
    press(CameraScene::kTagCapture);
    // The unnamed stream is destroyed at the end of the statement, so the file is closed and
    // complete before the callback makes the scene read it.
    std::ofstream(folder + "/broken.png") << "not a picture";
    captured(true, folder + "/broken.png");
    EXPECT_TRUE(scene->getMenu()->isEnabled());

    // The switch button asks the host for the other camera; back now works.
    press(CameraScene::kTagSwitch);
    EXPECT_EQ(callsOf("CameraProxy.switchFace").size(), 1u);
    // The key is ignored during a capture, so reaching the menu also shows that the failed
    // captures are over for the scene.
    engine::hostBackKey();
    MainMenu* menu = runningLayer<MainMenu>(MainMenu::kLayerTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isInList());
}

// Mode 0: the photo fills the menu button's 708 x 822 picture; a later
// capture replaces it and the fresh menu shows the new one.
TEST_F(CameraSceneHost, ButtonPhotosReplaceEachOtherAndTheFreshMenuShowsTheNewOne) {
    // The name is the same in both rounds, so the second photo overwrites the first on disk. A
    // texture still cached from the first round would then show the wrong picture.
    const std::string customButton = folder + "/customButton.jpg";
    engine::Texture2D* firstTexture = nullptr;
    // Red, then blue: the two rounds differ strongly in the first and third channel, which are the
    // ones checked.
    const uint8_t colours[2][3] = {{230, 30, 30}, {30, 30, 230}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CameraScene* scene = open(0);
        ASSERT_NE(scene, nullptr);
        grant(true);
        fingers.frames(15);
        // Band colour of mode 0.
        press(CameraScene::kTagCapture);
        const std::string shot = folder + "/camera_capture.png";
        // Half of 708 x 822 in each direction, so the shot has the button's proportions and must
        // be enlarged twofold to fill it.
        writePicture(shot, 354, 411, colours[round][0], colours[round][1], colours[round][2]);
        captured(true, shot);
        engine::Image saved;
        ASSERT_TRUE(saved.initWithFile(customButton));
        EXPECT_EQ(saved.width(), 708);
        EXPECT_EQ(saved.height(), 822);
        // The middle pixel is row 411, column 354, at four bytes each: (411 * 708 + 354) * 4 =
        // 1165368.
        const uint8_t* centre = saved.data() + (411 * 708 + 354) * 4;
        // The tolerance is there because the photo went through a .jpg file, whose compression
        // does not keep colours exactly.
        EXPECT_NEAR(centre[0], colours[round][0], 6);
        EXPECT_NEAR(centre[2], colours[round][2], 6);

        MainMenu* menu = runningLayer<MainMenu>(MainMenu::kLayerTag);
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isInList()) << "mode 0 returns to a fresh menu";
        auto* photo = dynamic_cast<engine::Sprite*>(menu->getIcon(1)->getChildByTag(MainMenu::kTagPhoto));
        ASSERT_NE(photo, nullptr);
        // The first round's pointer is kept only to be compared; it is not followed in the second
        // round.
        if (round == 0) firstTexture = photo->getTexture();
        else EXPECT_NE(photo->getTexture(), firstTexture) << "the old photo's texture was kept";
        restart();
    }
}

// Mode 1: the photo goes under the frame at the window and on to the
// colouring scene, which shows it; close leads back to the category's list.
TEST_F(CameraSceneHost, APhotoPageTakesThePhotoIntoTheFrameAndOnToTheColouringScene) {
    CameraScene* scene = open(1, 0);
    ASSERT_NE(scene, nullptr);
    grant(true);
    fingers.frames(15);
    press(CameraScene::kTagCapture);
    const std::string shot = folder + "/camera_capture.png";
    // The shot's proportions need not be those of the window, which is why the two scales are
    // checked separately below.
    writePicture(shot, 320, 400, 40, 200, 60);
    engine::Layer* layer = scene->getLayer();
    // Counted just before the callback, so that the one child more can only be the photo.
    const size_t before = layer->getChildrenCount();
    captured(true, shot);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    engine::Node* frame = layer->getChildByTag(CameraScene::kTagFrame);
    engine::Node* photo = nullptr;
    // The photo is looked up by its z-order of 0 and its type. This happens before another frame
    // runs, because the cross-fade to the next scene will take this layer away.
    for (const auto& child : layer->getChildren())
        if (child->getZOrder() == 0 && dynamic_cast<engine::Sprite*>(child.get())) photo = child.get();
    ASSERT_NE(photo, nullptr);
    const CameraFrames::Window w = scene->getWindow();
    // The window's top-left corner through the frame sprite. The photo has to sit on this point in
    // world coordinates.
    const engine::Vec2 corner =
        frame->convertToWorldSpace(engine::Vec2(w.position.x, frame->getContentSize().height - w.position.y));
    EXPECT_NEAR(photo->getPositionX(), corner.x, 0.01);
    EXPECT_NEAR(photo->getPositionY(), corner.y, 0.01);
    // Width and height are stretched independently until they fill the window as it appears on
    // screen. A window of 400 x 600 under a frame at scale 1 needs 400 / 320 = 1.25 across and 600
    // / 400 = 1.5 down.
    EXPECT_NEAR(photo->getScaleX() * 320, w.size.width * frame->getScale(), 0.01);
    EXPECT_NEAR(photo->getScaleY() * 400, w.size.height * frame->getScale(), 0.01);

    // Runs the cross-fade to its end; the layer, frame and photo pointers above are not used any
    // more after this.
    DrawScene* page = runningLayer<DrawScene>(DrawScene::kLayerTag);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getCategory(), 1);
    EXPECT_EQ(page->getPageIndex(), 0);
    EXPECT_NE(page->getPhotoSprite(), nullptr);
}

TEST_F(CameraSceneHost, CloseAndBackLeadToTheListInMode1AndToAFreshMenuInMode0) {
    struct Case {
        int mode;
        bool byBackKey;
    } cases[] = {{1, false}, {1, true}, {0, false}, {0, true}};
    // The two ways of leaving are crossed with the two modes, since the way out must not influence
    // the destination.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.byBackKey ? " back key" : " close"));
        ASSERT_NE(open(c.mode, 4), nullptr);
        grant(true);
        // The buttons must have faded in before the close button can be touched.
        fingers.frames(15);
        if (c.byBackKey) engine::hostBackKey();
        else press(CameraScene::kTagClose);
        MainMenu* menu = runningLayer<MainMenu>(MainMenu::kLayerTag);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->isInList(), c.mode == 1);
        // Only the menu opened in its list has a section to compare.
        if (c.mode == 1) {
            EXPECT_EQ(menu->getList()->getSectionIndex(), 1);
        }
        restart();
    }
}

// The frame table: read once per process; bad JSON leaves it empty with a
// log line and a later scene reads it again; a page without an entry takes
// the whole frame picture as its window.
TEST_F(CameraSceneHost, BadFrameJsonLogsParseErrorAndALaterSceneTriesAgain) {
    // The "over" folder comes before the pack in the search order, so this file hides the pack's
    // table of the same name.
    const std::string table = folder + "/over/json/cameraFrame.json";
    std::ofstream(table) << "{\"frames\": [";
    {
        engine::ScopedLogCapture log;
        // Created directly instead of through open(), because the table is read during create()
        // and its log line is checked before any frame runs.
        auto scene = CameraScene::create(1, 1, 0, kPageFrame, "");
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(log.contains("PARSE ERROR"));
        // An empty table is also what makes the next create() read the file again.
        EXPECT_TRUE(CameraScene::s_cameraFramePositions.empty());
        engine::Director::getInstance()->runWithScene(scene.get());
        fingers.frames(1);
        EXPECT_TRUE(log.contains("no frame window"));
        const engine::Size picture = scene->getLayer()->getChildByTag(CameraScene::kTagFrame)->getContentSize();
        // Without an entry the window falls back to the size of the whole frame picture.
        EXPECT_EQ(scene->getWindow().size.width, picture.width);
        EXPECT_EQ(scene->getWindow().size.height, picture.height);
        // Together with the end of this block this lets go of the first scene before the second
        // one is created.
        engine::Director::resetForTesting();
    }
    std::ofstream(table) << R"({"frames": [{"left": 100, "top": 200, "right": 500, "bottom": 800}]})";
    // Drops what FileUtils has cached, so the rewritten table is looked up afresh.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    auto scene = CameraScene::create(1, 1, 0, kPageFrame, "");
    ASSERT_NE(scene, nullptr);
    // Exactly one entry: the table in front replaces the pack's and is not added to it.
    ASSERT_EQ(CameraScene::s_cameraFramePositions.size(), 1u);
    EXPECT_EQ(CameraScene::s_cameraFramePositions[0].x, 100);
    EXPECT_EQ(CameraScene::s_cameraFramePositions[0].y, 200);
    // The file gives edges, the table keeps sizes: 500 - 100 = 400 wide and 800 - 200 = 600 high.
    // Positions and sizes sit in two lists under the same index.
    EXPECT_EQ(CameraScene::s_cameraFrameSizes[0].width, 400);
    EXPECT_EQ(CameraScene::s_cameraFrameSizes[0].height, 600);
}

}  // namespace

namespace {

// The menu's two ways in: a photo-frame page opens its frame in mode 1
// (once the frame picture has loaded), the camera spot the button frame in
// mode 0.
TEST_F(CameraSceneHost, TheMenuOpensTheCameraFromAPhotoPageAndFromTheCameraSpot) {
    auto menuScene = MainMenu::scene(1, false);
    ASSERT_NE(menuScene, nullptr);
    engine::Director::getInstance()->runWithScene(menuScene.get());
    fingers.frames(1);
    auto* menu = static_cast<MainMenu*>(menuScene->getChildByTag(MainMenu::kLayerTag));
    menu->selectThumbList(1, 3);
    // The frame picture loads in the background and the camera opens only after it. The wait ends
    // the load, and the frames after it deliver the result and change the scene.
    engine::TextureCache::getInstance()->waitForAsyncIdle();
    fingers.frames(2);
    auto* scene = dynamic_cast<CameraScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMode(), CameraScene::kModePhotoPage);
    // The window is looked up by page index, 3 here, while the picture's file name counts from 1
    // and is therefore 04.png.
    EXPECT_EQ(scene->getWindow().position, CameraScene::s_cameraFramePositions[3]);
    EXPECT_EQ(scene->getLayer()->getChildByTag(CameraScene::kTagFrame)->getContentSize().width,
              engine::TextureCache::getInstance()->addImage("images/draw/panel/line/1/photo/04.png")->getContentSize().width);

    restart();
    menuScene = MainMenu::scene(0, true);
    engine::Director::getInstance()->runWithScene(menuScene.get());
    fingers.frames(1);
    menu = static_cast<MainMenu*>(menuScene->getChildByTag(MainMenu::kLayerTag));
    engine::Node* spot = menu->getIconLayer()->getChildByTag(MainMenu::kTagCameraSpot);
    ASSERT_NE(spot, nullptr);
    // A bounding box is given in the parent's coordinates, so its middle is converted through the
    // icon layer and not through the spot itself.
    const engine::Rect box = spot->boundingBox();
    fingers.tap(menu->getIconLayer()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width / 2, box.size.height / 2)));
    engine::TextureCache::getInstance()->waitForAsyncIdle();
    fingers.frames(2);
    scene = dynamic_cast<CameraScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMode(), CameraScene::kModeCameraButton);
    // The window has the size of the button picture that the mode 0 photo fills.
    EXPECT_EQ(scene->getWindow().size, engine::Size(708, 822));
}

}  // namespace
