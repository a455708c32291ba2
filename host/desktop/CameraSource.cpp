// The camera's sources through FFmpeg's libraries (libavformat, libavcodec,
// libavdevice, libswscale), and the generated test picture.
#include "host/desktop/CameraSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <mutex>

#include "host/desktop/FfmpegPicture.h"

namespace host {
namespace {

// Supplies camera pictures one step at a time, either decoded by FFmpeg or computed. A path that
// begins with /dev/video, such as /dev/video0, is opened as a webcam, while any other path is read
// as a file that loops. In the FFmpeg source, open builds demuxer, decoder, packet and picture in
// that order, advance moves packets through them until one picture is converted into the caller's
// frame, and close undoes it all. The test source needs no resources and derives each picture from
// a step counter.
bool isDevice(const std::string& path) { return path.rfind("/dev/video", 0) == 0; }

class FfmpegSource : public CameraSource {
public:
    // device_ is computed from path_, not from the parameter, which has been moved from by then;
    // path_ must stay declared before device_.
    explicit FfmpegSource(std::string path) : path_(std::move(path)), device_(isDevice(path_)) {}
    ~FfmpegSource() override { close(); }

    bool open(std::string& error) override {
        // Makes a second open start afresh instead of leaking the first one's FFmpeg objects.
        close();
        const AVInputFormat* input = nullptr;
        if (device_) {
            static std::once_flag devices;
            std::call_once(devices, [] { avdevice_register_all(); });
            input = av_find_input_format("video4linux2");
            if (!input) {
                error = "FFmpeg has no video4linux2 input";
                return false;
            }
        }
        format_ = avformat_alloc_context();
        if (!format_) return fail("out of memory", error);
        // A webcam is asked without waiting: a step with no new picture
        // keeps the last one instead of holding up the frame.
        if (device_) format_->flags |= AVFMT_FLAG_NONBLOCK;
        int rc = avformat_open_input(&format_, path_.c_str(), input, nullptr);
        if (rc < 0) {
            format_ = nullptr;  // freed by avformat_open_input
            return fail("cannot open " + path_ + ": " + avErrorText(rc), error);
        }
        // A device's header already describes its stream; probing it
        // without blocking would find nothing.
        if (!device_ && (rc = avformat_find_stream_info(format_, nullptr)) < 0)
            return fail("cannot read " + path_ + ": " + avErrorText(rc), error);
        const AVCodec* codec = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream_ < 0 || !codec) return fail(path_ + " has no picture FFmpeg can decode", error);
        decoder_ = avcodec_alloc_context3(codec);
        packet_ = av_packet_alloc();
        picture_ = av_frame_alloc();
        if (!decoder_ || !packet_ || !picture_) return fail("out of memory", error);
        // The decoder needs the stream's parameters, such as size and codec setup data, before it
        // is opened.
        if ((rc = avcodec_parameters_to_context(decoder_, format_->streams[stream_]->codecpar)) < 0 ||
            (rc = avcodec_open2(decoder_, codec, nullptr)) < 0)
            return fail("cannot decode " + path_ + ": " + avErrorText(rc), error);
        return true;
    }

    // FFmpeg's free functions accept null and reset the pointer they are given, so this can run on
    // a half-built source and once more from the destructor.
    void close() override {
        converter_.reset();
        av_frame_free(&picture_);
        av_packet_free(&packet_);
        avcodec_free_context(&decoder_);
        if (format_) avformat_close_input(&format_);
        format_ = nullptr;
        stream_ = -1;
        flushing_ = false;
        still_ = false;
        framesThisPass_ = 0;
    }

    // Asks the decoder for a picture first and feeds it a packet only when it answers EAGAIN,
    // since one packet may yield no picture or several. True can also mean that the frame was left
    // unchanged: a still picture, or a webcam with nothing new.
    bool advance(CameraFrame& frame) override {
        if (!decoder_) return false;
        if (still_) return true;
        // Bounded, so a file whose packets never make a picture cannot hold
        // the frame for ever.
        for (int tries = 0; tries < 4096; ++tries) {
            int rc = avcodec_receive_frame(decoder_, picture_);
            if (rc == 0) {
                ++framesThisPass_;
                const bool ok = converter_.convert(*picture_, frame);
                av_frame_unref(picture_);
                return ok;
            }
            if (rc == AVERROR_EOF) {
                // A whole pass without a picture would repeat for ever if it were rewound.
                if (framesThisPass_ == 0) return false;
                // One picture in the whole file: it stays on screen.
                if (framesThisPass_ == 1) {
                    still_ = true;
                    return true;
                }
                if (!rewind()) return false;
                continue;
            }
            if (rc != AVERROR(EAGAIN)) return false;
            // A decoder that is being drained takes no more packets, so a request for input cannot
            // be met.
            if (flushing_) return false;
            rc = av_read_frame(format_, packet_);
            if (rc == AVERROR(EAGAIN)) return true;  // the webcam has nothing new yet
            if (rc < 0) {
                if (device_) return false;
                // End of the file: let the decoder give what it holds.
                flushing_ = true;
                // A null packet starts draining: the decoder hands out the pictures it still
                // holds, then answers AVERROR_EOF, which leads to the rewind above.
                avcodec_send_packet(decoder_, nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are dropped, but each one still uses up a
            // try.
            if (packet_->stream_index == stream_) avcodec_send_packet(decoder_, packet_);
            av_packet_unref(packet_);
        }
        return false;
    }

    std::string name() const override { return path_; }

private:
    // Frees whatever open had built so far. decoder_ is null afterwards, so advance answers false.
    bool fail(const std::string& why, std::string& error) {
        error = why;
        close();
        return false;
    }

    bool rewind() {
        // If the seek within the picture stream fails, the second call lets FFmpeg choose the
        // stream and accept any position around 0.
        if (av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format_, -1, INT64_MIN, 0, INT64_MAX, 0) < 0)
            return false;
        // Without the flush the drained decoder would go on answering AVERROR_EOF and take no
        // packets from the new pass.
        avcodec_flush_buffers(decoder_);
        flushing_ = false;
        framesThisPass_ = 0;
        return true;
    }

    std::string path_;
    bool device_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* picture_ = nullptr;
    RgbaConverter converter_;
    int stream_ = -1;
    bool flushing_ = false;
    bool still_ = false;
    // Pictures decoded since the start or the last rewind; only none, one or more than one makes a
    // difference.
    int framesThisPass_ = 0;
};

class TestPictureSource : public CameraSource {
public:
    TestPictureSource(int width, int height) : width_(width), height_(height) {}
    bool open(std::string&) override {
        // Reopening restarts the sequence, so the same step number gives the same picture again.
        step_ = 0;
        return true;
    }
    void close() override {}
    std::string name() const override { return "the test picture"; }

    bool advance(CameraFrame& frame) override {
        const int w = width_, h = height_;
        frame.width = w;
        frame.height = h;
        frame.rgba.resize(static_cast<size_t>(w) * h * 4);
        const int horizon = h * 2 / 3;
        // The sun crosses the sky once every 240 steps (4 s at 60 a second).
        const double sunX = -0.1 * w + 1.2 * w * ((step_ % 240) / 240.0);
        // At 640 x 480 the radius is 57.6 and the sun's centre runs from x = -64, fully outside
        // the left edge, through 320 at step 120 to about 701 at step 239, before it jumps back.
        const double sunY = h * 0.25, sunR = h * 0.12;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = frame.rgba.data() + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                uint8_t* p = row + x * 4;
                if (y >= horizon) {
                    // A meadow with gentle stripes.
                    const bool stripe = ((x + y / 2) / 24) % 2 == 0;
                    // Bands 24 pixels wide that slant, shifting one pixel left every two rows.
                    p[0] = stripe ? 90 : 80, p[1] = stripe ? 180 : 165, p[2] = stripe ? 90 : 80;
                } else {
                    const double dx = x - sunX, dy = y - sunY;
                    if (dx * dx + dy * dy <= sunR * sunR) {
                        p[0] = 255, p[1] = 210, p[2] = 60;
                    } else {
                        // t runs from 0 at the top to 79 just above the horizon, so red stays
                        // within 110 to 189 and green within 180 to 219, inside a byte.
                        const int t = y * 80 / std::max(1, horizon);
                        p[0] = static_cast<uint8_t>(110 + t), p[1] = static_cast<uint8_t>(180 + t / 2), p[2] = 250;
                    }
                }
                p[3] = 255;
            }
        }
        ++step_;
        // The serial lives in the caller's frame and is not reset by open, so a restarted sequence
        // still counts as new pixels.
        ++frame.serial;
        return true;
    }

private:
    int width_, height_;
    long step_ = 0;
};

}  // namespace

std::unique_ptr<CameraSource> makeFfmpegSource(const std::string& pathOrDevice) {
    return std::make_unique<FfmpegSource>(pathOrDevice);
}

std::unique_ptr<CameraSource> makeTestPictureSource(int width, int height) {
    return std::make_unique<TestPictureSource>(width, height);
}

}  // namespace host
