#include "Reducer.h"

void Reducer::setReduction (int reduction) noexcept
{
    if (reduction > 0)
        hold = baseHold = reduction - 1;
}
