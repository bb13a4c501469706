/*
 * A counter paces the output, latching fresh input whenever it is zero.
 */
#include "Reducer.h"

void Reducer::setReduction (int reduction) noexcept
{
    if (reduction > 0)
        hold = baseHold = reduction - 1;
}

float Reducer::processSample (float in) noexcept
{
    if (hold == 0)
        return in;

    if (counter == 0)
        heldSample = in;

    // Hold 2 counts 0, 1, 2, 0; testing with > still wraps if hold shrinks mid-cycle.
    counter = counter + 1 > hold ? 0 : counter + 1;
    return heldSample;
}
