/*
 * Reads a ring at a fractional distance behind the write position, then writes the input plus
 * scaled feedback of that reading. Delays are held in samples, so setTime must be called again
 * after a rate change to keep the same milliseconds.
 */
#include "Metalizer.h"
#include "ReadPosition.h"

#include <algorithm>
#include <cmath>

namespace
{
    // 100 ms up to about 10 MHz; beyond it a rate change keeps the ring's length.
    constexpr double maxRingSize = 1048576.0;
}

Metalizer::Metalizer (double initialSampleRate)
    : delay ((float) (initialSampleRate * 0.1)),
      sampleRate (initialSampleRate),
      buffer ((size_t) ringSize, 0.0f)
{
}

void Metalizer::setSampleRate (double newSampleRate)
{
    if (! (newSampleRate > 0.0 && std::isfinite (newSampleRate)) || newSampleRate == sampleRate)
        return;

    const double newSize = newSampleRate / sampleRate * (double) ringSize;

    if (newSize <= maxRingSize)
        ringSize = std::max (1, (int) newSize);

    // Runs even when the length was kept; the write position restarts because it could lie beyond
    // a shorter ring.
    std::vector<float> ((size_t) ringSize, 0.0f).swap (buffer);
    writePosition = 0;
    sampleRate = newSampleRate;
}

void Metalizer::setTime (float milliseconds) noexcept
{
    const auto d = (float) ((double) (float) sampleRate * ((double) milliseconds * 0.001));

    // A NaN fails both comparisons and ends up as 1 sample.
    if (d > 0.0f && d <= (float) ringSize)
        delay = d;
    else if (d > (float) ringSize)
        delay = (float) ringSize;
    else
        delay = 1.0f;

    baseDelay = delay;
}

void Metalizer::reset() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    writePosition = 0;
}

float Metalizer::processSample (float in) noexcept
{
    // With writePosition 10, delay 20.5 and 4410 slots, r is -10.5, wrapped to 4399.5: halfway
    // between slots 4399 and 4400.
    float r = (float) writePosition - delay;

    if (r < 0.0f)
        r += (float) ringSize;
    else if (r >= (float) ringSize)
        r -= (float) ringSize;

    // Just below 0 the addition can round up to exactly ringSize.
    r = wrapReadPosition (r, ringSize);

    const auto i = (int) std::floor (r);
    const float frac = r - (float) i;
    const float current = buffer[(size_t) i];
    const float partner = i == ringSize - 1 ? buffer[0] : buffer[(size_t) i + 1];
    const float y = (partner - current) * frac + current;

    // Written after the read, so a delay of the whole ring still gets the oldest sample from this
    // slot.
    buffer[(size_t) writePosition] = (float) (((double) feedback * 0.96) * (double) y + (double) in);
    writePosition = writePosition == ringSize - 1 ? 0 : writePosition + 1;

    return y;
}
