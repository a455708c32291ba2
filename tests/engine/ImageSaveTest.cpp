// Saving pictures atomically: a failed save leaves what was there before and
// no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "support/DrawHelpers.h"

using namespace engine;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// Sorted because readdir gives names in no set order, while the tests compare whole lists. A
// directory that cannot be opened yields an empty list, so such a comparison fails instead of
// crashing.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Four bytes per pixel, widened to size_t before multiplying; 9 x 5 gives 180 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    Image image;
    image.initWithRawData(w, h, px.data(), false);
    return image;
}

TEST(ImageSaveTest, SavingOverAnOldFileReplacesItWhole) {
    TempDir dir;
    const std::string path = dir.file("page.png");
    ASSERT_TRUE(writeBytes(path, {'o', 'l', 'd'}));
    // PNG replaces the three old bytes, then JPEG replaces that PNG. The name stays page.png, so
    // the second load has to cope with JPEG data under a .png name.
    for (Image::Format format : {Image::Format::PNG, Image::Format::JPEG}) {
        const Image picture = solid(9, 5, 10, 200, 30, 255);
        ASSERT_TRUE(picture.saveToFile(path, format));
        Image back;
        ASSERT_TRUE(back.initWithFile(path));
        EXPECT_EQ(back.width(), 9);
        EXPECT_EQ(back.height(), 5);
        // Byte 1 is the green of the first pixel; the margin of 3 allows for JPEG being lossy.
        EXPECT_NEAR(back.data()[1], 200, 3);
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"page.png"});
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // 0044 is the read bit of group and of others, and both must be set.
        EXPECT_EQ(st.st_mode & 0044, 0044u) << "saved pictures are readable by others";
    }
}

TEST(ImageSaveTest, FailedSavesLeaveTheOldStateAndNoTemporaryFile) {
    // Tests run as root, where permissions do not stop writes; these
    // failures come from the file system layout instead.
    TempDir dir;
    const std::string oldPage = dir.file("old.png");
    const std::vector<uint8_t> oldBytes = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(writeBytes(oldPage, oldBytes));
    ASSERT_EQ(mkdir(dir.file("taken").c_str(), 0755), 0);
    // Gives the directory content, so the check below can tell that it was neither replaced nor
    // emptied.
    ASSERT_TRUE(writeBytes(dir.file("taken/inside"), {'x'}));
    const Image picture = solid(4, 4, 1, 2, 3, 255);
    const Image empty;

    const struct {
        const char* name;
        const Image* image;
        std::string path;
    } cases[] = {
        {"targetIsADirectory", &picture, dir.file("taken")},
        {"directoryMissing", &picture, dir.file("no-such-dir/page.png")},
        {"parentIsAFile", &picture, oldPage + "/page.png"},
        {"nothingToEncode", &empty, oldPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (Image::Format format : {Image::Format::PNG, Image::Format::JPEG}) {
            // A new capture for each save, so the line counted below cannot come from an earlier
            // one.
            ScopedLogCapture capture;
            EXPECT_FALSE(c.image->saveToFile(c.path, format));
            EXPECT_GE(capture.sink().lines().size(), 1u);
            EXPECT_EQ(readBytes(oldPage), oldBytes);
            EXPECT_EQ(entries(dir.file("taken")), std::vector<std::string>{"inside"});
            // An exact list also catches a no-such-dir created on the way. The extra parentheses
            // stop the macro from splitting its arguments at the comma inside the braces.
            EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"old.png", "taken"}));
        }
    }
}

}  // namespace
