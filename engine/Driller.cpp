#include "Driller.h"

#include <algorithm>
#include <cmath>

namespace
{
    // 16 Mi samples: 10 s up to about 1.6 MHz; beyond it a rate change keeps the buffer.
    constexpr double maxCapacity = 16777216.0;
}

void Driller::setCapacity (int samples)
{
    samples = std::max (1, samples);

    if (samples == capacity)
        return;

    // Beyond what was written a buffer is still zero, so a long enough one serves as
    // it is: a host switching between rates does not fill seconds of memory each time.
    if (static_cast<size_t> (samples) > buffer.size())
    {
        std::vector<float> (static_cast<size_t> (samples), 0.0f).swap (buffer);
        written = 0;
    }
    else
    {
        clearWritten();
    }

    capacity = samples;
    captureCounter = 0;
    writePosition = 0;
    readPosition = 0.0f;

    // A shorter buffer must still hold the slice.
    baseSize = std::min (baseSize, capacity);
    size = std::min (size, capacity);
}

void Driller::setSampleRate (double newSampleRate)
{
    if (! (newSampleRate > 0.0 && std::isfinite (newSampleRate)) || newSampleRate == sampleRate)
        return;

    const double newCapacity = newSampleRate / sampleRate * (double) capacity;

    if (newCapacity <= maxCapacity)
        setCapacity ((int) newCapacity);

    sampleRate = newSampleRate;
}

void Driller::setSize (int milliseconds) noexcept
{
    const auto n = (float) ((double) (float) sampleRate * ((double) milliseconds * 0.001));

    // Compared as float first, so a huge value never reaches the int conversion.
    const int samples = n >= (float) capacity ? capacity : (n >= 1.0f ? (int) n : 1);

    baseSize = size = samples;
    capturePeriod = (float) (samples * 31);
}

void Driller::clearWritten() noexcept
{
    std::fill (buffer.begin(), buffer.begin() + std::max (written, writePosition), 0.0f);
    written = 0;
}

void Driller::reset() noexcept
{
    clearWritten();
    captureCounter = 0;
    writePosition = 0;
    readPosition = 0.0f;
}
