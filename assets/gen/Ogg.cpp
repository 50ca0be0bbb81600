/*
 * Feeds mono samples through libvorbis for compression and libogg for paging, and gathers the
 * finished pages in a string. Three header packets go first, then the audio, then a zero-length
 * write that lets the encoder drain. Clean-up runs in the reverse order of set-up.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace gen {

std::string encodeOgg(const std::vector<float>& samples, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0)
        throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "matgo-assets");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::string out;
    // Without force a page comes out only once enough data has gathered; with it, whatever is left
    // goes out however small.
    auto flushPages = [&](bool force) {
        ogg_page og;
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.append(reinterpret_cast<const char*>(og.header), og.header_len);
            out.append(reinterpret_cast<const char*>(og.body), og.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    flushPages(true);  // the audio must start on a fresh page

    const size_t chunk = 1024;
    // The loop has no bound because an extra pass must signal the end: 2500 samples go in as 1024,
    // 1024 and 452, then n is 0. Empty input takes just that last pass.
    for (size_t at = 0;; at += chunk) {
        size_t n = at < samples.size() ? std::min(chunk, samples.size() - at) : 0;
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
        }
        // One write may complete no block or several, so blocks are drained until none is ready.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
        if (n == 0) break;
    }
    flushPages(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace gen
