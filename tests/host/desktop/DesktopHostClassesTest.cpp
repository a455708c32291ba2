// The bridges against the desktop host classes (host/java), in a VM whose
// class path holds the host jar: callbacks wait in the host's queue until
// the runner pumps it, and each class does its desktop job (property file,
// patch folder, camera picture, album, share folder, web log). A "second
// run" of the host is the jar loaded again through a class loader of its
// own, which starts with fresh static state and reads what the first left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/CameraProxy.h"
#include "bridge/HostClientProxy.h"
#include "bridge/JniString.h"
#include "bridge/MoviePlayerProxy.h"
#include "bridge/QxGameMsgBox.h"
#include "bridge/QxGamePatcher.h"
#include "bridge/QxGameProperty.h"
#include "bridge/QxGameWebLog.h"
#include "bridge/ShareHelper.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/TestPermissionBackend.h"
#include "support/JvmFixture.h"
#include "support/RecordingHandler.h"

namespace {

namespace fs = std::filesystem;
using hosttest::RecordingHandler;

// Six strings and no result. `configure` below passes its arguments in this order, and as all have
// the same type, the signature would not catch two that were swapped.
constexpr char kConfigureSignature[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;)V";

// Emptying the folder first keeps files of an earlier test run from satisfying a check. The folder
// stays behind after the test and is cleared the next time its name is asked for.
std::string freshDirectory(const std::string& name) {
    fs::path dir = fs::path(HOSTTEST_OUTPUT) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, so comparing against expected text also
// fails when the file is missing. Binary mode keeps the bytes as they are.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces what the file held. The parent folder must exist already, since opening a stream
// creates none.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The folders handed to the host. An empty string means that folder is not configured: without
// `share` no share target is available, and without `pictures`, which no test here sets, albums
// land in `Pictures` under `data`.
struct Folders {
    std::string data, photo, patch, share, pictures;
};

// The class is a parameter because the same call serves the VM's own `HostRuntime` and the
// separate copy a `FreshRun` loads. A failed ASSERT here leaves this helper, not the test that
// called it.
void configure(JNIEnv* env, jclass runtime, const Folders& f) {
    jmethodID id = env->GetStaticMethodID(runtime, "configure", kConfigureSignature);
    ASSERT_NE(id, nullptr);
    std::vector<jstring> args;
    // The order must follow the Java parameters: data, photo, patch, share, pictures, with the
    // fixed text below as the sixth.
    for (const std::string* s : {&f.data, &f.photo, &f.patch, &f.share, &f.pictures})
        args.push_back(bridge::newJavaString(env, *s));
    args.push_back(bridge::newJavaString(env, "3.1.4"));
    env->CallStaticVoidMethod(runtime, id, args[0], args[1], args[2], args[3], args[4], args[5]);
    ASSERT_FALSE(hosttest::takePendingException());
    for (jstring s : args) env->DeleteLocalRef(s);
}

// The host classes on the VM's class path, as the runner uses them.
class DesktopHostTest : public ::testing::Test {
protected:
    // One VM serves all these tests, so the host's static state carries over from one to the next.
    // Each test therefore gets a data folder named after itself, a new configuration, no denied
    // permissions and an empty queue before its body runs.
    void SetUp() override {
        env = hosttest::vmEnv();
        runtime = env->FindClass("org/coloringapp/host/HostRuntime");
        ASSERT_NE(runtime, nullptr);
        folders.data = freshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
        configure(env, runtime, folders);
        deny({});
        pump();  // nothing left over from an earlier test
    }
    // The proxies are singletons that outlive the fixture, while `handler` is a member of it.
    // Unhooking it here keeps them from calling a destroyed object; it is done for every test,
    // whether or not it registered the handler.
    void TearDown() override {
        HostClientProxy::sharedInstance()->removeHandler(&handler);
        CameraProxy::sharedInstance()->setHandler(nullptr);
        MoviePlayerProxy::sharedInstance()->setHandler(nullptr);
        QxGamePatcher::sharedInstance()->setHandlerImpl(nullptr);
        env->DeleteLocalRef(runtime);
    }
    // Runs the callbacks waiting in the host and returns how many there were: one message to the
    // host gives 1, and a second pump straight after gives 0. A Java exception becomes a test
    // failure here instead of staying pending for the next JNI call.
    int pump() {
        jint n = env->CallStaticIntMethod(runtime, env->GetStaticMethodID(runtime, "pump", "()I"));
        EXPECT_FALSE(hosttest::takePendingException());
        return n;
    }
    // Changing `folders` alone does not reach the host; a test edits the fields and then calls
    // this.
    void reconfigure() { configure(env, runtime, folders); }
    // What the runner's --deny hands over.
    void deny(const std::vector<jint>& kinds) {
        // Each call replaces the earlier list rather than adding to it. After storage and camera
        // were denied, passing camera alone leaves storage allowed, and an empty list lifts every
        // denial.
        jintArray array = env->NewIntArray(static_cast<jsize>(kinds.size()));
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(kinds.size()), kinds.data());
        env->CallStaticVoidMethod(runtime, env->GetStaticMethodID(runtime, "denyPermissions", "([I)V"), array);
        EXPECT_FALSE(hosttest::takePendingException());
        env->DeleteLocalRef(array);
    }

    // The oldest open message box as a dialog shows it: title, message,
    // buttons; empty when none is open.
    std::vector<std::string> oldestBox() {
        jclass cls = env->FindClass("org/coloringapp/host/QxGameMsgBox");
        auto texts = static_cast<jobjectArray>(
            env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "oldestOpenBox", "()[Ljava/lang/String;")));
        std::vector<std::string> words;
        // The null test comes first because GetArrayLength needs a real array; without one the
        // loop is skipped and the result stays empty.
        for (jsize i = 0; texts && i < env->GetArrayLength(texts); ++i) {
            words.push_back(bridge::toUtf8(env, static_cast<jstring>(env->GetObjectArrayElement(texts, i))));
        }
        env->DeleteLocalRef(cls);
        return words;
    }
    // Answers it as a dialog or a script does; false when none is open.
    bool answerBox(int button, const char* text) {
        // `button` counts from 0 in the order the buttons were given, so 1 picks "Later" in a box
        // with "Yes" and "Later". The box closes at once, but its handler hears of the answer at
        // the next pump.
        jclass cls = env->FindClass("org/coloringapp/host/QxGameMsgBox");
        jstring value = bridge::newJavaString(env, text);
        const bool answered =
            env->CallStaticBooleanMethod(cls, env->GetStaticMethodID(cls, "answer", "(ILjava/lang/String;)Z"), button,
                                         value) != JNI_FALSE;
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(cls);
        return answered;
    }

    // Belongs to the thread that obtained it, as JNI requires, so the helpers must be called on
    // the test's own thread.
    JNIEnv* env = nullptr;
    jclass runtime = nullptr;
    Folders folders;
    // Keeps each callback as a line of text. One object listens to several proxies, so a single
    // list shows the order of everything that arrived.
    RecordingHandler handler;
};

// The property store of a fresh run of the host over the same data folder.
class FreshRun {
public:
    // A class loaded through a second loader is a different class to the VM, with static fields of
    // its own. Both classes come from the same loader, so configuring this copy of `HostRuntime`
    // serves this copy of `QxGameProperty`, while the VM's usual pair stays untouched.
    explicit FreshRun(const Folders& folders) {
        env_ = hosttest::vmEnv();
        jclass helper = env_->FindClass("org/coloringapp/hosttest/TestRuntime");
        jclass stringClass = env_->FindClass("java/lang/String");
        // The last argument is the initial value of every element, so the one-element array
        // already holds the jar's path.
        jobjectArray paths = env_->NewObjectArray(1, stringClass, bridge::newJavaString(env_, HOSTTEST_HOST_JAR));
        jobject loader = env_->CallStaticObjectMethod(
            helper, env_->GetStaticMethodID(helper, "isolatedLoader", "([Ljava/lang/String;)Ljava/lang/ClassLoader;"),
            paths);
        jmethodID classIn = env_->GetStaticMethodID(helper, "classIn",
                                                    "(Ljava/lang/ClassLoader;Ljava/lang/String;)Ljava/lang/Class;");
        // The names have dots because they go to a Java class loader; FindClass takes slashes.
        // FindClass would also not do here, as it would answer with the VM's own copy instead of
        // the isolated one.
        auto load = [&](const char* name) {
            return static_cast<jclass>(env_->CallStaticObjectMethod(helper, classIn, loader,
                                                                    bridge::newJavaString(env_, name)));
        };
        jclass runtime = load("org.coloringapp.host.HostRuntime");
        property_ = load("org.coloringapp.host.QxGameProperty");
        // Checked before `configure`, because most JNI calls may not be made while an exception is
        // pending.
        EXPECT_FALSE(hosttest::takePendingException());
        configure(env_, runtime, folders);
    }
    int getInt(const char* key, int fallback) {
        return env_->CallStaticIntMethod(property_, method("getInt", "(Ljava/lang/String;I)I"), text(key), fallback);
    }
    bool getBool(const char* key, bool fallback) {
        return env_->CallStaticBooleanMethod(property_, method("getBool", "(Ljava/lang/String;Z)Z"), text(key),
                                             static_cast<jboolean>(fallback));
    }
    double getDouble(const char* key, double fallback) {
        return env_->CallStaticDoubleMethod(property_, method("getDouble", "(Ljava/lang/String;D)D"), text(key),
                                            fallback);
    }
    std::string getString(const char* key, const char* fallback) {
        auto s = static_cast<jstring>(env_->CallStaticObjectMethod(
            property_, method("getString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"), text(key),
            text(fallback)));
        return bridge::toUtf8(env_, s);
    }
    // Writes through this run's store, not the one behind `QxGameProperty::sharedInstance()`;
    // another `FreshRun` over the same folder can then read the value back from the file.
    void setInt(const char* key, int value) {
        env_->CallStaticVoidMethod(property_, method("setInt", "(Ljava/lang/String;I)V"), text(key), value);
    }

private:
    // Looked up on this run's class each time. A method ID belongs to the class it came from, so
    // one taken from the VM's own `QxGameProperty` could not be used here.
    jmethodID method(const char* name, const char* signature) {
        return env_->GetStaticMethodID(property_, name, signature);
    }
    jstring text(const char* s) { return bridge::newJavaString(env_, s); }
    JNIEnv* env_;
    jclass property_;
};

TEST_F(DesktopHostTest, PropertiesKeepTheirValuesAcrossRuns) {
    QxGameProperty* property = QxGameProperty::sharedInstance();
    property->setBool("reviewed", true);
    property->setInt("review_counter", 4);
    property->setString("selectedlocale", "zh");
    property->setDouble("ratio", 0.75);
    // Korean text plus an emoji outside the 16-bit range. Java holds U+1F3A8 as the pair D83C DFA8
    // where UTF-8 uses four bytes, so a conversion that handles only single units would not bring
    // it back intact.
    property->setString("greeting", "안녕 🎨");
    EXPECT_EQ(property->getInt("review_counter", 0), 4);

    // The first run is still alive and was not told to flush or close, so the values can be found
    // here only if the setters had already saved them.
    FreshRun second(folders);
    EXPECT_TRUE(second.getBool("reviewed", false));
    EXPECT_EQ(second.getInt("review_counter", 0), 4);
    EXPECT_EQ(second.getString("selectedlocale", "en"), "zh");
    // 0.75 is exact in binary, so plain equality is right after a trip through the file's text.
    EXPECT_EQ(second.getDouble("ratio", 0), 0.75);
    EXPECT_EQ(second.getString("greeting", ""), "안녕 🎨");
    // The fallback comes back for an absent key, which is why the checks above use fallbacks that
    // differ from the stored values.
    EXPECT_EQ(second.getInt("never_set", 12), 12);
    // Every save replaces the file whole; no temporary file stays behind.
    EXPECT_FALSE(fs::exists(fs::path(folders.data) / "host.properties.tmp"));
}

TEST_F(DesktopHostTest, ACorruptPropertiesFileStartsAnEmptyStoreThatSavesAgain) {
    // The second entry gives its length, 12 bytes, because it begins with a zero byte and would
    // otherwise end there as an empty string.
    const std::vector<std::string> corruptions = {
        "review_counter=\\uZZZZ\n",             // a broken escape: unreadable
        std::string("\x00\xff\xfe garbage\n", 12),  // bytes that are no text
    };
    for (const std::string& corrupt : corruptions) {
        SCOPED_TRACE(corrupt);
        fs::path file = fs::path(folders.data) / "host.properties";
        writeFile(file, corrupt);
        // The fixture configured the host while this folder was still empty, so it takes a fresh
        // run to meet the corrupt file. The fallback 5 shows nothing was read from it; the 6 saved
        // next must then reach a further run, whose own fallback is 5 again.
        FreshRun run(folders);
        EXPECT_EQ(run.getInt("review_counter", 5), 5);
        run.setInt("review_counter", 6);
        FreshRun next(folders);
        EXPECT_EQ(next.getInt("review_counter", 5), 6);
    }
    // The unreadable file is set aside under this name rather than lost when the new store is
    // saved.
    EXPECT_TRUE(fs::exists(fs::path(folders.data) / "host.properties.corrupt"));
}

TEST_F(DesktopHostTest, CallbacksWaitForThePumpAndAPermissionCheckIsGranted) {
    HostClientProxy::sharedInstance()->addHandler(&handler);
    HostClientProxy::sharedInstance()->sendMessageToHost("check_permission", "");
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(handler.calls,
              std::vector<std::string>{"onHostClientProxy_OnMessageFromHost(check_permission, SUCCESS_ALL)"});
    // The reply was delivered once and is gone from the queue.
    EXPECT_EQ(pump(), 0);
}

TEST_F(DesktopHostTest, PermissionRequestsAreGrantedUnlessTheRunDeniesTheirKind) {
    engine::PermissionService* service = engine::PermissionService::getInstance();
    // The library's load entry made the Java host the back end.
    ASSERT_EQ(service->backend(), HostClientProxy::permissionBackend());
    // Sends one request whose answer goes to `to`; the code is what ties an answer to its request
    // in the recorded text.
    auto ask = [&](int code, int kind, engine::RecordingPermissionDelegate& to) {
        engine::PermissionRequest r;
        r.requestCode = code;
        r.kind = kind;
        return service->requestPermission(r, &to);
    };
    engine::RecordingPermissionDelegate before, denied;
    engine::PermissionRequestHandle a = ask(1, engine::kPermissionStorage, before);
    engine::PermissionRequestHandle b = ask(2, engine::kPermissionCamera, before);
    pump();
    // An answer travels in two steps: the pump brings it from the host to the service, and this
    // call hands it on to the delegate.
    service->deliverAnswers();
    EXPECT_EQ(before.answers, (std::vector<std::string>{"1 granted", "2 granted"}));

    // Storage was granted a moment ago, yet the next storage request is refused: the earlier grant
    // does not outlast a denial. The camera request made alongside it still succeeds, as denial
    // goes by kind.
    deny({engine::kPermissionStorage});
    engine::PermissionRequestHandle c = ask(4660, engine::kPermissionCamera, denied);
    engine::PermissionRequestHandle d = ask(3, engine::kPermissionStorage, denied);
    service->deliverAnswers();
    EXPECT_TRUE(denied.answers.empty());  // the answers wait in the host's queue
    EXPECT_EQ(pump(), 2);
    service->deliverAnswers();
    EXPECT_EQ(denied.answers, (std::vector<std::string>{"4660 granted", "3 refused permanently"}));
}

// With a permission refused, the start-up check answers what was refused
// (the app stays on its cover) and the host's own box says it; answering
// the box settles the check, so the app starts: what was refused is asked
// for again where it is needed.
TEST_F(DesktopHostTest, ARefusalAtTheStartUpCheckIsToldInTheHostsBoxWhoseAnswerLetsTheAppStart) {
    HostClientProxy::sharedInstance()->addHandler(&handler);
    // The first case denies storage before camera but expects camera first, so the reply's order
    // does not follow the list. The reply joins the names with a bare comma, the box's sentence
    // with a comma and a space.
    const struct {
        std::vector<jint> denied;
        const char* reply;
        const char* refused;
    } cases[] = {{{engine::kPermissionStorage, engine::kPermissionCamera}, "DENIED:camera,storage", "camera, storage"},
                 {{engine::kPermissionCamera}, "DENIED:camera", "camera"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The handler gathers calls over the whole test, and the counts below are meant for one
        // case.
        handler.calls.clear();
        deny(c.denied);
        HostClientProxy::sharedInstance()->sendMessageToHost("check_permission", "");
        pump();
        EXPECT_EQ(handler.calls,
                  std::vector<std::string>{std::string("onHostClientProxy_OnMessageFromHost(check_permission, ") +
                                           c.reply + ")"});
        const std::vector<std::string> box = oldestBox();
        // Stops the test here if the box is not there, before the indexes below read past the end:
        // title, message and one button.
        ASSERT_EQ(box.size(), 3u);
        EXPECT_EQ(box[0], "Permissions");
        EXPECT_NE(box[1].find(std::string("Tintwick may not use: ") + c.refused + "."), std::string::npos) << box[1];
        EXPECT_EQ(box[2], "OK");
        pump();
        EXPECT_EQ(handler.calls.size(), 1u) << "nothing more until the box is answered";
        // Button 0 is the OK button. Closing the box queues the final reply, so it takes another
        // pump to arrive.
        ASSERT_TRUE(answerBox(0, ""));
        EXPECT_TRUE(oldestBox().empty());
        pump();
        ASSERT_EQ(handler.calls.size(), 2u);
        // The permission is still denied at this point; the reply means that the check is settled,
        // not that everything was granted.
        EXPECT_EQ(handler.calls[1], "onHostClientProxy_OnMessageFromHost(check_permission, SUCCESS_ALL)");
    }
}

TEST_F(DesktopHostTest, APatchRunAsksForFilesReportsProgressAndCompletes) {
    folders.patch = freshDirectory("patch-run");
    writeFile(fs::path(folders.patch) / "config.json", "{\"config\":[{\"k\":\"a\",\"v\":\"1\",\"vt\":\"s\"}]}");
    writeFile(fs::path(folders.patch) / "frame.png", "png");
    reconfigure();
    // What the handler returns when asked which files need updating. The first is in the patch
    // folder and the second is not, yet both count towards progress: one of two gives 50, two of
    // two gives 100.
    handler.updateAnswer = "[{\"url\":\"https://cdn.example/frame.png\"},{\"url\":\"https://cdn.example/b.png\"}]";
    QxGamePatcher* patcher = QxGamePatcher::sharedInstance();
    patcher->setHandlerImpl(&handler);
    patcher->initPatcher("coloring_google", "market");
    pump();  // the question; its answer queues the rest for the next frame
    pump();
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{
                  "onQxPatcherCheckToBeUpdatedFile({\"config\":[{\"k\":\"a\",\"v\":\"1\",\"vt\":\"s\"}]})",
                  "onQxPatcherDownloadStatus(50)", "onQxPatcherDownloadStatus(100)", "onQxPatcherPatchComplete()"}));
    // The configuration is served exactly as the file has it, not parsed and written out again.
    EXPECT_EQ(patcher->getListConfig(), readFile(fs::path(folders.patch) / "config.json"));
    // The name is the last part of the URL's path without its query, so `frame.png?v=2` finds
    // `frame.png`.
    EXPECT_EQ(patcher->getPatchFilePath("https://cdn.example/frame.png?v=2"),
              (fs::path(folders.patch) / "frame.png").string());
    // Only files inside the patch folder, and only those that exist.
    for (const char* url : {"https://cdn.example/b.png", "https://cdn.example/..", "https://cdn.example/"}) {
        // The three cases are a file that is not there, a name that would step up to the parent
        // folder, and a URL with no name at all. Each gets an empty path.
        EXPECT_EQ(patcher->getPatchFilePath(url), "") << url;
    }
}

// Whatever the patch folder holds, or lacks, the run completes, so the
// app's cover never waits for ever: the configuration is the folder's text
// as it is (the app reads bad text as no configuration) or, without a
// readable file, the empty document.
TEST_F(DesktopHostTest, APatchRunCompletesWhateverThePatchFolderHolds) {
    const fs::path base = freshDirectory("patch-cases");
    const std::string empty = "{\"config\":[]}";
    // With neither `config` nor `configIsFolder` set, no config.json is written, and the case name
    // decides what is special about the folder.
    const struct {
        const char* name;
        const char* config;  // written as config.json unless null
        bool configIsFolder;
        const char* listed;  // what getListConfig answers; null: the text written
    } cases[] = {
        {"", nullptr, false, nullptr},  // no --patch-dir
        {"missing", nullptr, false, nullptr},
        {"empty", nullptr, false, nullptr},
        {"config-folder", nullptr, true, nullptr},
        {"broken", "{\"config\": [{\"k\": ", false, "{\"config\": [{\"k\": "},
        {"not-text", "\xff\xfe\x01garbage", false, "\xef\xbf\xbd\xef\xbf\xbd\x01garbage"},
        {"dangling-link", nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // The unnamed case must give an empty path; joining it to `base` would configure the base
        // folder instead.
        folders.patch = name.empty() ? "" : (base / name).string();
        // "missing" is configured but not created, unlike "empty", which exists with nothing in
        // it.
        if (name != "missing" && !name.empty()) fs::create_directories(folders.patch);
        if (c.config) writeFile(fs::path(folders.patch) / "config.json", c.config);
        if (c.configIsFolder) fs::create_directories(fs::path(folders.patch) / "config.json");
        // The link's target does not exist, so the folder has an entry called config.json that
        // cannot be read.
        if (name == "dangling-link") fs::create_symlink(base / "nowhere.json", fs::path(folders.patch) / "config.json");
        reconfigure();
        handler.calls.clear();
        QxGamePatcher* patcher = QxGamePatcher::sharedInstance();
        patcher->setHandlerImpl(&handler);
        patcher->initPatcher("coloring_google", "market");
        // As in the run above, the first pump asks the question and the second delivers what
        // follows its answer. This test names no files to fetch, so completion comes without any
        // progress report.
        pump();
        pump();
        // In the "not-text" case the bytes FF and FE are not valid UTF-8, and each turns into
        // U+FFFD, written EF BF BD; the control byte and the letters after them pass unchanged.
        const std::string listed = c.listed ? c.listed : empty;
        EXPECT_EQ(handler.calls, (std::vector<std::string>{"onQxPatcherCheckToBeUpdatedFile(" + listed + ")",
                                                            "onQxPatcherPatchComplete()"}));
        EXPECT_EQ(patcher->getListConfig(), listed);
    }
}

TEST_F(DesktopHostTest, TheCameraTakesTheConfiguredPhotoOrAGeneratedOneAndTheAlbumKeepsCopies) {
    CameraProxy* camera = CameraProxy::sharedInstance();
    camera->setHandler(&handler);
    const std::string captured = (fs::path(folders.data) / "camera_capture.png").string();
    camera->capture("shot");
    pump();
    ASSERT_EQ(handler.calls, std::vector<std::string>{"onCameraProxyCaptureComplete(shot, true, " + captured + ")"});
    // A PNG file starts with the byte 89 followed by these three letters, hence the offset of 1.
    // With no photo configured the host has to produce a real picture.
    EXPECT_EQ(readFile(captured).substr(1, 3), "PNG");

    folders.photo = (fs::path(folders.data) / "photo.jpg").string();
    // The content is plain text on purpose: the photo is copied byte for byte, and it takes the
    // capture's fixed file name whatever its own extension.
    writeFile(folders.photo, "a photo");
    reconfigure();
    // A null name arrives at the handler as an empty one. The three requests run in the order
    // made, so the album copies already see the new photo and not the generated picture.
    camera->capture(nullptr);
    camera->registerToPhotoAlbum(captured.c_str(), "Tintwick");
    camera->registerToPhotoAlbum(captured.c_str(), "../outside");
    pump();
    ASSERT_EQ(handler.calls.size(), 4u);
    EXPECT_EQ(handler.calls[1], "onCameraProxyCaptureComplete(, true, " + captured + ")");
    EXPECT_EQ(readFile(captured), "a photo");
    const fs::path album = fs::path(folders.data) / "Pictures" / "Tintwick";
    EXPECT_EQ(handler.calls[2],
              "onCameraProxyRegisterPhotoAlbumComplete(" + (album / "picture-001.png").string() + ", 1)");
    EXPECT_EQ(readFile(album / "picture-001.png"), "a photo");
    // An album name cannot lead out of the pictures folder.
    EXPECT_FALSE(fs::exists(fs::path(folders.data) / "outside"));
    // The name "../outside" is replaced by "Album". Its picture is number 002 although that folder
    // was empty, because the numbering runs on across albums.
    EXPECT_EQ(handler.calls[3],
              "onCameraProxyRegisterPhotoAlbumComplete(" +
                  (fs::path(folders.data) / "Pictures" / "Album" / "picture-002.png").string() + ", 1)");

    // A picture already in the album is never replaced; a copy that fails
    // reports 0 and leaves nothing behind, not even a temporary file.
    handler.calls.clear();
    // Becomes 003 for the same reason, leaving a gap after 001 in this album.
    camera->registerToPhotoAlbum(captured.c_str(), "Tintwick");
    camera->registerToPhotoAlbum((fs::path(folders.data) / "missing.png").c_str(), "Tintwick");
    pump();
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{
                  "onCameraProxyRegisterPhotoAlbumComplete(" + (album / "picture-003.png").string() + ", 1)",
                  "onCameraProxyRegisterPhotoAlbumComplete(, 0)"}));
    EXPECT_EQ(namesIn(album), (std::vector<std::string>{"picture-001.png", "picture-003.png"}));
    EXPECT_EQ(readFile(album / "picture-001.png"), "a photo");
}

TEST_F(DesktopHostTest, SharingNeedsAShareFolderAndWritesPictureAndMessageThere) {
    ShareHelper* share = ShareHelper::sharedInstance();
    EXPECT_FALSE(share->checkShareTarget(0));
    folders.share = freshDirectory("share-folder");
    reconfigure();
    // Targets run from 0 to 5; one past the end is refused even with a share folder set.
    for (int target = 0; target < 6; ++target) EXPECT_TRUE(share->checkShareTarget(target)) << target;
    EXPECT_FALSE(share->checkShareTarget(6));
    const std::string picture = (fs::path(folders.data) / "pic.png").string();
    writeFile(picture, "picture");
    // Target 2 gives the "ig" in the file names below. The number and that tag are shared by the
    // picture and its message, which is what pairs them.
    share->shareImage(2, picture, "Look at my picture!", &handler);
    share->shareImage(1, (fs::path(folders.data) / "missing.png").string(), "x", &handler);
    pump();
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"onShareImageResult(1)", "onShareImageResult(0)"}));
    EXPECT_EQ(readFile(fs::path(folders.share) / "share-001-ig.png"), "picture");
    EXPECT_EQ(readFile(fs::path(folders.share) / "share-001-ig.txt"), "Look at my picture!");
    // The failed share left nothing; no temporary file stays behind.
    EXPECT_EQ(namesIn(folders.share), (std::vector<std::string>{"share-001-ig.png", "share-001-ig.txt"}));
}

TEST_F(DesktopHostTest, AShareNeverReplacesOneAnEarlierRunLeft) {
    folders.share = freshDirectory("share-earlier");
    reconfigure();
    // Written after the host was configured, so it has to look at the folder when it shares. The
    // highest number found there is 7, and the new share takes 008 even though 001 to 006 are
    // free.
    writeFile(fs::path(folders.share) / "share-007-fb.png", "earlier");
    writeFile(fs::path(folders.share) / "share-007-fb.txt", "earlier message");
    const std::string picture = (fs::path(folders.data) / "pic.png").string();
    writeFile(picture, "picture");
    // Target 0 gives the "fb" in the names. The message must reach the file as UTF-8, the emoji
    // included.
    ShareHelper::sharedInstance()->shareImage(0, picture, "안녕 🎨", &handler);
    pump();
    EXPECT_EQ(handler.calls, std::vector<std::string>{"onShareImageResult(1)"});
    EXPECT_EQ(readFile(fs::path(folders.share) / "share-007-fb.png"), "earlier");
    EXPECT_EQ(readFile(fs::path(folders.share) / "share-008-fb.png"), "picture");
    EXPECT_EQ(readFile(fs::path(folders.share) / "share-008-fb.txt"), "안녕 🎨");
}

TEST_F(DesktopHostTest, AMovieFinishesAtOnceAndWebLogEventsAreJsonLines) {
    MoviePlayerProxy::sharedInstance()->setHandler(&handler);
    // Nothing is played: both callbacks come out of one pump, with zeros as the last two values of
    // the first.
    MoviePlayerProxy::sharedInstance()->loadMovie("movie/intro.mp4");
    pump();
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"onMoviePlayerPrepared(true, 0, 0)", "onMoviePlayerComplete()"}));

    // The event name is followed by key and value pairs, and the closing null ends the variable
    // argument list; without it the call would read past its arguments.
    QxGameWebLog::sharedInstance()->log("shareTryCount", "ShareType", "fb", nullptr);
    // An event without pairs still gets an empty `args` object, and the quote in its name must be
    // escaped for the line to stay valid JSON.
    QxGameWebLog::sharedInstance()->log("quote\"d", nullptr);
    // Read without a pump in between, since an event is in the file by the time `log` returns.
    EXPECT_EQ(readFile(fs::path(folders.data) / "weblog.jsonl"),
              "{\"event\":\"shareTryCount\",\"args\":{\"ShareType\":\"fb\"}}\n"
              "{\"event\":\"quote\\\"d\",\"args\":{}}\n");
}

TEST_F(DesktopHostTest, MessageBoxesStayOpenUntilAnsweredOldestFirst) {
    QxGameMsgBox* box = QxGameMsgBox::sharedInstance();
    // The button list also ends with a null. The number after the handler comes back with the
    // answer, so one handler can tell its boxes apart.
    box->show(&handler, 4357, "Review", "Do you like it?", "Yes", "Later", nullptr);
    box->showInputBox(&handler, 2, "Name", "Who are you?", "OK", nullptr);
    // Pumping neither closes a box nor answers it.
    pump();
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(oldestBox(), (std::vector<std::string>{"Review", "Do you like it?", "Yes", "Later"}));
    EXPECT_TRUE(answerBox(1, ""));
    EXPECT_EQ(oldestBox(), (std::vector<std::string>{"Name", "Who are you?", "OK"}));
    EXPECT_TRUE(answerBox(0, "Zoë"));
    // Both boxes are answered by now, so there is nothing left to take this one.
    EXPECT_FALSE(answerBox(0, ""));
    EXPECT_TRUE(handler.calls.empty());
    pump();
    // Results arrive in the order of the answers. The plain box reports its number and the button;
    // the input box adds the typed text.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"onQxGameMsgBoxResult(4357, 1)",
                                                        "onQxGameMsgInputBoxResult(2, 0, Zoë)"}));
}

}  // namespace
