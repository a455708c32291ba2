// Encoders behind Encode.h.
#include "content/src/sound/Encode.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace contentgen::sound {

// Compresses mono float samples to MP3 or Ogg Vorbis entirely in memory. Both encoders refuse an
// empty buffer, set up the library, feed it the samples in chunks, drain what it still holds and
// release its state. Samples are limited to -1 to 1 on the way in, and failures are reported
// through the error text of the result. The MP3 path converts to 16-bit samples first, while the
// Ogg path passes floats on and wraps the packets in pages.
Encoded encodeMp3(const Buffer& buffer, int kbps) {
    Encoded out;
    if (buffer.samples.empty()) {
        out.error = "no samples to encode";
        return out;
    }
    lame_global_flags* lame = lame_init();
    if (!lame) {
        out.error = "LAME could not start";
        return out;
    }
    lame_set_in_samplerate(lame, buffer.rate);
    // Naming the output rate keeps LAME from choosing another one and resampling to suit the bit
    // rate.
    lame_set_out_samplerate(lame, buffer.rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        out.error = "LAME refused " + std::to_string(buffer.rate) + " Hz at " + std::to_string(kbps) + " kbit/s";
        return out;
    }
    std::vector<short> pcm(buffer.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Limiting comes before scaling because 1.5 would become about 49150, which doesn't fit a
        // 16-bit sample.
        const float s = std::clamp(buffer.samples[i], -1.0f, 1.0f);
        pcm[i] = short(std::lround(s * 32767.0f));
    }
    const size_t chunk = 8192;
    // Room for the worst case LAME asks for, 1.25 times the samples plus 7200 bytes: 17440 for a
    // chunk of 8192. Raise it along with the chunk size.
    std::vector<unsigned char> mp3(chunk * 5 / 4 + 7200);
    for (size_t at = 0; at < pcm.size(); at += chunk) {
        const int n = int(std::min(chunk, pcm.size() - at));
        const int written = lame_encode_buffer(lame, pcm.data() + at, nullptr, n, mp3.data(), int(mp3.size()));
        // Zero is no failure: LAME may hold samples back until it has a full frame. Only negative
        // values are errors, and then the partial output is dropped.
        if (written < 0) {
            lame_close(lame);
            out.bytes.clear();
            out.error = "LAME failed while encoding (" + std::to_string(written) + ")";
            return out;
        }
        out.bytes.insert(out.bytes.end(), mp3.begin(), mp3.begin() + written);
    }
    // Pushes out the frames LAME still holds; without it the end of the sound would be missing.
    const int tail = lame_encode_flush(lame, mp3.data(), int(mp3.size()));
    if (tail > 0) out.bytes.insert(out.bytes.end(), mp3.begin(), mp3.begin() + tail);
    lame_close(lame);
    if (out.bytes.empty()) out.error = "LAME wrote nothing";
    return out;
}

Encoded encodeOgg(const Buffer& buffer, float quality, int serial) {
    Encoded out;
    if (buffer.samples.empty()) {
        out.error = "no samples to encode";
        return out;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // At this point only info has been set up, so it is all the failure path has to clear.
    if (vorbis_encode_init_vbr(&info, 1, buffer.rate, quality) != 0) {
        vorbis_info_clear(&info);
        out.error = "Vorbis refused " + std::to_string(buffer.rate) + " Hz";
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    // Copies the page at once, since its pointers lead into the stream's own memory, which later
    // calls may reuse.
    auto appendPage = [&](const ogg_page& page) {
        out.bytes.insert(out.bytes.end(), page.header, page.header + page.header_len);
        out.bytes.insert(out.bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Decoders need the three headers first and in this order. They are then flushed, not just
    // paged out, so that audio begins on a fresh page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page);

    const size_t chunk = 4096;
    size_t at = 0;
    bool end = false;
    while (!end) {
        // Reaches zero once all samples are in: 10000 samples go as 4096, 4096, 1808 and then 0.
        const size_t n = std::min(chunk, buffer.samples.size() - at);
        if (n == 0) {
            // Writing zero samples tells Vorbis that the input is over, so it can finish the last
            // blocks and mark the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** input = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) input[0][i] = std::clamp(buffer.samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        // One chunk may yield several blocks or none, so each stage is drained before more input
        // goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // Guarantees that the loop stops after the empty chunk, even if no page carried the end
        // mark.
        if (n == 0 && !end) {
            // Everything was handed in: whatever the stream still holds is the end.
            while (ogg_stream_flush(&stream, &page) != 0) appendPage(page);
            end = true;
        }
    }
    // Torn down in reverse order of set-up, because the block and the analysis state depend on
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (out.bytes.empty()) out.error = "Vorbis wrote nothing";
    return out;
}

}  // namespace contentgen::sound
