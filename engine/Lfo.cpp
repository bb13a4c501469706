/*
 * Fills the lookup tables once at construction, then walks a phase through the selected one, a
 * step per sample. The rate setters store only a frequency; updateIncrement must follow them, or
 * the phase keeps its old step, which starts at 0. Waves share that phase, so a change of wave
 * continues mid-cycle.
 */
#include "Lfo.h"
#include "ReadPosition.h"
#include "SyncedRates.h"

#include <juce_core/juce_core.h>

#include <cmath>

Lfo::Lfo()
{
    juce::Random random;
    fillTables (random);
}

Lfo::Lfo (std::int64_t randomSeed)
{
    juce::Random random (randomSeed);
    fillTables (random);
}

template <typename RandomSource>
void Lfo::fillTables (RandomSource& random)
{
    constexpr int half = tableSize / 2;
    const auto angleStep = (float) (2.0 * 3.141592653589793 / (double) tableSize);

    for (int j = 0; j < tableSize; ++j)
    {
        const auto x = (float) j / (float) tableSize;
        const auto t = (float) j / (float) half;

        tables[0][(size_t) j] = std::sin ((float) j * angleStep);
        tables[1][(size_t) j] = j < half ? 1.0f : -1.0f;
        tables[2][(size_t) j] = x * 2.0f - 1.0f;
        tables[3][(size_t) j] = (1.0f - x) * 2.0f - 1.0f;
        // t runs from 0 up to 2, so entry 0 is -1, entry 256 is 0, entry 512 is the peak of 1.
        tables[4][(size_t) j] = j < half ? t * 2.0f - 1.0f : (1.0f - t) * 2.0f + 1.0f;
        tables[sampleAndHold][(size_t) j] = random.nextFloat() * 2.0f - 1.0f;
    }
}

float Lfo::getNextValue() noexcept
{
    constexpr auto size = (float) tableSize;
    const int index = (int) phase;

    phase += increment;

    if (phase >= size)
        phase -= size;

    // Rates at or beyond the sample rate, negative or not finite need more than one wrap.
    phase = wrapReadPosition (phase, tableSize);

    float value;

    if (wave == sampleAndHold)
    {
        if (index < lastIndex)   // the phase has wrapped: hold the next random value
            holdIndex = holdIndex + 1 < tableSize ? holdIndex + 1 : 0;

        value = tables[sampleAndHold][(size_t) holdIndex];
    }
    else
    {
        value = tables[(size_t) wave][(size_t) index];
    }

    lastIndex = index;
    return value;
}

void Lfo::setWave (int newWave) noexcept
{
    if (newWave >= 0 && newWave < numWaves)
        wave = newWave;
}

void Lfo::setSyncedRate (float bpm, int index) noexcept
{
    if (! isSyncedRateIndex (index))
        return;

    const auto& row = syncedRateRows[index];
    // At 120 bpm, 1 bar per cycle lasts 500 * 4 = 2000 ms, giving 0.5 Hz, or 0.375 Hz if the row
    // is dotted.
    const float noteMs = (60000.0f / bpm) * 4.0f * row.barsPerCycle;
    rateHz = 1000.0f / noteMs;

    if (row.dotted)
        rateHz = (float) ((double) rateHz * 0.75);
}

void Lfo::updateIncrement() noexcept
{
    increment = ((float) tableSize / (float) sampleRate) * rateHz;
}

void Lfo::reset() noexcept
{
    phase = 0.0f;
    holdIndex = 0;
    // The last index makes the first read, at index 0, count as a wrap.
    lastIndex = tableSize - 1;
}
