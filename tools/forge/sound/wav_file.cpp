/*
 * Builds a whole wave image in memory by appending to one vector, so the order of the writes is
 * the file layout, and the sizes are worked out from the sample count before the first byte goes
 * in.
 */
#include "sound/wav_file.h"

namespace forge::sound {

namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 + dataBytes - 8.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes a second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    Put32(b, static_cast<uint32_t>(rate) * blockAlign);
    Put16(b, blockAlign);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
    return b;  // 16-bit data is always of even length: no pad byte
}

}  // namespace forge::sound
