#pragma once
// Placeholder until the block lands.
class Driller
{
public:
    void setSampleRate (double) noexcept {}
    void reset() noexcept {}
};
