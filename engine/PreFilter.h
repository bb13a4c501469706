#pragma once
// Placeholder until the block lands.
class PreFilter
{
public:
    void setSampleRate (double) noexcept {}
    void reset() noexcept {}
};
