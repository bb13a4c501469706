#include "StepSequencer.h"
#include "SyncedRates.h"

#include <cmath>
#include <limits>

void StepSequencer::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateSamplesPerBar();
}

void StepSequencer::setTempo (float newBpm) noexcept
{
    if (! (newBpm > 0.0f && std::isfinite (newBpm)))
        return;

    bpm = newBpm;
    updateSamplesPerBar();
}

void StepSequencer::setRateIndex (int index) noexcept
{
    if (! isSyncedRateIndex (index))
        return;

    const auto& row = syncedRateRows[index];
    stepsPerBar = (1.0f / row.barsPerCycle) * (row.dotted ? 0.75f : 1.0f);
}

void StepSequencer::setLength (int newLength) noexcept
{
    if (newLength >= 1 && newLength <= numSteps)
        length = newLength;
}

void StepSequencer::setStepValue (int k, float value) noexcept
{
    if (k < 0 || k >= numSteps)
        return;

    steps[(size_t) k] = value > 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f);
}

void StepSequencer::resetPosition() noexcept
{
    currentStep.store (0, std::memory_order_relaxed);
    lastStep = -1;
}

void StepSequencer::updateSamplesPerBar() noexcept
{
    // The float/double sequence decides where a bar ends, so it is kept step for step.
    const float msPerBar = (60000.0f / bpm) * 4.0f;
    const double p = (double) msPerBar * 0.001 * (double) (float) sampleRate;
    const float bar = (float) p;

    // Very slow tempos would overflow the int, absurd rates make it vanish; at least
    // one sample per bar keeps every later division defined.
    if (bar >= 2147483648.0f)
        samplesPerBar = std::numeric_limits<int>::max();
    else if (bar >= 1.0f)
        samplesPerBar = (int) bar;
    else
        samplesPerBar = 1;
}

float StepSequencer::getStepAt (std::int64_t position, bool& changed) noexcept
{
    const float samplesPerStep = (float) samplesPerBar / stepsPerBar;

    // 64-bit: up to 128 steps per bar times a bar of up to 2^31 samples.
    auto cycle = (std::int64_t) (stepsPerBar * (float) samplesPerBar);

    if (cycle < 1)
        cycle = 1;

    auto r = position % cycle;

    if (r < 0)
        r += cycle;   // pre-roll continues the pattern backwards

    const float q = (float) r / samplesPerStep;
    int step = q < (float) std::numeric_limits<int>::max() ? (int) q : 0;

    if (step >= length)
        step %= length;

    currentStep.store (step, std::memory_order_relaxed);
    changed = step != lastStep;
    lastStep = step;
    return steps[(size_t) step];
}
