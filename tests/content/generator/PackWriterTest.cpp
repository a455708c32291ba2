// The pack's writers: paths stay inside the pack, broken JSON never lands,
// PNGs come back as drawn, the manifest keeps sources, parallel work
// reports its failures.
#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "content/src/core/Draw.h"
#include "content/src/core/Error.h"
#include "content/src/core/JsonValue.h"
#include "content/src/core/Manifest.h"
#include "content/src/core/Pack.h"
#include "content/src/core/PackState.h"
#include "content/src/core/PngWrite.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// Drives the pack's file, JSON, manifest, PNG and parallel-work code and compares the results with
// fixed expectations. The fixture clears a scratch folder and builds a PackState on it; each
// fixture test then makes its own Pack over that state with a step name, works through it, and
// checks the files under root, the state's manifest or a count of the work done. The JSON layout
// and PNG tests need neither folder nor state and stand alone.
class PackWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders; the removal below clears what an earlier process with the same id may have
        // left.
        root = fs::temp_directory_path() / ("packwriter_" + std::to_string(::getpid()));
        fs::remove_all(root);
        Settings s;
        s.outRoot = root;
        s.jobs = 3;
        state = std::make_unique<PackState>(s);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::unique_ptr<PackState> state;
};

TEST_F(PackWriterTest, PathsOutsideThePackAreRefused) {
    Pack pack(*state, "test");
    // Besides the plain climb and the absolute path, "a/../../b" starts inside the pack but
    // resolves to "../b", and "dir/" names no file.
    for (const char* bad : {"../escape.txt", "/etc/x", "a//b.txt", "a/../../b", "", "dir/", "a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(pack.writeFile(bad, "x"), ContentError);
    }
    // The exception alone would not show that nothing was written first; "../escape.txt" would
    // land beside root, in its parent folder.
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape.txt"));
    // The test never creates deep/er itself, so this also needs writeFile to make missing parent
    // folders.
    pack.writeFile("deep/er/ok.txt", "fine", "source-a");
    std::ifstream in(root / "deep/er/ok.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "fine");
}

TEST_F(PackWriterTest, BrokenJsonIsNotWritten) {
    Pack pack(*state, "test");
    // The inner object ends in a trailing comma and the outer brace is never closed.
    EXPECT_THROW(pack.writeJson("json/bad.json", "{\"colors\": {\"count\": 3,}"), ContentError);
    EXPECT_FALSE(fs::exists(root / "json/bad.json"));
    pack.writeJson("json/good.json", "{\"a\": 1}");
    EXPECT_TRUE(fs::exists(root / "json/good.json"));
}

TEST_F(PackWriterTest, ManifestKeepsEveryRealSourceOnce) {
    Pack pack(*state, "pages");
    // The same source arrives twice, through writeFile and then record, and must be kept once;
    // sources stay in the order they were first named.
    pack.writeFile("a.txt", "1", "openclipart-svg:x.svg");
    pack.record("a.txt", "openclipart-svg:x.svg");
    pack.record("a.txt", "generated:scene");
    pack.writeFile("b.txt", "22");
    const auto manifest = state->manifest();
    ASSERT_EQ(manifest.size(), 2u);
    EXPECT_EQ(manifest.at("a.txt").sources, (std::vector<std::string>{"openclipart-svg:x.svg", "generated:scene"}));
    // No source was passed for b.txt, so its entry falls back to "generated".
    EXPECT_EQ(manifest.at("b.txt").sources, (std::vector<std::string>{"generated"}));
    EXPECT_EQ(manifest.at("b.txt").step, "pages");
    // Written and read back unchanged.
    std::ofstream(root / "manifest.json") << manifestJson(manifest);
    // The temporary stream above is destroyed at the end of its statement, which flushes and
    // closes the file before it is read here.
    const auto back = readManifest(root / "manifest.json");
    EXPECT_EQ(back.at("b.txt").bytes, 2u);
    EXPECT_EQ(manifestJson(back), manifestJson(manifest));
}

// One fixed text layout, so a pack is the same bytes on every run.
TEST(JsonValueTest, TheStyledLayoutIsFixed) {
    JsonValue inner = JsonValue::object();
    // Set as b then a, but printed a first: keys come out sorted, not in insertion order.
    inner.set("b", 1.0).set("a", JsonValue::array());
    JsonValue list = JsonValue::array();
    // 0.1 + 0.2 is slightly more than 0.3 as a double and rounds to 0.3 at six digits; 1e7 needs
    // eight digits, so it turns to exponent form. The int 7 stays bare while the double 1.0 keeps
    // its ".0".
    list.append(0.1 + 0.2).append(-0.0).append(1e7).append(7).append(inner).append("\xc3\xa9\"\n");
    JsonValue root = JsonValue::object();
    root.set("z", 1).set("empty", JsonValue::object()).set("t", true).set("z", list);  // replaced, not repeated
    // The copy is changed before root is printed, so storage shared between the two would show up
    // as a false "t" in root.
    JsonValue copy = root;
    copy.set("t", false);
    EXPECT_EQ(styledJson(root, 6),
              "{\n \"empty\" : {},\n \"t\" : true,\n \"z\" : \n [\n  0.3,\n  -0.0,\n  1e+07,\n  7,\n  {\n"
              "   \"a\" : [],\n   \"b\" : 1.0\n  },\n  \"\\u00e9\\\"\\n\"\n ]\n}");
    EXPECT_NE(styledJson(copy, 6).find("\"t\" : false"), std::string::npos);
    EXPECT_EQ(styledJson(JsonValue(0.1), 17), "0.10000000000000001");
}

// Decodes RGBA with libpng's simplified API.
std::vector<uint8_t> decodeRgba(const std::string& bytes, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // A failure returns an empty vector and leaves w and h alone, so the caller's size assertions
    // stop the test before it indexes any pixel.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    // Set after the header is read, which fills in the file's own format, and before the size
    // macro, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    w = int(image.width);
    h = int(image.height);
    return out;
}

TEST(PngWriteTest, StraightColoursComeBackFromPremultipliedPixels) {
    Canvas c(4, 2);
    // SOURCE replaces the pixel, alpha included, instead of blending. Half-transparent red is
    // stored premultiplied, red and alpha both near 128, and the encoder has to divide alpha out
    // to get back to 255.
    cairo_set_operator(c.cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(c.cr, 0, 0, 2, 2);
    cairo_set_source_rgba(c.cr, 1, 0, 0, 0.5);
    cairo_fill(c.cr);
    cairo_rectangle(c.cr, 2, 0, 2, 2);
    cairo_set_source_rgba(c.cr, 0, 0.5, 1, 1);
    cairo_fill(c.cr);
    const std::string bytes = encodePng(c.surface.get());
    int w = 0, h = 0;
    const std::vector<uint8_t> rgba = decodeRgba(bytes, w, h);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_NEAR(rgba[3], 128, 1);
    // Byte 8 is the third pixel of the top row (2 * 4), the first one in the opaque half.
    EXPECT_EQ(rgba[8], 0);
    EXPECT_NEAR(rgba[9], 128, 1);
    EXPECT_EQ(rgba[11], 255);
    EXPECT_EQ(encodePng(c.surface.get()), bytes) << "same pixels, same bytes";
}

TEST(PngWriteTest, NothingForASurfaceInError) {
    // Cairo answers a bad size with a surface in an error state, not a null pointer, so the null
    // case needs its own check below.
    cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
    EXPECT_TRUE(encodePng(broken).empty());
    cairo_surface_destroy(broken);
    EXPECT_TRUE(encodePng(nullptr).empty());
}

TEST_F(PackWriterTest, ParallelWorkRunsEverythingAndReportsAFailure) {
    Pack pack(*state, "test");
    std::atomic<int> ran{0};
    EXPECT_THROW(pack.parallelFor(50,
                                  [&](size_t i) {
                                      ++ran;
                                      // Nested work on the same workers.
                                      pack.parallelFor(3, [&](size_t) { ++ran; });
                                      if (i == 17) pack.fail("motif 17 broke");
                                  }),
                 ContentError);
    // Item 17 fails only after its own count and its three nested ones, and the other items must
    // still run: 50 * (1 + 3) = 200.
    EXPECT_EQ(ran.load(), 50 * 4);
}

}  // namespace
}  // namespace contentgen
