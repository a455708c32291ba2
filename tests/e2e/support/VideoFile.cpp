// Raw RGB pictures muxed into NUT at 30 pictures a second.
#include "VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace e2e {

namespace {

// Adding 0.5 before the cut rounds to the nearest value; 255 becomes 255.5 and still cuts to 255.
uint8_t clampByte(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); }

// BT.601 studio range, as webcams send it.
void toYuv(const uint8_t rgb[3], double& y, double& u, double& v) {
    // Black gives 16 and white about 235. For any grey the colour weights cancel out, leaving u
    // and v at 128.
    y = 16 + 0.257 * rgb[0] + 0.504 * rgb[1] + 0.098 * rgb[2];
    u = 128 - 0.148 * rgb[0] - 0.291 * rgb[1] + 0.439 * rgb[2];
    v = 128 + 0.439 * rgb[0] - 0.368 * rgb[1] - 0.071 * rgb[2];
}

}  // namespace

bool writeTestVideo(const std::string& path, int width, int height, int frames, const PixelPainter& paint,
                    std::string& error, VideoPixels pixels) {
    const bool yuyv = pixels == VideoPixels::Yuyv;
    const AVPixelFormat format = yuyv ? AV_PIX_FMT_YUYV422 : AV_PIX_FMT_RGB24;
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "nut", path.c_str()) < 0 || !out) {
        error = "no NUT muxer";
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_RAWVIDEO);
    AVStream* stream = codec ? avformat_new_stream(out, nullptr) : nullptr;
    AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = stream && enc && frame && packet;
    if (ok) {
        enc->width = width;
        enc->height = height;
        enc->pix_fmt = format;
        // One tick is one picture, so the picture's index serves as its timestamp below: picture
        // 30 is at one second.
        enc->time_base = AVRational{1, 30};
        stream->time_base = enc->time_base;
        // The order matters: the opened encoder fills the stream's parameters, and the header is
        // written from them to the file just opened. The first failure skips the rest.
        ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, enc) >= 0 &&
             avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
    }
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // The buffer is sized from the format, width and height set just above.
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    // Takes packets until the encoder has none ready. Writing the header may have changed the
    // stream's time base, so timestamps are converted from the encoder's before each write.
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(out, packet) < 0) ok = false;
        }
    };
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold a reference to the last picture's buffer; in that case this
        // gives the frame its own copy before painting.
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; ok && y < height; ++y) {
            // Rows may be padded for alignment, so each start comes from linesize and not from the
            // width.
            uint8_t* row = frame->data[0] + y * frame->linesize[0];
            if (!yuyv) {
                for (int x = 0; x < width; ++x) paint(i, x, y, row + x * 3);
                continue;
            }
            // Two pixels share their colour: Y0 U Y1 V.
            for (int x = 0; x + 1 < width; x += 2) {
                uint8_t a[3], b[3];
                paint(i, x, y, a);
                paint(i, x + 1, y, b);
                double y0, u0, v0, y1, u1, v1;
                toYuv(a, y0, u0, v0);
                toYuv(b, y1, u1, v1);
                row[x * 2] = clampByte(y0);
                // The pair keeps both brightness values but shares averaged colour: u of 100 and
                // 120 is stored as 110. Pixels 0 and 1 fill bytes 0 to 3, pixels 2 and 3 bytes 4
                // to 7.
                row[x * 2 + 1] = clampByte((u0 + u1) / 2);
                row[x * 2 + 2] = clampByte(y1);
                row[x * 2 + 3] = clampByte((v0 + v1) / 2);
            }
        }
        frame->pts = i;
        ok = ok && avcodec_send_frame(enc, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame tells the encoder that no more pictures follow, so the last drain can empty
        // it before the trailer closes the stream.
        avcodec_send_frame(enc, nullptr);
        drain();
        ok = av_write_trailer(out) >= 0;
    }
    if (!ok) error = "cannot write " + path;
    // Failures after the muxer is created also pass through here. The file is closed first,
    // because freeing the format context does not close it.
    if (out && out->pb) avio_closep(&out->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avformat_free_context(out);
    return ok;
}

}  // namespace e2e
