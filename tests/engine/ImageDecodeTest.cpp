// Decoding: every PNG layout the content may use, JPEG, and bad input that
// must end in one log line and no image.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <libdeflate.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"
#include "support/DrawHelpers.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// Writes a PNG with libpng directly, in layouts our encoder never produces.
struct PngLayout {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool paletteAlpha;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A 3x2 picture; pixel (x, y) has grey level 40 * (x + 3 * y) and, where the
// layout has alpha, alpha 255 - 40 * (x + 3 * y).
std::vector<uint8_t> writePng(const PngLayout& layout) {
    const int w = 3, h = 2;
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, w, h, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[6];
        png_byte alpha[6];
        for (int i = 0; i < 6; ++i) {
            palette[i].red = palette[i].green = palette[i].blue = png_byte(40 * i);
            alpha[i] = png_byte(255 - 40 * i);
        }
        png_set_PLTE(png, info, palette, 6);
        if (layout.paletteAlpha) png_set_tRNS(png, info, alpha, 6, nullptr);
    }
    png_write_info(png, info);
    if (layout.bitDepth == 16) png_set_swap(png);  // rows below are little-endian
    const int channels = layout.colorType == PNG_COLOR_TYPE_GRAY         ? 1
                         : layout.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : layout.colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : layout.colorType == PNG_COLOR_TYPE_PALETTE    ? 1
                                                                         : 4;
    const int bytesPerSample = layout.bitDepth == 16 ? 2 : 1;
    std::vector<std::vector<uint8_t>> rows(h, std::vector<uint8_t>(w * channels * bytesPerSample));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = x + 3 * y;
            const uint8_t grey = uint8_t(40 * i), alpha = uint8_t(255 - 40 * i);
            uint8_t samples[4];
            if (layout.colorType == PNG_COLOR_TYPE_PALETTE) samples[0] = uint8_t(i);
            else if (channels == 1) samples[0] = grey;
            else if (channels == 2) samples[0] = grey, samples[1] = alpha;
            else samples[0] = samples[1] = samples[2] = grey, samples[3] = alpha;
            for (int c = 0; c < channels; ++c) {
                uint8_t* dst = &rows[y][(x * channels + c) * bytesPerSample];
                dst[0] = samples[c];
                if (bytesPerSample == 2) dst[0] = samples[c], dst[1] = samples[c];  // v * 257
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImageDecodeTest, PngLayoutsDecodeToStraightRgba) {
    const PngLayout layouts[] = {
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"paletteWithAlpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    };
    for (const PngLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::vector<uint8_t> bytes = writePng(layout);
        ASSERT_FALSE(bytes.empty());
        Image image;
        ASSERT_TRUE(image.initWithData(bytes.data(), bytes.size()));
        ASSERT_EQ(image.width(), 3);
        ASSERT_EQ(image.height(), 2);
        const bool hasAlpha = (layout.colorType & PNG_COLOR_MASK_ALPHA) || layout.paletteAlpha;
        for (int i = 0; i < 6; ++i) {
            const uint8_t* p = image.data() + i * 4;
            EXPECT_EQ(p[0], 40 * i) << "pixel " << i;
            EXPECT_EQ(p[1], 40 * i) << "pixel " << i;
            EXPECT_EQ(p[2], 40 * i) << "pixel " << i;
            EXPECT_EQ(p[3], hasAlpha ? 255 - 40 * i : 255) << "pixel " << i;
        }
    }
}

// The encoder, and its chunk writer with each filter at every deflate level
// the benchmark compares, must produce a PNG that decodes to exactly the input.
TEST(ImageDecodeTest, PngEncoderRoundTripsExactly) {
    const struct {
        int w, h;
    } sizes[] = {{37, 23}, {1, 1}, {1, 9}, {9, 1}};  // odd sizes catch stride mistakes
    for (const auto& size : sizes) {
        std::vector<uint8_t> px(size.w * size.h * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 7919u) >> 3);
        for (PngFilter filter : {PngFilter::Sub, PngFilter::Up}) {
            for (int level : {0, 1, 3, 6, 12}) {  // 0: encodePng itself
                SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " level " + std::to_string(level) +
                             " filter " + std::to_string(static_cast<int>(filter)));
                std::vector<uint8_t> encoded;
                if (level == 0) ASSERT_TRUE(encodePng(size.w, size.h, px.data(), encoded));
                else ASSERT_TRUE(writePngOfFilteredRows(size.w, size.h, filterPngRows(size.w, size.h, px.data(), filter),
                                                        level, encoded));
                Image image;
                ASSERT_TRUE(image.initWithData(encoded.data(), encoded.size()));
                ASSERT_EQ(image.width(), size.w);
                ASSERT_EQ(image.height(), size.h);
                EXPECT_EQ(0, std::memcmp(image.data(), px.data(), px.size()));
            }
        }
    }
    ScopedLogCapture capture;
    std::vector<uint8_t> out{1, 2, 3};
    const uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_FALSE(encodePng(0, 1, one, out));
    EXPECT_FALSE(encodePng(1, 1, nullptr, out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(capture.sink().lines().size(), 2u);
}

TEST(ImageDecodeTest, JpegRoundTripsCloselyAndIsOpaque) {
    const int w = 16, h = 16;
    std::vector<uint8_t> px(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        px[i * 4 + 0] = 200;
        px[i * 4 + 1] = 100;
        px[i * 4 + 2] = 50;
        px[i * 4 + 3] = 255;
    }
    Image source;
    ASSERT_TRUE(source.initWithRawData(w, h, px.data(), false));
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(source.encodeJPEG(jpeg, 95));
    Image decoded;
    ASSERT_TRUE(decoded.initWithData(jpeg.data(), jpeg.size()));
    ASSERT_EQ(decoded.width(), w);
    for (int i = 0; i < w * h; ++i) {
        EXPECT_NEAR(decoded.data()[i * 4 + 0], 200, 3);
        EXPECT_NEAR(decoded.data()[i * 4 + 1], 100, 3);
        EXPECT_NEAR(decoded.data()[i * 4 + 2], 50, 3);
        EXPECT_EQ(decoded.data()[i * 4 + 3], 255);
    }
}

TEST(ImageDecodeTest, GreyJpegDecodesToOpaqueRgb) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 4;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    uint8_t row[8];
    std::memset(row, 90, sizeof row);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Image image;
    const bool ok = image.initWithData(buffer, size);
    std::free(buffer);
    ASSERT_TRUE(ok);
    ASSERT_EQ(image.width(), 8);
    ASSERT_EQ(image.height(), 4);
    for (int i = 0; i < 8 * 4; ++i) {
        const uint8_t* p = image.data() + i * 4;
        EXPECT_NEAR(p[0], 90, 2);
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_EQ(p[3], 255);
    }
}

void putBE32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x >> 24);
    v[at + 1] = uint8_t(x >> 16);
    v[at + 2] = uint8_t(x >> 8);
    v[at + 3] = uint8_t(x);
}

// A valid PNG whose IHDR claims w x h, with a correct CRC so only the size
// check can stop it.
std::vector<uint8_t> pngDeclaring(uint32_t w, uint32_t h) {
    std::vector<uint8_t> px(4 * 4 * 4, 128);
    std::vector<uint8_t> png;
    encodePng(4, 4, px.data(), png);
    putBE32(png, 16, w);
    putBE32(png, 20, h);
    putBE32(png, 29, libdeflate_crc32(0, png.data() + 12, 17));
    return png;
}

std::vector<uint8_t> validJpeg() {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 31);
    Image image;
    image.initWithRawData(64, 64, px.data(), false);
    std::vector<uint8_t> jpeg;
    image.encodeJPEG(jpeg, 90);
    return jpeg;
}

TEST(ImageDecodeTest, BadInputGivesNoImageAndOneLogLine) {
    std::vector<uint8_t> px(16 * 16 * 4, 77);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(16, 16, px.data(), png));
    const std::vector<uint8_t> jpeg = validJpeg();
    ASSERT_GT(jpeg.size(), 400u);

    std::vector<uint8_t> badCrc = png;
    badCrc[30] ^= 0xFF;
    std::vector<uint8_t> garbledJpeg = jpeg;
    // Keep the headers, scramble the entropy-coded data.
    for (size_t i = jpeg.size() / 2; i + 2 < jpeg.size(); ++i) garbledJpeg[i] = uint8_t(i * 131 + 7);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"wrongHeader", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
        {"pngSignatureOnly", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncatedPng", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"pngBadIhdrCrc", badCrc},
        {"hugeDeclaredPng", pngDeclaring(100000, 100000)},
        {"tooManyPixelsPng", pngDeclaring(8192, 8193)},
        {"zeroWidthPng", pngDeclaring(0, 4)},
        {"truncatedJpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"garbledJpeg", garbledJpeg},
        {"jpegMarkerOnly", {0xFF, 0xD8, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture capture;
        Image image;
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width(), 0);
        const auto lines = capture.sink().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].tag, "Image");
    }
}

TEST(ImageDecodeTest, FilesThatAreMissingOrEmptyGiveNoImage) {
    TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("empty.png"), {}));
    for (const std::string& path : {dir.file("missing.png"), dir.file("empty.png"), dir.path()}) {
        SCOPED_TRACE(path);
        ScopedLogCapture capture;
        Image image;
        EXPECT_FALSE(image.initWithFile(path));
        EXPECT_EQ(capture.sink().lines().size(), 1u);
    }
}

TEST(ImageDecodeTest, RawDataUnpremultipliesWhenAsked) {
    const uint8_t premultiplied[12] = {64, 32, 0, 128, 10, 20, 30, 0, 255, 255, 255, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(3, 1, premultiplied, true));
    const uint8_t expected[12] = {128, 64, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    EXPECT_EQ(0, std::memcmp(image.data(), expected, 12));
    ScopedLogCapture capture;
    EXPECT_FALSE(image.initWithRawData(0, 1, premultiplied, true));
    EXPECT_FALSE(image.initWithRawData(9000, 1, premultiplied, false));
    EXPECT_EQ(capture.sink().lines().size(), 2u);
}

}  // namespace
