// The MP4 muxer writes into a growing buffer through a custom I/O context
// (it seeks back to patch box sizes), so no temporary file is involved.
#include "content/src/movie/Mp4Writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace contentgen::movie {

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct MemoryFile {
    std::string bytes;
    int64_t position = 0;
};

#if LIBAVFORMAT_VERSION_MAJOR >= 61
int writeBytes(void* opaque, const uint8_t* data, int size) {
#else
int writeBytes(void* opaque, uint8_t* data, int size) {
#endif
    auto* file = static_cast<MemoryFile*>(opaque);
    const size_t end = size_t(file->position) + size_t(size);
    if (file->bytes.size() < end) file->bytes.resize(end);
    std::memcpy(&file->bytes[size_t(file->position)], data, size_t(size));
    file->position = int64_t(end);
    return size;
}

int64_t seekBytes(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return int64_t(file->bytes.size());
    int64_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? file->position + offset
                                                                        : int64_t(file->bytes.size()) + offset;
    if (target < 0) return AVERROR(EINVAL);
    file->position = target;
    return target;
}

const AVCodec* videoEncoder() {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    return codec ? codec : avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// Everything the encoding holds, freed in one place whatever failed.
struct Encoding {
    MemoryFile file;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::string error;

    ~Encoding() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        if (format) avformat_free_context(format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    bool fail(const std::string& why, int code = 0) {
        error = code ? why + ": " + avError(code) : why;
        return false;
    }

    bool openVideo(const MovieInput& in) {
        const AVCodec* codec = videoEncoder();
        if (!codec) return fail("libavcodec has neither libx264 nor an MPEG-4 encoder");
        video = avcodec_alloc_context3(codec);
        if (!video) return fail("out of memory");
        video->width = in.width;
        video->height = in.height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational{1, in.fps};
        video->framerate = AVRational{in.fps, 1};
        video->gop_size = in.fps * 2;
        video->thread_count = 1;
        video->flags |= AV_CODEC_FLAG_BITEXACT;
        // What swscale's default conversion produces: BT.601, limited range.
        video->colorspace = AVCOL_SPC_SMPTE170M;
        video->color_primaries = AVCOL_PRI_SMPTE170M;
        video->color_trc = AVCOL_TRC_SMPTE170M;
        video->color_range = AVCOL_RANGE_MPEG;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (std::strcmp(codec->name, "libx264") == 0) {
            // Flat cartoon colours: the animation tuning keeps edges clean at
            // a small size; one thread, with the lookahead on it too, keeps
            // the bytes the same on every run.
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "tune", "animation", 0);
            av_dict_set(&options, "crf", "27", 0);
            av_dict_set(&options, "profile", "high", 0);
            av_dict_set(&options, "x264-params", "threads=1:lookahead-threads=1:sliced-threads=0:sync-lookahead=0", 0);
        } else {
            video->bit_rate = 900000;
            video->max_b_frames = 0;
        }
        int rc = avcodec_open2(video, codec, &options);
        av_dict_free(&options);
        if (rc < 0) return fail(std::string("cannot open the ") + codec->name + " encoder", rc);
        videoStream = avformat_new_stream(format, nullptr);
        if (!videoStream) return fail("out of memory");
        videoStream->time_base = video->time_base;
        if ((rc = avcodec_parameters_from_context(videoStream->codecpar, video)) < 0) return fail("video stream", rc);
        picture = av_frame_alloc();
        if (!picture) return fail("out of memory");
        picture->format = video->pix_fmt;
        picture->width = in.width;
        picture->height = in.height;
        if ((rc = av_frame_get_buffer(picture, 0)) < 0) return fail("picture buffer", rc);
        scaler = sws_getContext(in.width, in.height, AV_PIX_FMT_RGB32, in.width, in.height, AV_PIX_FMT_YUV420P,
                                SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
        if (!scaler) return fail("no RGB to YUV conversion");
        return true;
    }

    bool openAudio(const MovieInput& in) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return fail("libavcodec has no AAC encoder");
        audio = avcodec_alloc_context3(codec);
        if (!audio) return fail("out of memory");
        audio->sample_rate = in.sampleRate;
        audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&audio->ch_layout, 1);
        audio->bit_rate = 64000;
        audio->time_base = AVRational{1, in.sampleRate};
        audio->thread_count = 1;
        audio->flags |= AV_CODEC_FLAG_BITEXACT;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int rc = avcodec_open2(audio, codec, nullptr);
        if (rc < 0) return fail("cannot open the AAC encoder", rc);
        audioStream = avformat_new_stream(format, nullptr);
        if (!audioStream) return fail("out of memory");
        audioStream->time_base = audio->time_base;
        if ((rc = avcodec_parameters_from_context(audioStream->codecpar, audio)) < 0) return fail("audio stream", rc);
        sound = av_frame_alloc();
        if (!sound) return fail("out of memory");
        sound->format = audio->sample_fmt;
        sound->sample_rate = audio->sample_rate;
        sound->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
        if ((rc = av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout)) < 0 ||
            (rc = av_frame_get_buffer(sound, 0)) < 0)
            return fail("sound buffer", rc);
        return true;
    }

    // Sends a frame (null: the end) and writes every packet that comes out.
    bool send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        int rc = avcodec_send_frame(codec, frame);
        if (rc < 0) return fail("encoding failed", rc);
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return fail("encoding failed", rc);
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) return fail("cannot write a packet", rc);
        }
    }

    bool sendPicture(const MovieInput& in, int index, cairo_surface_t* surface) {
        std::memset(cairo_image_surface_get_data(surface), 0,
                    size_t(cairo_image_surface_get_stride(surface)) * size_t(in.height));
        cairo_surface_mark_dirty(surface);
        in.paint(index, surface);
        cairo_surface_flush(surface);
        int rc = av_frame_make_writable(picture);
        if (rc < 0) return fail("picture buffer", rc);
        // The rows' padding past the picture's width is never written by
        // the conversion, but the encoder's copy may read into it: zeroed,
        // so no leftover heap bytes can reach the movie.
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? in.height : (in.height + 1) / 2;
            std::memset(picture->data[plane], 0, size_t(picture->linesize[plane]) * size_t(rows));
        }
        const uint8_t* planes[1] = {cairo_image_surface_get_data(surface)};
        const int strides[1] = {cairo_image_surface_get_stride(surface)};
        sws_scale(scaler, planes, strides, 0, in.height, picture->data, picture->linesize);
        picture->pts = index;
        return send(video, videoStream, picture);
    }

    // Sends the samples up to `until` (exclusive), whole encoder frames only
    // unless `last`, whose tail is padded with silence.
    bool sendSamples(const MovieInput& in, size_t& next, size_t until, bool last) {
        const size_t frame = size_t(sound->nb_samples);
        while (next < until && (last || next + frame <= until)) {
            int rc = av_frame_make_writable(sound);
            if (rc < 0) return fail("sound buffer", rc);
            auto* out = reinterpret_cast<float*>(sound->data[0]);
            const size_t count = std::min(frame, in.samples.size() - next);
            std::copy(in.samples.begin() + long(next), in.samples.begin() + long(next + count), out);
            std::fill(out + count, out + frame, 0.0f);
            sound->pts = int64_t(next);
            if (!send(audio, audioStream, sound)) return false;
            next += frame;
        }
        return true;
    }
};

}  // namespace

std::string videoEncoderName() {
    const AVCodec* codec = videoEncoder();
    return codec ? codec->name : "";
}

bool encodeMp4(const MovieInput& in, std::string& bytes, std::string& error) {
    if (in.width <= 0 || in.height <= 0 || in.width % 2 || in.height % 2 || in.fps <= 0 || in.frames <= 0 ||
        !in.paint || in.sampleRate <= 0) {
        error = "bad movie dimensions";
        return false;
    }
    // The encoders' statistics would drown the generator's own lines.
    av_log_set_level(AV_LOG_ERROR);
    Encoding e;
    int rc = avformat_alloc_output_context2(&e.format, nullptr, "mp4", nullptr);
    if (rc < 0 || !e.format) {
        error = "libavformat has no MP4 muxer";
        return false;
    }
    // No creation time, no library version: the same input, the same bytes.
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    e.io = buffer ? avio_alloc_context(buffer, kBufferSize, 1, &e.file, nullptr, &writeBytes, &seekBytes) : nullptr;
    if (!e.io) {
        av_free(buffer);
        error = "out of memory";
        return false;
    }
    e.format->pb = e.io;
    e.packet = av_packet_alloc();
    if (!e.packet) {
        error = "out of memory";
        return false;
    }
    if (!e.openVideo(in) || !e.openAudio(in)) {
        error = e.error;
        return false;
    }
    if ((rc = avformat_write_header(e.format, nullptr)) < 0) {
        error = "cannot write the MP4 header: " + avError(rc);
        return false;
    }
    // The pictures' memory is aligned as FFmpeg aligns its own: swscale
    // picks its code path by the alignment of what it reads, and the paths
    // may round differently, so a buffer that malloc happened to align
    // otherwise could change the bytes of the movie.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, in.width);
    auto* pixels = static_cast<unsigned char*>(av_malloc(size_t(stride) * size_t(in.height)));
    cairo_surface_t* surface =
        pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, in.width, in.height, stride) : nullptr;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface) cairo_surface_destroy(surface);
        av_free(pixels);
        error = "cannot make a picture surface";
        return false;
    }
    size_t nextSample = 0;
    bool ok = true;
    // Sound and pictures alternate, so the muxer interleaves them as it goes.
    for (int i = 0; ok && i < in.frames; ++i) {
        ok = e.sendPicture(in, i, surface);
        const size_t until = std::min(in.samples.size(), size_t(int64_t(i + 1) * in.sampleRate / in.fps));
        ok = ok && e.sendSamples(in, nextSample, until, false);
    }
    cairo_surface_destroy(surface);
    av_free(pixels);
    ok = ok && e.sendSamples(in, nextSample, in.samples.size(), true) && e.send(e.video, e.videoStream, nullptr) &&
         e.send(e.audio, e.audioStream, nullptr);
    if (ok && (rc = av_write_trailer(e.format)) < 0) ok = e.fail("cannot finish the MP4 file", rc);
    if (!ok) {
        error = e.error;
        return false;
    }
    avio_flush(e.io);
    bytes = std::move(e.file.bytes);
    return true;
}

}  // namespace contentgen::movie
