#pragma once

#include <cstring>

/** Whether two numbers have the same bits. Unlike ==, -0 and +0 differ and a NaN can
    match itself: the test for whether a result worked out from one may stand for the
    result from the other. */
template <typename Number>
bool sameBits (Number a, Number b) noexcept
{
    return std::memcmp (&a, &b, sizeof (Number)) == 0;
}
