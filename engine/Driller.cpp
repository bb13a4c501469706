#include "Driller.h"
#include "ReadPosition.h"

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

    capacity = samples;
    std::vector<float> (static_cast<size_t> (capacity), 0.0f).swap (buffer);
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

void Driller::setModulatedSize (int samples) noexcept
{
    size = std::clamp (samples, 1, capacity);
}

void Driller::reset() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    captureCounter = 0;
    writePosition = 0;
    readPosition = 0.0f;
}

float Driller::processSample (float in) noexcept
{
    if (! captured)
    {
        buffer[(size_t) writePosition] = in;

        // >= rather than ==: a slice shrunk below the running capture ends it at once.
        if (++writePosition >= size)
        {
            writePosition = 0;
            captured = true;
        }
    }

    if ((float) ++captureCounter >= capturePeriod)
    {
        captureCounter = 0;
        captured = false;
    }

    if (readPosition >= (float) size)
        readPosition -= (float) size;
    else if (readPosition < 0.0f)
        readPosition += (float) size;

    readPosition = wrapReadPosition (readPosition, size);

    const auto i = (int) std::floor (readPosition);
    const float frac = readPosition - (float) i;
    const float current = buffer[(size_t) i];
    const float partner = i + 1 == size ? buffer[0] : buffer[(size_t) i + 1];

    readPosition += ratio;

    return (partner - current) * frac + current;
}
