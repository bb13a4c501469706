#pragma once
// Placeholder until the sequencer lands.
#include <cstdint>
class StepSequencer
{
public:
    void setSampleRate (double) noexcept {}
    void setTempo (float) noexcept {}
    void setRateIndex (int) noexcept {}
    void setLength (int) noexcept {}
    void setStepValue (int, float) noexcept {}
    void resetPosition() noexcept {}
    float getStepAt (int64_t, bool& changed) noexcept { changed = false; return 0.0f; }
};
