// One picture is kept on show and the next one decoded ahead, so a time is
// answered by moving forward until the next picture starts after it; only
// the picture that will show is converted to RGBA.
#include "host/desktop/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <utility>

namespace host {
namespace {

// Times within this of each other are the same time (the fixed step's
// sixtieths against a movie's thirtieths).
constexpr double kSameTime = 1e-6;

// The sound track's reader: a second look at the file, so the pictures'
// reading position is left alone.
struct SoundReader {
    // Pointers start null so that decodeSound can return at any step: the destructor frees
    // whatever exists by then, and FFmpeg's free functions accept null.
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();

    ~SoundReader() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&decoder);
        if (format) avformat_close_input(&format);
    }
};

}  // namespace

MovieDecoder::~MovieDecoder() { close(); }

// Also runs at the start of open and when open fails halfway, so it must cope with any mix of set
// and null pointers. It puts back the header's starting values, which is also the only way a
// failed_ decoder becomes usable again.
void MovieDecoder::close() {
    converter_.reset();
    av_frame_free(&shown_);
    av_frame_free(&pending_);
    av_packet_free(&packet_);
    avcodec_free_context(&decoder_);
    if (format_) avformat_close_input(&format_);
    format_ = nullptr;
    stream_ = soundStream_ = -1;
    width_ = height_ = 0;
    duration_ = 0;
    shownTime_ = -1;
    firstTime_ = 0;
    haveShown_ = havePending_ = flushing_ = ended_ = converted_ = failed_ = false;
    decoded_ = 0;
}

bool MovieDecoder::open(const std::string& path, std::string& error) {
    close();
    path_ = path;
    // Each failure after this point goes through here, so a failed open leaves the decoder closed,
    // not half set up.
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        close();
        return false;
    };
    int rc = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        format_ = nullptr;  // freed by avformat_open_input
        return fail(avErrorText(rc));
    }
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) return fail(avErrorText(rc));
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return fail("no picture FFmpeg can decode");
    // Passing the picture's stream makes FFmpeg prefer sound from the same programme, in files
    // that carry several.
    soundStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, stream_, nullptr, 0);
    // FFmpeg's negative error codes become the plain -1 that stands for no sound. A movie without
    // sound still opens.
    if (soundStream_ < 0) soundStream_ = -1;
    decoder_ = avcodec_alloc_context3(codec);
    packet_ = av_packet_alloc();
    shown_ = av_frame_alloc();
    pending_ = av_frame_alloc();
    if (!decoder_ || !packet_ || !shown_ || !pending_) return fail("out of memory");
    if ((rc = avcodec_parameters_to_context(decoder_, format_->streams[stream_]->codecpar)) < 0 ||
        (rc = avcodec_open2(decoder_, codec, nullptr)) < 0)
        return fail(avErrorText(rc));
    // Decoding the first picture now makes a file that cannot be shown fail here, not in mid-play,
    // and gives the size from a real picture.
    if (!decodeNext(shown_)) return fail("no picture decodes");
    haveShown_ = true;
    // timeOf subtracts firstTime_, so it must be 0 while the raw stamp is read. If the first
    // picture is stamped 1.5 s, firstTime_ becomes 1.5 and a picture stamped 2.0 s shows at 0.5.
    firstTime_ = 0;
    firstTime_ = timeOf(shown_);
    shownTime_ = 0;
    width_ = shown_->width;
    height_ = shown_->height;
    const AVStream* video = format_->streams[stream_];
    // The container's length is preferred and counts in AV_TIME_BASE units, so 2500000 is 2.5 s.
    // The video stream's own length, in its own time base, is the fallback.
    if (format_->duration > 0) duration_ = double(format_->duration) / AV_TIME_BASE;
    else if (video->duration > 0) duration_ = double(video->duration) * av_q2d(video->time_base);
    // A single picture (or a file that does not say) still shows for a frame.
    const double frameSeconds = video->avg_frame_rate.num > 0 ? 1.0 / av_q2d(video->avg_frame_rate) : 1.0 / 30;
    // At 25 pictures a second the length is never below 0.04 s, so it is never zero.
    if (duration_ < frameSeconds) duration_ = frameSeconds;
    return true;
}

double MovieDecoder::timeOf(const AVFrame* picture) const {
    const int64_t stamp = picture->best_effort_timestamp != AV_NOPTS_VALUE ? picture->best_effort_timestamp : picture->pts;
    if (stamp == AV_NOPTS_VALUE) return shownTime_ + 1.0 / 30 + firstTime_;
    // Stamps count in the stream's time base: 180000 at 1/90000 is 2 s, less the first picture's
    // time.
    return double(stamp) * av_q2d(format_->streams[stream_]->time_base) - firstTime_;
}

// Asks the decoder for a picture first and reads a packet only when it wants more input. False
// means either the end of the movie or an error; failed_ is set only for an error, and that is how
// pictureAt tells them apart.
bool MovieDecoder::decodeNext(AVFrame* into) {
    // Bounded, so a file whose packets never make a picture cannot hold the
    // frame for ever.
    for (int tries = 0; tries < 4096; ++tries) {
        int rc = avcodec_receive_frame(decoder_, into);
        if (rc == 0) {
            ++decoded_;
            return true;
        }
        if (rc == AVERROR_EOF) return false;
        // Once flushing, the decoder gets no more packets, so a request for input can no longer be
        // met and counts as a failure.
        if (rc != AVERROR(EAGAIN) || flushing_) {
            failed_ = true;
            return false;
        }
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // The end of the file (or of what can be read): let the decoder
            // give what it holds.
            flushing_ = true;
            // A null packet starts draining: the next rounds receive the pictures still held, then
            // AVERROR_EOF ends the loop.
            avcodec_send_packet(decoder_, nullptr);
            continue;
        }
        // A damaged packet is skipped; the decoder picks up at the next one.
        if (packet_->stream_index == stream_) avcodec_send_packet(decoder_, packet_);
        // Each packet read holds a reference to its data, whichever stream it belongs to, so it is
        // released before the next read.
        av_packet_unref(packet_);
    }
    failed_ = true;
    return false;
}

bool MovieDecoder::rewind() {
    const AVStream* video = format_->streams[stream_];
    const int64_t start = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    // If the seek within the picture stream is refused, the whole file is asked to go to its start
    // instead.
    if (av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(format_, -1, INT64_MIN, 0, INT64_MAX, 0) < 0)
        return false;
    // Drops pictures held from the old position and ends draining, so the decoder takes packets
    // again. Without it a movie that had reached its end could not be replayed.
    avcodec_flush_buffers(decoder_);
    av_frame_unref(shown_);
    av_frame_unref(pending_);
    flushing_ = ended_ = havePending_ = haveShown_ = false;
    if (!decodeNext(shown_)) return false;
    haveShown_ = true;
    // firstTime_ is kept from open, so times after a rewind are measured from the same origin.
    shownTime_ = 0;
    converted_ = false;
    return true;
}

// With pictures at 0, 0.04 and 0.08 s, asking for 0.05 moves the one at 0.04 onto show and leaves
// 0.08 pending. Asking for 0.06 next decodes nothing and leaves the frame untouched.
bool MovieDecoder::pictureAt(double seconds, CameraFrame& frame) {
    if (!isOpen() || failed_) return false;
    if (seconds + kSameTime < shownTime_ && !rewind()) return false;
    for (;;) {
        if (!havePending_) {
            if (ended_) break;
            if (!decodeNext(pending_)) {
                if (failed_) return false;
                // The end is remembered, so later calls keep the last picture without asking the
                // drained decoder again.
                ended_ = true;
                break;
            }
            havePending_ = true;
        }
        const double next = timeOf(pending_);
        if (next > seconds + kSameTime) break;
        // Only the pointers change places. The old picture's frame is then emptied and reused for
        // the next decode.
        std::swap(shown_, pending_);
        av_frame_unref(pending_);
        havePending_ = false;
        shownTime_ = next;
        converted_ = false;
    }
    if (!converted_) {
        if (!converter_.convert(*shown_, frame)) return false;
        // Set only after success, so a failed conversion is tried again on the next call.
        converted_ = true;
    }
    return true;
}

bool MovieDecoder::decodeSound(const SoundFormat& format, std::vector<uint8_t>& out, std::string& error) const {
    out.clear();
    if (soundStream_ < 0) return true;
    SoundReader r;
    auto fail = [&](const std::string& why) {
        error = path_ + ": the sound cannot be decoded: " + why;
        out.clear();
        return false;
    };
    if (!r.packet || !r.frame) return fail("out of memory");
    int rc = avformat_open_input(&r.format, path_.c_str(), nullptr, nullptr);
    if (rc < 0) {
        r.format = nullptr;
        return fail(avErrorText(rc));
    }
    if ((rc = avformat_find_stream_info(r.format, nullptr)) < 0) return fail(avErrorText(rc));
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(r.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return fail("no sound FFmpeg can decode");
    r.decoder = avcodec_alloc_context3(codec);
    if (!r.decoder) return fail("out of memory");
    if ((rc = avcodec_parameters_to_context(r.decoder, r.format->streams[stream]->codecpar)) < 0 ||
        (rc = avcodec_open2(r.decoder, codec, nullptr)) < 0)
        return fail(avErrorText(rc));
    AVChannelLayout inLayout{}, outLayout{};
    // Some files give a channel count without a layout. The resampler needs one, so the usual
    // layout for that count is used, such as stereo for two.
    if (r.decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, r.decoder->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &r.decoder->ch_layout);
    av_channel_layout_default(&outLayout, format.channels);
    rc = swr_alloc_set_opts2(&r.resampler, &outLayout, format.isFloat ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16,
                             format.rate, &inLayout, r.decoder->sample_fmt, r.decoder->sample_rate, 0, nullptr);
    // Released before the result is checked, so that both outcomes free them.
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (rc < 0 || (rc = swr_init(r.resampler)) < 0) return fail(avErrorText(rc));

    const int bytesPerFrame = format.bytesPerFrame();
    // The resampler's estimate is an upper bound, so the buffer grows to it and is then cut to
    // what was made. With 4 bytes a frame, room for 1100 and 1024 made, it grows by 4400 bytes and
    // keeps 4096.
    auto convert = [&](const uint8_t** in, int count) {
        const int room = swr_get_out_samples(r.resampler, count);
        if (room <= 0) return true;
        const size_t at = out.size();
        out.resize(at + size_t(room) * bytesPerFrame);
        // Taken after the resize, which may move the buffer.
        uint8_t* target = out.data() + at;
        const int made = swr_convert(r.resampler, &target, room, in, count);
        if (made < 0) return false;
        out.resize(at + size_t(made) * bytesPerFrame);
        return true;
    };
    auto drain = [&] {
        while (avcodec_receive_frame(r.decoder, r.frame) == 0) {
            const bool ok = convert(const_cast<const uint8_t**>(r.frame->extended_data), r.frame->nb_samples);
            av_frame_unref(r.frame);
            if (!ok) return false;
        }
        return true;
    };
    while (av_read_frame(r.format, r.packet) >= 0) {
        const bool mine = r.packet->stream_index == stream;
        if (mine) avcodec_send_packet(r.decoder, r.packet);
        av_packet_unref(r.packet);
        if (mine && !drain()) return fail("resampling failed");
    }
    // The decoder is drained first, because its last frames still pass through the resampler; then
    // a null input draws out the samples the resampler holds.
    avcodec_send_packet(r.decoder, nullptr);
    if (!drain() || !convert(nullptr, 0)) return fail("resampling failed");
    return true;
}

}  // namespace host
