#pragma once
// The spectrum of a source's output, through KissFFT's real transform.
//
// Scaling. For n bins the analysis takes the latest N = 2n output samples x[j] of one channel,
// multiplies them by the window w[j] and returns, for k = 0 .. n-1,
//
//     S[k] = | sum_j w[j] x[j] e^(-2 pi i j k / N) | / sum_j w[j]
//
// Bin k stands for the frequency k * 44100 / N Hz (bin width 44100 / N: 2.69 Hz for 8192 bins).
// Dividing by the window's sum makes levels comparable across windows: a sine of amplitude A
// whose frequency falls on a bin reads A / 2 there with every window, a constant offset c reads c
// at bin 0, and silence reads 0. A 1 kHz tone peaks at bin round(1000 * N / 44100): bin 372 for
// 8192 bins, bin 46 for 1024.
//
// Windows are the periodic forms (denominator N, as suits a DFT): Hamming 0.54 - 0.46 cos,
// Blackman 0.42 - 0.5 cos + 0.08 cos 2, and the 4-term Blackman-Harris
// 0.35875 - 0.48829 cos + 0.14128 cos 2 - 0.01168 cos 3.
//
// Cost. One KissFFT plan per size, made on first use and kept; each window's coefficients are
// made once per size with the 1 / sum factor folded in, and applied in the same pass that
// gathers the samples out of the history ring, straight into the transform's input.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ph {

class SampleHistory;

/// Windows for AudioSource::getSpectrumData.
enum class FftWindow { Rectangular, Hamming, Blackman, BlackmanHarris };

/// Spectrum analysis with one KissFFT plan per size (see the scaling above).
class Spectrum {
public:
    static constexpr int kMinBins = 64;
    static constexpr int kMaxBins = 8192;

    Spectrum();
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    /// True for the bin counts the analysis takes: powers of two from 64 to 8192.
    [[nodiscard]] static bool validBins(int64_t n) noexcept;
    /// The frequency in Hz that bin k stands for with n bins at 44,100 Hz.
    [[nodiscard]] static double binFrequency(int64_t k, int64_t n) noexcept;

    /// Fills `out` (n = out.size() bins, validBins(n)) from the latest 2n samples of one channel
    /// of `history` as the mixer's clock reads `now`.
    void analyse(const SampleHistory& history, int channel, int64_t now, FftWindow window, std::span<float> out);

private:
    struct Plan;
    Plan& plan(int64_t bins);
    const std::vector<float>& coefficients(Plan& p, FftWindow window);
    void transform(Plan& p, std::span<float> out);
    std::vector<std::unique_ptr<Plan>> plans_;  // by log2 of the bin count
};

}  // namespace ph
