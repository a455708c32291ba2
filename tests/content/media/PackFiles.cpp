// Pack helpers behind PackFiles.h.
#include "PackFiles.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace media_test {

const std::string& packDir() {
    // The path is a macro that the build has to define. The string is static so that the returned
    // reference stays valid.
    static const std::string dir = COLORING_CONTENT_PACK;
    return dir;
}

void usePackSearchPaths() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({packDir()});
    files->setSearchResolutionsOrder({{"res-low", 0.5f}});
    // Purged after both settings have changed, so that entries cached under the earlier ones are
    // not reused.
    files->purgeCachedEntries();
}

PictureSize pictureSize(const std::string& name) {
    PictureSize out;
    float scale = 1.f;
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name, &scale);
    if (full.empty()) return out;
    engine::Image image;
    // A picture that exists but cannot be read is reported as not found, with size 0 by 0.
    if (!image.initWithFile(full)) return out;
    out.found = true;
    // A picture 768 pixels wide from "res-low" gives 768 / 0.5 = 1536 points, the same as a 1536
    // pixel one at scale 1.
    out.width = image.width() / scale;
    out.height = image.height() / scale;
    return out;
}

DecodedSound decodeMp3(const std::string& path) {
    DecodedSound out;
    mpg123_init();
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return out;
    // Clears the accepted output formats so that only the 16-bit ones added below remain; the cast
    // to short relies on that.
    mpg123_format_none(h);
    for (long rate : {22050L, 32000L, 44100L, 48000L, 16000L, 24000L})
        mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) {
        mpg123_delete(h);
        return out;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || channels < 1) {
        mpg123_close(h);
        mpg123_delete(h);
        return out;
    }
    unsigned char buffer[16384];
    size_t done = 0;
    int status = MPG123_OK;
    while (status == MPG123_OK) {
        // The last read may deliver bytes together with MPG123_DONE, so the samples are stored
        // before the status is tested.
        status = mpg123_read(h, buffer, sizeof buffer, &done);
        const short* s = reinterpret_cast<const short*>(buffer);
        // done counts bytes: 16384 bytes of stereo are 8192 shorts, hence 4096 samples of the
        // first channel.
        for (size_t i = 0; i + channels <= done / 2; i += size_t(channels)) out.samples.push_back(s[i] / 32768.0f);
    }
    out.ok = status == MPG123_DONE && !out.samples.empty();
    out.rate = int(rate);
    mpg123_close(h);
    mpg123_delete(h);
    return out;
}

DecodedSound decodeOgg(const std::string& path) {
    DecodedSound out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = info ? int(info->rate) : 0;
    const int channels = info ? info->channels : 1;
    char buffer[16384];
    int section = 0;
    long n = 0;
    // The arguments ask for little-endian, 2-byte, signed samples. Zero means the end and a
    // negative value an error, which leaves ok false.
    while ((n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const short* s = reinterpret_cast<const short*>(buffer);
        for (long i = 0; i + channels <= n / 2; i += channels) out.samples.push_back(s[i] / 32768.0f);
    }
    out.ok = n == 0 && !out.samples.empty();
    // Also closes the file that ov_fopen opened.
    ov_clear(&file);
    return out;
}

}  // namespace media_test
