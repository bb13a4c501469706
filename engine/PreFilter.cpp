/*
 * Filters a channel one sample at a time through two integrators, leaving the low, band and high
 * outputs in members for a later crossfade. Cutoff and resonance become two coefficients, which
 * the passes only read. The band path feeds back through a saturated copy of itself, so each pass
 * depends on the one before.
 */
#include "PreFilter.h"

#include <cmath>

PreFilter::PreFilter() noexcept
{
    updateCoefficients();
}

void PreFilter::setSampleRate (double newSampleRate) noexcept
{
    if (newSampleRate > 0.0)
    {
        sampleRate = newSampleRate;
        updateCoefficients();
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

void PreFilter::updateCoefficients() noexcept
{
    constexpr double pi = 3.141592653589793;

    // Resonance 0 gives damping 2, resonance 2 gives none. For 11000 Hz at 44100 Hz the sine takes
    // pi * 11000 / 88200, so frequency is about 0.764.
    damping = 2.0 - resonance;
    frequency = 2.0 * std::sin (pi * cutoff / ((double) oversampling * sampleRate));
}

void PreFilter::reset() noexcept
{
    low = 0.0;
    high = 0.0;
    band = 0.0;
    saturatedBand = 0.0;
}

void PreFilter::processSample (double x) noexcept
{
    for (int pass = 0; pass < oversampling; ++pass)
        runPass (x);
}

void PreFilter::runPass (double x) noexcept
{
    // Beyond sqrt 2 the cubic c - c^3/6 turns back and beyond sqrt 6 it changes sign,
    // which would drive the low integrator away; held at its peak it stays monotone.
    constexpr double clipLimit = 1.4142135623730951;

    double c = band;

    if (c > 1.0 || c < -1.0)
    {
        c = c > clipLimit ? clipLimit : (c < -clipLimit ? -clipLimit : c);
        c = c - c * c * c / 6.0;
    }

    // The order matters: high needs this new low, and band needs this new high. c was read from
    // the old band, so the saturation lags one pass.
    low = saturatedBand * frequency + low;
    high = (x - low) - (saturatedBand / std::sqrt (saturatedBand * saturatedBand + 1.0)) * damping;
    band = high * frequency + saturatedBand;
    saturatedBand = std::tanh (c);

    // A NaN or infinite input would otherwise stay in the integrators for good.
    if (! (std::isfinite (low) && std::isfinite (high) && std::isfinite (band) && std::isfinite (saturatedBand)))
        reset();
}

float PreFilter::morphedOutput (float morph) const noexcept
{
    const auto lowOut = (float) low;
    const auto bandOut = (float) band;
    const auto highOut = (float) high;

    // Both branches give the band output alone at 0.5, so the crossfade has no step there; 0.25
    // mixes low and band equally.
    if (morph <= 0.5f)
    {
        const float twoM = 2.0f * morph;
        return lowOut * (1.0f - twoM) + bandOut * twoM;
    }

    const auto t = (float) (((double) morph - 0.5) * 2.0);
    return bandOut * (1.0f - t) + highOut * t;
}
