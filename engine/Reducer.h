#pragma once
// Placeholder until the block lands.
class Reducer
{
public:
    void reset() noexcept {}
};
