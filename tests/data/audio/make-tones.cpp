// Writes the audio test fixtures tone.ogg and tone.mp3: 0.4 s of a 440 Hz
// sine, mono, 22050 Hz, faded in and out, as small as the formats allow.
// Not part of the build; the files are committed. To make them again
// (Debian: libvorbis-dev libmp3lame-dev):
//   g++ -O2 make-tones.cpp -o /tmp/make-tones -lvorbisenc -lvorbis -logg -lmp3lame -lm
//   /tmp/make-tones tone.ogg tone.mp3
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Synthesises one tone in memory and encodes the same float samples twice, first to Ogg Vorbis,
// then to MP3. The sample rate is shared by the generator and both encoders, so pitch and length
// agree in the two files. Each writer returns false on a failure it detects, and main turns that
// into the exit status.
const int kRate = 22050;
const double kSeconds = 0.4;

// Yields 22050 * 0.4 = 8820 samples, peaking at 0.3 of full scale.
std::vector<float> tone() {
    const int n = static_cast<int>(kRate * kSeconds);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Gain ramps over 0.02 s (441 samples) at each end, whichever end is nearer: 0 at t = 0,
        // 0.5 at t = 0.01, then 1 until the closing ramp. Without it the abrupt edges would click.
        const double edge = std::fmin(1.0, std::fmin(t, kSeconds - t) / 0.02);
        s[static_cast<size_t>(i)] = static_cast<float>(0.3 * edge * std::sin(2 * M_PI * 440 * t));
    }
    return s;
}

bool writeOgg(const char* path, const std::vector<float>& pcm) {
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.1f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // a fixed serial keeps the file reproducible

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flush, unlike pageout, emits pages that are not yet full, so the three headers are written
    // out and audio starts on a fresh page.
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
    }

    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // 8820 samples make eight chunks of 1024 and one of 628; the next pass gets 0.
        const size_t chunk = std::min<size_t>(1024, pcm.size() - pos);
        if (chunk == 0) {
            // Writing zero samples declares the end of input. The encoder then marks its last
            // packet, which sets the end-of-stream flag on the final page and ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i) buffer[0][i] = pcm[pos + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            pos += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
                    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The block and the analysis state are cleared before the vorbis_info they were set up from.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(out) == 0;
}

bool writeMp3(const char* path, const std::vector<float>& pcm) {
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_brate(lame, 32);
    // With the tag on, LAME would reserve a first frame to be filled in after encoding.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) return false;
    std::vector<short> samples(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) samples[i] = static_cast<short>(pcm[i] * 32767);
    // LAME's worst-case bound: 8820 samples give 11025 + 7200 = 18225 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), mp3.data(),
                               static_cast<int>(mp3.size()));
    if (n < 0) return false;
    // The encoder holds back samples until a frame is complete; flushing appends the rest after
    // the first n bytes.
    int m = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(lame);
    if (m < 0) return false;
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    std::fwrite(mp3.data(), 1, static_cast<size_t>(n + m), out);
    // Closing writes out buffered data, so a full disk may only show here.
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.ogg OUT.mp3\n", argv[0]);
        return 2;
    }
    const std::vector<float> pcm = tone();
    // The MP3 is not attempted if the Ogg file fails.
    if (!writeOgg(argv[1], pcm) || !writeMp3(argv[2], pcm)) {
        std::fprintf(stderr, "encoding failed\n");
        return 1;
    }
    return 0;
}
