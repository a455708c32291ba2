// Reads a movie file through FFmpeg's libraries (libavformat, libavcodec,
// libswscale, libswresample): its size and length, the picture on show at
// any time from its start (decoded forward, one picture at a time, so a run
// at a fixed step sees the same pictures on any machine), and its whole
// sound track converted for the mixer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/CameraSource.h"
#include "host/desktop/FfmpegPicture.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace host {

// Interleaved samples: 16-bit signed or 32-bit float, native byte order.
struct SoundFormat {
    int rate = 44100;
    int channels = 2;
    bool isFloat = false;

    int bytesPerFrame() const { return channels * (isFloat ? 4 : 2); }
};

class MovieDecoder {
public:
    MovieDecoder() = default;
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // False with a message when the file is missing, is not a movie, or its
    // first picture cannot be decoded.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return decoder_ != nullptr; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Seconds: the longer of the pictures and the sound.
    double duration() const { return duration_; }
    bool hasSound() const { return soundStream_ >= 0; }

    // The picture that shows at `seconds` from the start, into `frame`,
    // which is left as it is (serial too) while the same picture still
    // shows. A time before the picture on show starts again from the first.
    // Past the last picture the last one stays. False when decoding fails.
    bool pictureAt(double seconds, CameraFrame& frame);
    // Pictures decoded since opening (skipped ones included).
    long picturesDecoded() const { return decoded_; }

    // The whole sound track in `format`; empty without a sound stream.
    // False with a message when it cannot be decoded.
    bool decodeSound(const SoundFormat& format, std::vector<uint8_t>& out, std::string& error) const;

private:
    bool decodeNext(AVFrame* into);
    bool rewind();
    double timeOf(const AVFrame* picture) const;

    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* shown_ = nullptr;    // the picture on show
    AVFrame* pending_ = nullptr;  // the one after it, once decoded
    RgbaConverter converter_;
    int stream_ = -1;
    int soundStream_ = -1;
    int width_ = 0, height_ = 0;
    double duration_ = 0;
    double shownTime_ = -1;  // from the first picture
    double firstTime_ = 0;   // the first picture's time stamp
    bool haveShown_ = false, havePending_ = false, flushing_ = false, ended_ = false, converted_ = false;
    bool failed_ = false;
    long decoded_ = 0;
};

}  // namespace host
