// The spectrum of what a source plays: peak bins and levels where the scaling in Spectrum.h says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Spectrum.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"

namespace {

// How much of an off-bin tone's peak shows 20 bins away: a rectangular window leaks a good 2%
// (its side lobes fall slowly); Hamming's far lobes sit near -51 dB, Blackman's near -95 dB,
// Blackman-Harris's near -134 dB.
struct Window {
    ph::FftWindow window;
    const char* name;
    float leakFrom, leakTo;
};
const Window kWindows[] = {
    {ph::FftWindow::Rectangular, "rectangular", 1e-2f, 5e-2f},
    {ph::FftWindow::Hamming, "Hamming", 1e-3f, 5e-3f},
    {ph::FftWindow::Blackman, "Blackman", 0.0f, 1e-4f},
    {ph::FftWindow::BlackmanHarris, "Blackman-Harris", 0.0f, 2e-6f},
};

class SpectrumTest : public ::testing::Test {
protected:
    // A source that has played a looping tone for half a second (more than 16384 samples).
    ph::AudioSource& playing(double hz) {
        test::addClip("tone", test::sine(hz, 1.0, 0.5));
        g.loadScene(test::speakerScene({{"clip", "tone"}, {"loop", true}}));
        auto* s = g.component<ph::AudioSource>("Speaker");
        s->play();
        g.step(30);
        return *s;
    }
    static size_t peakBin(const std::vector<float>& bins) {
        return static_cast<size_t>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    }
    test::TestGame g;
};

TEST_F(SpectrumTest, A1kHzTonePeaksAtTheBinOfItsFrequencyWithEveryWindow) {
    ph::AudioSource& s = playing(1000.0);
    for (const Window& w : kWindows) {
        for (int n : {1024, 8192}) {
            const std::vector<float> bins = s.getSpectrumData(n, 0, w.window);
            // Bin k is k * 44100 / 2n Hz: 1 kHz is bin 46.44 of 1024 and bin 371.52 of 8192.
            const size_t expected = static_cast<size_t>(std::lround(1000.0 * 2 * n / 44100.0));
            EXPECT_EQ(peakBin(bins), expected) << w.name << ", " << n << " bins";
            EXPECT_NEAR(ph::Spectrum::binFrequency(int64_t(expected), n), 1000.0, 44100.0 / (4 * n));
            // Off the bin by half a bin at most, the peak keeps at least 60% of A / 2 (0.25).
            EXPECT_GT(bins[expected], 0.15f) << w.name;
            EXPECT_LT(bins[expected], 0.2501f) << w.name;
            if (n == 8192) {
                const float leak = bins[expected + 20] / bins[expected];
                EXPECT_GE(leak, w.leakFrom) << w.name << " leaks as its window does";
                EXPECT_LT(leak, w.leakTo) << w.name << " leaks as its window does";
            }
        }
    }
}

TEST_F(SpectrumTest, AToneOnABinReadsHalfItsAmplitudeThereWithEveryWindow) {
    // 372 cycles in 16384 samples: exactly on bin 372 of 8192.
    ph::AudioSource& s = playing(372.0 * 44100.0 / 16384.0);
    for (const Window& w : kWindows) {
        const std::vector<float> bins = s.getSpectrumData(8192, 0, w.window);
        EXPECT_EQ(peakBin(bins), 372u) << w.name;
        EXPECT_NEAR(bins[372], 0.25f, 2e-3f) << w.name;
        EXPECT_NEAR(bins[0], 0.0f, 1e-3f) << w.name << ": no offset";
    }
}

TEST_F(SpectrumTest, SilenceReadsZeroAndBadSizesLogAndReturnZeros) {
    g.loadScene(test::speakerScene(ph::Value::object()));
    auto* s = g.component<ph::AudioSource>("Speaker");
    for (float x : s->getSpectrumData(256, 0, ph::FftWindow::Hamming)) ASSERT_EQ(x, 0.0f);
    ph::AudioSource& tone = playing(1000.0);
    const size_t before = g.events("debug").size();
    for (int n : {100, 32, 16384}) {
        const std::vector<float> bins = tone.getSpectrumData(n, 0, ph::FftWindow::Rectangular);
        EXPECT_EQ(bins.size(), size_t(n));
        for (float x : bins) ASSERT_EQ(x, 0.0f) << n;
    }
    EXPECT_EQ(g.events("debug").size(), before + 3);
}

}  // namespace
