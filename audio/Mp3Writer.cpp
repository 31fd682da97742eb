/*
 * Encodes a mono track with LAME in blocks of 4096 samples and writes the bytes to a file. The
 * encoder is set up before the file is opened, so a refused bit rate leaves an existing file
 * untouched. Failures are reported on stderr and as a false result.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace audio {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Lame makeEncoder(int kbps) {
    Lame lame(lame_init());
    if (!lame) return lame;
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 0);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    // LAME judges the settings together here, so an unsupported bit rate shows up at this call.
    // The reset frees the encoder and leaves the caller a null to test.
    if (lame_init_params(lame.get()) < 0) lame.reset();
    return lame;
}

}  // namespace

bool Mp3Writer::write(const Track& track, const std::string& path) const {
    const Lame lame = makeEncoder(kbps_);
    if (!lame) {
        std::fprintf(stderr, "sound: LAME refused %d kbit/s mono at %d Hz\n", kbps_, kSampleRate);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "sound: cannot write %s\n", path.c_str());
        return false;
    }
    constexpr int kChunk = 4096;
    // LAME's worst case is 1.25 bytes per sample plus 7200, so 5120 + 7200 = 12320 bytes here.
    // Raising kChunk enlarges the buffer with it.
    std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
    const auto& samples = track.samples();
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const int count = static_cast<int>(std::min<size_t>(kChunk, samples.size() - at));
        const float* pcm = samples.data() + at;
        const int bytes = lame_encode_buffer_ieee_float(lame.get(), pcm, pcm, count, buffer.data(),
                                                        static_cast<int>(buffer.size()));
        // Zero is a normal result: LAME holds samples back until it can complete a frame.
        if (bytes < 0) {
            std::fprintf(stderr, "sound: LAME failed (%d) on %s\n", bytes, path.c_str());
            return false;
        }
        out.write(reinterpret_cast<const char*>(buffer.data()), bytes);
    }
    // Without the flush the samples still held inside LAME, the end of the track, would be lost.
    const int bytes = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (bytes > 0) out.write(reinterpret_cast<const char*>(buffer.data()), bytes);
    return static_cast<bool>(out);
}

}  // namespace audio
