// Search-path and resolution-directory lookup, the cache, reads, listing and the writable directory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MemoryFileSystem.h"
#include "unit/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Exercises FileUtils: how a name becomes a full path, what is cached, reads and listings, and the
// writable directory. FileUtilsTest works on real files: SetUp lays out two search paths, a and b,
// each with a res-low directory, and the tests compare results with that layout.
// FileUtilsBackendTest runs similar lookups on an in-memory file system installed with
// setBackend(). Both fixtures use the one shared FileUtils instance, so they reset it before and
// after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu->reset();
        dir.write("a/res-low/both.png", "a-low");
        dir.write("a/both.png", "a-plain");
        dir.write("a/plain.png", "a-only");
        dir.write("a/second.png", "a-second");
        dir.write("b/res-low/second.png", "b-low");
        dir.write("b/res-low/lowonly.png", "b-lowonly");
        dir.write("b/onlyb.png", "b-only");
        dir.write("a/sub/deep.json", "{}");
        fu->setSearchPaths({dir / "a", dir / "b"});
        fu->setSearchResolutionsOrder({{"res-low", 0.5f}});
    }
    void TearDown() override { fu->reset(); }

    FileUtils* fu = FileUtils::getInstance();
    TempDir dir;
};

// With this fixture a name is tried in a/res-low, a, b/res-low and b, in that order. The scale is
// 0.5 for a match in res-low and 1 otherwise, a miss included.
TEST_F(FileUtilsTest, ResolutionDirectoriesComeBeforeThePlainPathOfEachSearchPath) {
    struct Case {
        const char* name;
        const char* expected;  // relative to the temp dir; "" = not found
        float scale;
    };
    const Case cases[] = {
        {"both.png", "a/res-low/both.png", 0.5f},
        {"plain.png", "a/plain.png", 1.f},
        // The plain file of an earlier search path beats a later path's res-low.
        {"second.png", "a/second.png", 1.f},
        {"onlyb.png", "b/onlyb.png", 1.f},
        {"lowonly.png", "b/res-low/lowonly.png", 0.5f},
        {"sub/deep.json", "a/sub/deep.json", 1.f},
        {"missing.png", "", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No lookup gives -1, so a scale that was left unwritten would show, even for the missing
        // file.
        float scale = -1.f;
        std::string full = fu->fullPathForFilename(c.name, &scale);
        EXPECT_EQ(full, *c.expected ? dir / c.expected : std::string());
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAreReturnedOnlyWhenTheyExist) {
    float scale = -1.f;
    EXPECT_EQ(fu->fullPathForFilename(dir / "b/onlyb.png", &scale), dir / "b/onlyb.png");
    EXPECT_FLOAT_EQ(scale, 1.f);
    EXPECT_EQ(fu->fullPathForFilename(dir / "b/nothere.png"), "");
    // A directory is not a file.
    EXPECT_EQ(fu->fullPathForFilename(dir / "a"), "");
}

TEST_F(FileUtilsTest, MissingFileIsLoggedOncePerName) {
    ScopedLogCapture log;
    EXPECT_EQ(fu->fullPathForFilename("ghost.png"), "");
    EXPECT_EQ(fu->fullPathForFilename("ghost.png"), "");
    int lines = 0;
    // Counting by tag and name keeps unrelated log lines out of the total.
    for (const auto& l : log.sink().lines()) {
        if (l.tag == "FileUtils" && l.message.find("ghost.png") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
    // The lookups that check for a file quietly do not log.
    log.sink().clear();
    // A new name is needed: ghost.png has already been logged once and would stay silent in any
    // case.
    EXPECT_FALSE(fu->isFileExist("ghost2.png"));
    EXPECT_TRUE(log.sink().lines().empty());
}

TEST_F(FileUtilsTest, ChangingSearchPathsOrResolutionsDropsCachedLookups) {
    // This puts a/second.png in the cache; a stale entry would bring it back after the search path
    // changes to b.
    ASSERT_EQ(fu->fullPathForFilename("second.png"), dir / "a/second.png");

    fu->setSearchPaths({dir / "b"});
    float scale = 0.f;
    EXPECT_EQ(fu->fullPathForFilename("second.png", &scale), dir / "b/res-low/second.png");
    EXPECT_FLOAT_EQ(scale, 0.5f);

    fu->setSearchResolutionsOrder({});
    // b holds second.png only under res-low, so without resolution directories nothing is left to
    // find.
    EXPECT_EQ(fu->fullPathForFilename("second.png"), "");

    fu->addSearchPath(dir / "a", /*front=*/true);
    // The paths were given without a final slash and come back with one; the new path stands first
    // because of the front flag.
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{dir / "a/", dir / "b/"}));
    EXPECT_EQ(fu->fullPathForFilename("second.png"), dir / "a/second.png");
}

TEST_F(FileUtilsTest, CachedLookupHoldsUntilPurged) {
    ASSERT_EQ(fu->fullPathForFilename("plain.png"), dir / "a/plain.png");
    // This write goes past FileUtils, so its cache knows nothing of it. A fresh lookup would
    // prefer the res-low file, so getting the plain path again proves that the cached answer was
    // used.
    dir.write("a/res-low/plain.png", "new");
    EXPECT_EQ(fu->fullPathForFilename("plain.png"), dir / "a/plain.png");
    fu->purgeCachedEntries();
    EXPECT_EQ(fu->fullPathForFilename("plain.png"), dir / "a/res-low/plain.png");
}

TEST_F(FileUtilsTest, AMissThatAppearsLaterIsFound) {
    EXPECT_EQ(fu->fullPathForFilename("late.png"), "");
    dir.write("b/late.png", "x");
    // There is no purge between the two lookups: hits are kept, but a miss must be looked up
    // again.
    EXPECT_EQ(fu->fullPathForFilename("late.png"), dir / "b/late.png");
}

TEST_F(FileUtilsTest, ReadsWholeFilesThroughSearchPaths) {
    // The length of 4 keeps the zero byte in the middle, so a read that stopped there would fail
    // the comparison.
    std::string binary("a\0b\xff", 4);
    dir.write("b/blob.bin", binary);
    std::vector<uint8_t> data = fu->getFileData("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);
    EXPECT_EQ(fu->getStringFromFile("both.png"), "a-low");
    // An absolute path reads exactly that file, while the bare name above prefers the res-low one.
    EXPECT_EQ(fu->getStringFromFile(dir / "a/both.png"), "a-plain");

    ScopedLogCapture log;
    // A missing file, a directory and an empty name all come back as empty data, not as an error
    // the caller must catch.
    EXPECT_TRUE(fu->getFileData("nope.bin").empty());
    EXPECT_TRUE(fu->getFileData(dir / "a").empty());  // a directory
    EXPECT_TRUE(fu->getFileData("").empty());
    EXPECT_TRUE(log.contains("nope.bin"));
}

TEST_F(FileUtilsTest, ExistenceOfFilesAndDirectories) {
    EXPECT_TRUE(fu->isFileExist("onlyb.png"));
    EXPECT_TRUE(fu->isFileExist(dir / "a/plain.png"));
    EXPECT_FALSE(fu->isFileExist(dir / "a"));
    EXPECT_FALSE(fu->isFileExist(""));
    EXPECT_TRUE(fu->isDirectoryExist(dir / "a/sub"));
    // A relative directory name is looked up in the search paths too; this one is a/sub.
    EXPECT_TRUE(fu->isDirectoryExist("sub"));
    EXPECT_FALSE(fu->isDirectoryExist(dir / "a/plain.png"));
    EXPECT_FALSE(fu->isDirectoryExist("nosuchdir"));
}

TEST_F(FileUtilsTest, ListsDirectorySortedWithoutDotEntries) {
    dir.write("list/b.png", "");
    dir.write("list/a.png", "");
    dir.write("list/c/x", "");
    dir.write("list/.hidden", "");
    // Only the entries for the directory itself and its parent are left out: .hidden stays, and c
    // is listed by name without its contents.
    EXPECT_EQ(fu->listDirectory(dir / "list"),
              (std::vector<std::string>{".hidden", "a.png", "b.png", "c"}));
    // Both search paths have a res-low directory, but the listing holds just the file from a; the
    // two are not merged.
    EXPECT_EQ(fu->listDirectory("res-low"), (std::vector<std::string>{"both.png"}));
    ScopedLogCapture log;
    EXPECT_TRUE(fu->listDirectory(dir / "nosuch").empty());
    EXPECT_TRUE(fu->listDirectory(dir / "list/a.png").empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    fu->setWritablePath(dir / "data/nested");
    EXPECT_EQ(fu->getWritablePath(), dir / "data/nested/");
    EXPECT_TRUE(fu->isDirectoryExist(dir / "data/nested"));
}

TEST_F(FileUtilsTest, FirstUseOfTheWritablePathRemovesLeftoverTemporaries) {
    // What a kill between writing and renaming leaves, beside look-alikes
    // that are not ours and must stay.
    const char* leftovers[] = {"last_2_0_d.png.tmp-a1B2c3", "UserDefault.json.tmp-XYZ789"};
    // Each name misses the pattern in one way: no suffix, three characters after the dash instead
    // of six, a character that is no letter or digit, nothing before the suffix, and a directory
    // instead of a file.
    const char* kept[] = {"last_2_0_d.png", "notes.tmp-abc", "x.tmp-abc12!", ".tmp-abcdef", "sub.tmp-abcdef/inner"};
    for (const char* name : leftovers) dir.write(std::string("data/") + name, "half");
    for (const char* name : kept) dir.write(std::string("data/") + name, "keep");
    fu->setWritablePath(dir / "data");
    ScopedLogCapture log;
    // The call is made for its side effect, since asking for the path is what starts the sweep.
    fu->getWritablePath();
    for (const char* name : leftovers) EXPECT_FALSE(fu->isFileExist(dir / (std::string("data/") + name))) << name;
    for (const char* name : kept) EXPECT_TRUE(fu->isFileExist(dir / (std::string("data/") + name))) << name;
    EXPECT_TRUE(log.contains("left by a write that never finished"));

    // Only the first use sweeps: later temporaries belong to writes of this run.
    dir.write("data/page.png.tmp-QQQQQQ", "in flight");
    fu->getWritablePath();
    EXPECT_TRUE(fu->isFileExist(dir / "data/page.png.tmp-QQQQQQ"));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv() may invalidate the pointer from getenv(); afterwards
    // old only tells whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // Resetting after the variable is set makes the default path follow the new value.
    fu->reset();
    std::string path = fu->getWritablePath();
    // The environment belongs to the whole process, so it is restored at once, and a variable that
    // was unset becomes unset again, not empty.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, dir / "xdg/coloring/");
    EXPECT_TRUE(fu->isDirectoryExist(path));
}

TEST_F(FileUtilsTest, RenameRemoveAndCreateDirectory) {
    EXPECT_TRUE(fu->createDirectory(dir / "x/y/z"));
    EXPECT_TRUE(fu->isDirectoryExist(dir / "x/y/z"));
    EXPECT_TRUE(fu->createDirectory(dir / "x/y/z"));  // already there
    std::string from = dir.write("x/f.txt", "hello");

    // A renamed file must not be found at its old place through the cache.
    fu->addSearchPath(dir / "x", true);
    // This lookup puts the old place in the cache, without which the check after the rename would
    // prove little.
    ASSERT_EQ(fu->fullPathForFilename("f.txt"), from);
    EXPECT_TRUE(fu->renameFile(from, dir / "x/y/g.txt"));
    EXPECT_EQ(fu->fullPathForFilename("f.txt"), "");
    EXPECT_EQ(TempDir::read(dir / "x/y/g.txt"), "hello");

    EXPECT_TRUE(fu->removeFile(dir / "x/y/g.txt"));
    EXPECT_FALSE(fu->isFileExist(dir / "x/y/g.txt"));
    ScopedLogCapture log;
    EXPECT_FALSE(fu->removeFile(dir / "x/y/g.txt"));
    EXPECT_FALSE(fu->renameFile(dir / "none", dir / "other"));
    // plain.png is a file, so no directory can be made below it.
    EXPECT_FALSE(fu->createDirectory(dir / "a/plain.png/sub"));
}

// The texture loader thread resolves and reads files while the GL thread
// changes search paths; run under the thread sanitizer this shows an
// unguarded cache.
TEST_F(FileUtilsTest, LookupsFromAnotherThreadWhileSearchPathsChange) {
    std::atomic<bool> wrong{false};
    std::thread loader([&] {
        for (int i = 0; i < 2000; ++i) {
            float scale = 0.f;
            std::string full = fu->fullPathForFilename("both.png", &scale);
            // Either answer is right while the main thread switches res-low on and off, but path
            // and scale must belong together: the res-low path with scale 1 would mean a lookup
            // that mixed two states.
            bool fromLow = full == dir / "a/res-low/both.png" && scale == 0.5f;
            bool fromPlain = full == dir / "a/both.png" && scale == 1.f;
            if (!fromLow && !fromPlain) wrong = true;
            // Both possible files stay on disk throughout, so an absolute path that was just found
            // must always give data.
            if (fu->getFileData(full).empty()) wrong = true;
        }
    });
    for (int i = 0; i < 500; ++i) {
        if (i % 2) fu->setSearchResolutionsOrder({{"res-low", 0.5f}});
        else fu->setSearchResolutionsOrder({});
        fu->addSearchPath(dir / "b");
        fu->purgeCachedEntries();
    }
    // The loader uses the fixture and the local flag, so it must end before the flag is read and
    // the test returns.
    loader.join();
    EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The same lookups through another back end: nothing in FileUtils may
// touch the disk directly (a phone's content pack is not a folder).
class FileUtilsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto mem = std::make_unique<MemoryFileSystem>();
        // Ownership moves into FileUtils below, so this raw pointer is how the tests still reach
        // the back end; it is good only while that back end is installed.
        mem_ = mem.get();
        mem_->addFile("/pack/res-low/pages/p1.png", "low");
        mem_->addFile("/pack/pages/p1.png", "plain");
        mem_->addFile("/pack/pages/p2.png", "plain2");
        fu->reset();
        fu->setBackend(std::move(mem));
        fu->setSearchPaths({"/pack"});
        fu->setSearchResolutionsOrder({{"res-low", 0.5f}});
    }
    void TearDown() override {
        // The FileUtils instance outlives the fixture, so the in-memory back end is taken out
        // before other tests expect real files.
        fu->setBackend(nullptr);
        fu->reset();
    }
    FileUtils* fu = FileUtils::getInstance();
    MemoryFileSystem* mem_ = nullptr;
};

TEST_F(FileUtilsBackendTest, LookupsListingsAndReadsGoThroughTheSeam) {
    float scale = 0.f;
    EXPECT_EQ(fu->fullPathForFilename("pages/p1.png", &scale), "/pack/res-low/pages/p1.png");
    EXPECT_FLOAT_EQ(scale, 0.5f);
    EXPECT_EQ(fu->getStringFromFile("pages/p2.png"), "plain2");
    // /pack/res-low/pages holds p1.png alone, so seeing p2.png shows that a listing is not limited
    // to the resolution directory that file lookups prefer.
    EXPECT_EQ(fu->listDirectory("pages"), (std::vector<std::string>{"p1.png", "p2.png"}));
    EXPECT_TRUE(fu->isDirectoryExist("/pack/res-low"));

    fu->setWritablePath("/data/app");
    EXPECT_EQ(fu->getWritablePath(), "/data/app/");
    // Asking the back end itself proves that the directory was created there.
    EXPECT_TRUE(mem_->directoryExists("/data/app"));

    ScopedLogCapture log;
    // p2.png was read without trouble above, so the empty result comes from the failing read and
    // not from the lookup; it has to be logged with the file's name.
    mem_->setFailReads(true);
    EXPECT_TRUE(fu->getFileData("pages/p2.png").empty());
    EXPECT_TRUE(log.contains("pages/p2.png"));
}

}  // namespace
}  // namespace engine
