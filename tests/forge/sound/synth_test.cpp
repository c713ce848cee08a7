// The synthesiser's building blocks: what they promise the effect recipes.
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/wav_file.h"

namespace forge::sound {
namespace {

std::vector<int16_t> Plain(const Signal& s) {
    std::vector<int16_t> out;
    for (double v : s)
        out.push_back(static_cast<int16_t>(std::lround(std::max(-1.0, std::min(1.0, v)) * 32000)));
    return out;
}

TEST(Synth, OscillatorsRunAtTheirFrequencyAndStayBandLimited) {
    struct Case {
        Wave wave;
        double hz;
    };
    for (const Case& c : {Case{Wave::kSine, 441.0}, Case{Wave::kSaw, 441.0}, Case{Wave::kSquare, 2205.0},
                          Case{Wave::kPulse25, 882.0}, Case{Wave::kTriangle, 1102.5}}) {
        Signal s = Osc(c.wave, c.hz, 1.0);
        ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
        double peak = 0.0, mean = 0.0;
        for (double v : s) {
            peak = std::max(peak, std::fabs(v));
            mean += v / s.size();
        }
        // Band-limited steps overshoot only a little (a narrow pulse, free of offset, reaches 1.5).
        EXPECT_LT(peak, c.wave == Wave::kPulse25 ? 1.6 : 1.1) << static_cast<int>(c.wave);
        EXPECT_NEAR(mean, 0.0, 0.01) << static_cast<int>(c.wave);
        // A wave crosses zero twice per cycle.
        EXPECT_NEAR(ZeroCrossingsPerSecond(Plain(s)), 2.0 * c.hz, c.hz * 0.02) << static_cast<int>(c.wave);
    }
}

TEST(Synth, CurvesGlideInStraightLinesOrByAConstantRatio) {
    Curve line{{0.0, 100.0}, {1.0, 300.0}};
    Curve ratio{{0.0, 100.0, Glide::kExp}, {1.0, 400.0}};
    EXPECT_DOUBLE_EQ(line.At(-1.0), 100.0);
    EXPECT_DOUBLE_EQ(line.At(0.5), 200.0);
    EXPECT_DOUBLE_EQ(line.At(5.0), 300.0);
    EXPECT_NEAR(ratio.At(0.5), 200.0, 1e-9);
    // Rendering steps through the same values as At.
    Signal r = ratio.Render(kRate);
    for (int i : {0, 1000, 11025, 22049})
        EXPECT_NEAR(r[static_cast<size_t>(i)], ratio.At(static_cast<double>(i) / kRate), 1e-6);
    // A percussive envelope has fallen by 60 dB at its end.
    Curve p = Percussive(0.01, 0.5);
    EXPECT_NEAR(p.At(0.01), 1.0, 1e-12);
    EXPECT_NEAR(p.At(0.51), 0.001, 1e-9);
}

TEST(Synth, FiltersPassTheirBandAndSurviveFastSweeps) {
    Rng rng(7);
    Signal noise = Noise(rng, 1.0);
    const double white = ZeroCrossingsPerSecond(Plain(noise));
    const double low = ZeroCrossingsPerSecond(Plain(Filter(noise, Pass::kLow, 500.0)));
    const double high = ZeroCrossingsPerSecond(Plain(Filter(noise, Pass::kHigh, 6000.0)));
    const double band = ZeroCrossingsPerSecond(Plain(Filter(noise, Pass::kBand, 2000.0, 4.0)));
    EXPECT_LT(low, white * 0.25);
    EXPECT_GT(high, white * 1.1);
    EXPECT_NEAR(band, 4000.0, 900.0);  // a narrow band rings near its centre

    // A resonant sweep across the whole range in a tenth of a second stays finite and bounded.
    Signal swept = Filter(noise, Pass::kLow,
                          Curve{{0.0, 20.0, Glide::kExp}, {0.1, 11000.0, Glide::kExp}, {0.2, 20.0}}, 8.0);
    for (double v : swept) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 50.0);
}

TEST(Synth, MasteringSetsThePeakAndLeavesNoClickAtEitherEnd) {
    Signal s(kRate / 2, 0.0);
    Signal tone = Osc(Wave::kSquare, 300.0, 0.5);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5 + tone[i];  // a tone on a DC offset, loud at both ends
    for (double peakDb : {-1.0, -6.0}) {
        std::vector<int16_t> m = Master(s, peakDb);
        ASSERT_EQ(m.size(), s.size());
        EXPECT_NEAR(PeakDb(m), peakDb, 0.05);
        EXPECT_EQ(m.front(), 0);
        EXPECT_EQ(m.back(), 0);
        // The first and last milliseconds rise and fall smoothly.
        for (size_t i = 1; i < 20; ++i) {
            EXPECT_LE(std::abs(m[i]), std::abs(m[i + 1]) + 2000) << i;
            EXPECT_LT(std::abs(m[m.size() - i]), 20000) << i;
        }
        long long sum = 0;
        for (int16_t v : m) sum += v;
        EXPECT_LT(std::fabs(static_cast<double>(sum) / m.size()), 400.0) << "the offset is removed";
    }
    EXPECT_TRUE(Master(Signal(100, 0.0)).size() == 100);  // silence stays silence
}

TEST(Synth, WaveFilesCarryACanonicalHeader) {
    const std::vector<int16_t> pcm = {0, 1000, -1000, 32767, -32767, 0};
    const std::vector<uint8_t> b = EncodeWav(pcm, 2, 22050);
    ASSERT_EQ(b.size(), 44u + pcm.size() * 2);
    auto le32 = [&](size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
    };
    auto le16 = [&](size_t at) { return b[at] | b[at + 1] << 8; };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le16(20), 1u);  // PCM
    EXPECT_EQ(le16(22), 2u);  // channels
    EXPECT_EQ(le32(24), 22050u);
    EXPECT_EQ(le32(28), 22050u * 4);
    EXPECT_EQ(le16(32), 4u);
    EXPECT_EQ(le16(34), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le32(40), pcm.size() * 2);
    EXPECT_EQ(static_cast<int16_t>(le16(44 + 6)), 32767);
    EXPECT_EQ(static_cast<int16_t>(le16(44 + 8)), -32767);
}

}  // namespace
}  // namespace forge::sound
