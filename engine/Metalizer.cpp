#include "Metalizer.h"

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

    std::vector<float> ((size_t) ringSize, 0.0f).swap (buffer);
    writePosition = 0;
    sampleRate = newSampleRate;
}

void Metalizer::setTime (float milliseconds) noexcept
{
    const auto d = (float) ((double) (float) sampleRate * ((double) milliseconds * 0.001));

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
