#include "PreFilter.h"

#include <cmath>

PreFilter::PreFilter() noexcept
{
    updateFrequency();
}

void PreFilter::setSampleRate (double newSampleRate) noexcept
{
    if (newSampleRate > 0.0)
    {
        sampleRate = newSampleRate;
        passRate = (double) oversampling * sampleRate;
        updateFrequency();
    }
}

void PreFilter::setCutoff (float hz) noexcept
{
    if (hz > 0.0f && hz < 20000.0f)
    {
        baseCutoff = hz;
        cutoff = hz;
        updateCoefficients();
    }
}

void PreFilter::setResonance (float r) noexcept
{
    if (r >= 0.0f && r <= 2.0f)
    {
        baseResonance = r;
        resonance = r;
        updateCoefficients();
    }
}

void PreFilter::updateFrequency() noexcept
{
    constexpr double pi = 3.141592653589793;

    coefficientCutoff = cutoff;
    frequency = 2.0 * std::sin (pi * cutoff / passRate);
}

void PreFilter::reset() noexcept
{
    low = 0.0;
    high = 0.0;
    band = 0.0;
    saturatedBand = 0.0;
}
