#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

/*  Signals for the engine tests, as plain vectors of float samples. */
namespace TestSignals
{
    /** start, start + 1, start + 2 ... (exact in float below 2^24). */
    inline std::vector<float> ramp (int length, float start = 0.0f)
    {
        std::vector<float> signal ((size_t) length);

        for (int n = 0; n < length; ++n)
            signal[(size_t) n] = start + (float) n;

        return signal;
    }

    /** A single sample of the given height at sample 0, then silence. */
    inline std::vector<float> impulse (int length, float height = 1.0f)
    {
        std::vector<float> signal ((size_t) length, 0.0f);

        if (length > 0)
            signal[0] = height;

        return signal;
    }

    /** +amplitude for the first half of every period, -amplitude for the second. */
    inline std::vector<float> square (int length, float amplitude, int periodSamples)
    {
        std::vector<float> signal ((size_t) length);

        for (int n = 0; n < length; ++n)
            signal[(size_t) n] = (n % periodSamples) < periodSamples / 2 ? amplitude : -amplitude;

        return signal;
    }

    inline std::vector<float> sine (int length, double hz, double sampleRate, float amplitude = 1.0f)
    {
        std::vector<float> signal ((size_t) length);

        for (int n = 0; n < length; ++n)
            signal[(size_t) n] = amplitude * (float) std::sin (2.0 * 3.141592653589793 * hz * n / sampleRate);

        return signal;
    }

    /** Uniform noise in -1..1 from a fixed seed, the same on every run and platform. */
    inline std::vector<float> noise (int length, std::uint32_t seed = 12345)
    {
        std::vector<float> signal ((size_t) length);

        for (auto& sample : signal)
        {
            seed = seed * 1664525u + 1013904223u;
            sample = (float) (seed >> 8) / 8388608.0f - 1.0f;
        }

        return signal;
    }

    /** Every sample of input through a block's processSample, in order. */
    template <typename Block>
    std::vector<float> processEach (Block& block, const std::vector<float>& input)
    {
        std::vector<float> output;
        output.reserve (input.size());

        for (float x : input)
            output.push_back (block.processSample (x));

        return output;
    }
}
