/*
 * Encodes a mono track as Ogg Vorbis: samples go into the analysis, packets into the Ogg stream
 * and finished pages out to the file. Encoder has to be used in a fixed order: check ok, write the
 * headers, feed the samples, then feed a count of 0 to end the stream. Each feed writes out the
 * pages that are ready, so the encoded file is never held whole in memory.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace audio {

namespace {

// Owns the libvorbis and libogg state of one encoding and clears it in the right order.
class Encoder {
public:
    explicit Encoder(float quality) {
        vorbis_info_init(&info_);
        ok_ = vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) == 0;
        // After a refusal only info_ has been set up; started_ stays false and tells the
        // destructor to leave the rest alone.
        if (!ok_) return;
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, 0x54425344);  // fixed serial: the same sound gives the same bytes
        started_ = true;
    }
    ~Encoder() {
        if (started_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
            vorbis_comment_clear(&comment_);
        }
        // Comes last because dsp_ points to info_, and runs after a refused setup too.
        vorbis_info_clear(&info_);
    }
    // The library structures own memory and point to one another, so a copy would free it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool ok() const { return ok_; }

    void writeHeaders(std::ostream& out) {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Flushing forces out a page even when it is not full, so the headers end on their own
        // page and the audio starts on a new one, as the format requires.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    void feed(const float* samples, int count, std::ostream& out) {
        if (count > 0) {
            // The library lends its own buffer, one array per channel; mono fills only the first.
            float** buffer = vorbis_analysis_buffer(&dsp_, count);
            for (int i = 0; i < count; ++i) buffer[0][i] = samples[i];
        }
        vorbis_analysis_wrote(&dsp_, count);  // 0 marks the end of the stream
        drain(out);
    }

private:
    static void writePage(std::ostream& out, const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    void drain(std::ostream& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // With a null packet the result goes through the bitrate management, and the loop
            // below collects it from there.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // A page comes out only once enough packets have gathered; the rest waits in
                // stream_ for a later feed, and the end of the stream pushes out the last page.
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    writePage(out, page);
                    if (ogg_page_eos(&page)) return;
                }
            }
        }
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool ok_ = false;
    bool started_ = false;
};

}  // namespace

bool OggVorbisWriter::write(const Track& track, const std::string& path) const {
    Encoder encoder(quality_);
    if (!encoder.ok()) {
        std::fprintf(stderr, "sound: vorbis encoder refused quality %.2f\n", quality_);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "sound: cannot write %s\n", path.c_str());
        return false;
    }
    encoder.writeHeaders(out);
    constexpr int kChunk = 1024;
    const auto& samples = track.samples();
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const int count = static_cast<int>(std::min<size_t>(kChunk, samples.size() - at));
        encoder.feed(samples.data() + at, count, out);
    }
    // Needed even for an empty track, which skips the loop: this call marks the end and drains
    // what the encoder still holds.
    encoder.feed(nullptr, 0, out);
    return static_cast<bool>(out);
}

}  // namespace audio
