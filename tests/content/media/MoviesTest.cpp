// The intro movies: each of the eight is where the intro looks for it (the
// full path cut at its first "intro", as the app hands it to the host),
// decodes as H.264 or MPEG-4 pictures of its frame size with an AAC sound
// that can be heard, lasts 3 to 6 seconds, and comes out of the generator as
// the same bytes whatever the number of workers.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PackFiles.h"
#include "engine/platform/FileUtils.h"

namespace media_test {
namespace {

namespace fs = std::filesystem;

struct MovieFacts {
    std::string error;
    double seconds = 0;
    int width = 0, height = 0, pictures = 0;
    std::string videoCodec, audioCodec;
    float audioPeak = 0;
};

// Decodes every picture and every sample of the file.
MovieFacts decodeMovie(const std::string& path) {
    MovieFacts facts;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        facts.error = "does not open";
        return facts;
    }
    AVCodecContext* decoders[2] = {nullptr, nullptr};
    int streams[2] = {-1, -1};
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto receive = [&](int which) {
        while (avcodec_receive_frame(decoders[which], frame) == 0) {
            if (which == 0) {
                ++facts.pictures;
            } else if (frame->format == AV_SAMPLE_FMT_FLTP) {
                const auto* samples = reinterpret_cast<const float*>(frame->data[0]);
                for (int i = 0; i < frame->nb_samples; ++i) facts.audioPeak = std::max(facts.audioPeak, std::fabs(samples[i]));
            }
            av_frame_unref(frame);
        }
    };
    if (avformat_find_stream_info(format, nullptr) < 0) facts.error = "has no stream information";
    const AVMediaType kinds[2] = {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO};
    for (int i = 0; i < 2 && facts.error.empty(); ++i) {
        const AVCodec* codec = nullptr;
        streams[i] = av_find_best_stream(format, kinds[i], -1, -1, &codec, 0);
        if (streams[i] < 0 || !codec) {
            facts.error = i == 0 ? "has no picture stream" : "has no sound stream";
            break;
        }
        decoders[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoders[i], format->streams[streams[i]]->codecpar);
        decoders[i]->thread_count = 1;
        if (avcodec_open2(decoders[i], codec, nullptr) < 0) facts.error = "has a stream that cannot be decoded";
        (i == 0 ? facts.videoCodec : facts.audioCodec) = codec->name;
    }
    if (facts.error.empty()) {
        facts.seconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
        facts.width = decoders[0]->width;
        facts.height = decoders[0]->height;
        while (av_read_frame(format, packet) >= 0) {
            for (int i = 0; i < 2; ++i)
                if (packet->stream_index == streams[i] && avcodec_send_packet(decoders[i], packet) >= 0) receive(i);
            av_packet_unref(packet);
        }
        for (int i = 0; i < 2; ++i) {
            avcodec_send_packet(decoders[i], nullptr);
            receive(i);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    for (AVCodecContext*& d : decoders) avcodec_free_context(&d);
    avformat_close_input(&format);
    return facts;
}

struct Movie {
    std::string path;
    int height;
};

std::vector<Movie> introMovies() {
    std::vector<Movie> list;
    for (const char* folder : {"", "ja/", "ko/", "zh/"}) {
        list.push_back({std::string("intro/") + folder + "intro_9_16.mp4", 1280});
        list.push_back({std::string("intro/") + folder + "intro_9_19.mp4", 1520});
    }
    return list;
}

TEST(PackMovies, EveryIntroMovieIsWhereTheIntroLooksAndDecodesWithPicturesAndSound) {
    usePackSearchPaths();
    for (const Movie& movie : introMovies()) {
        SCOPED_TRACE(movie.path);
        const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(movie.path);
        ASSERT_FALSE(full.empty());
        // The intro cuts the full path at the first "intro"; what is left
        // must name the file in the pack (not some res-low/ twin).
        const std::string handed = full.substr(full.find("intro"));
        EXPECT_EQ(full, (fs::path(packDir()) / movie.path).lexically_normal().string());
        EXPECT_TRUE(fs::is_regular_file(fs::path(packDir()) / movie.path.substr(movie.path.find("intro"))));
        EXPECT_EQ(handed.substr(handed.size() - movie.path.size()), movie.path);
        EXPECT_LT(fs::file_size(full), 1024u * 1024u) << "an intro movie should stay well under 1 MB";

        const MovieFacts facts = decodeMovie(full);
        ASSERT_EQ(facts.error, "");
        EXPECT_GE(facts.seconds, 3.0);
        EXPECT_LE(facts.seconds, 6.0);
        EXPECT_EQ(facts.width, 720);
        EXPECT_EQ(facts.height, movie.height);
        EXPECT_TRUE(facts.videoCodec == "h264" || facts.videoCodec == "mpeg4") << facts.videoCodec;
        EXPECT_EQ(facts.audioCodec, "aac");
        // 30 pictures a second, every one of them decoded.
        EXPECT_NEAR(facts.pictures, facts.seconds * 30, 3);
        EXPECT_GT(facts.audioPeak, 0.2f) << "the jingle can be heard";
        EXPECT_LT(facts.audioPeak, 1.0f) << "and never clips";
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The build wrote the pack with every worker; one worker must give the same.
TEST(PackMovies, OneWorkerWritesTheSameBytesAsTheBuildsRun) {
    const fs::path out = fs::temp_directory_path() / ("movie_determinism_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command =
        std::string("\"") + CONTENTGEN_PATH + "\" --out \"" + out.string() + "\" --only movies --jobs 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    bool same = true;
    for (const Movie& movie : introMovies()) {
        const std::string built = readFile(fs::path(packDir()) / movie.path);
        ASSERT_FALSE(built.empty()) << movie.path;
        const bool equal = built == readFile(out / movie.path);
        EXPECT_TRUE(equal) << movie.path << " differs between runs (kept in " << out << ")";
        same = same && equal;
    }
    if (same) fs::remove_all(out);
}

}  // namespace
}  // namespace media_test
