#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Maps the host's timeline position to one of up to 16 steps that advance at a rate
    synced to the host's tempo. The step follows the absolute position, not a running
    counter, so the pattern is tied to the timeline and repeats every stepsPerBar bars.
*/
class StepSequencer
{
public:
    static constexpr int maxSteps = 16;

    /** 44100 Hz, 120 bpm, length 16, all steps 0. Call setSampleRate or setTempo before
        the first getStepAt: until then a bar counts as a single sample. */
    StepSequencer() noexcept = default;

    /** Sample rate in Hz; keeps the tempo and recomputes the bar length. */
    void setSampleRate (double newSampleRate) noexcept;

    /** Tempo in beats per minute; a tempo of 0, below 0 or not finite is ignored and
        the last valid one (120 at first) stays. */
    void setTempo (float newBpm) noexcept;

    /** SyncedRate index 0..17; any other index is ignored. */
    void setRateIndex (int index) noexcept;

    /** Active pattern length 1..16 steps; any other length is ignored. */
    void setLength (int newLength) noexcept;

    /** Step k (0..15) := value limited to 0..1 (NaN gives 0); another k is ignored. */
    void setStepValue (int k, float value) noexcept;

    /** Current step 0 and no previous step, so the next getStepAt reports a change. */
    void resetPosition() noexcept;

    /** The value 0..1 of the step at a timeline position in samples; that step
        (0..length-1) becomes the current step, and changed tells whether it differs
        from the previous call's. */
    float getStepAt (std::int64_t position, bool& changed) noexcept;

    /** The step found by the last getStepAt; safe to read from any thread. */
    int getCurrentStep() const noexcept     { return currentStep.load (std::memory_order_relaxed); }

    /** Samples in one bar of four beats at the current tempo and rate, at least 1. */
    int getSamplesPerBar() const noexcept   { return samplesPerBar; }

private:
    void updateSamplesPerBar() noexcept;

    double sampleRate = 44100.0;
    int numSteps = maxSteps;
    int length = maxSteps;
    std::atomic<int> currentStep { 0 };
    int lastStep = -1;
    float bpm = 120.0f;
    int samplesPerBar = 1;
    float stepsPerBar = 1.0f;
    std::array<float, maxSteps> steps {};
};
