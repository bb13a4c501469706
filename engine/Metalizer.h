#pragma once
// Placeholder until the block lands.
class Metalizer
{
public:
    void setSampleRate (double) noexcept {}
    void reset() noexcept {}
};
