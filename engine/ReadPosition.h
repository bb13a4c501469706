#pragma once

#include <cmath>

/** A fractional read position brought inside [0, length) when a single wrap has left it
    outside (a step of a whole length or more, a negative or non-finite step, or a sum
    that rounds up to exactly length). Positions already inside come back unchanged;
    NaN and infinities give 0. length must be at least 1 and at most 2^24.
*/
inline float wrapReadPosition (float position, int length) noexcept
{
    const auto limit = (float) length;

    if (position >= 0.0f && position < limit)
        return position;

    position = std::fmod (position, limit);

    if (position < 0.0f)
        position += limit;

    return position >= 0.0f && position < limit ? position : 0.0f;
}
