#pragma once
// Placeholder until the LFO lands.
class Lfo
{
public:
    void setSampleRate (double) noexcept {}
    void reset() noexcept {}
};
