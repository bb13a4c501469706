/*
 * Configures EffectPanel with the single parameter this effect has, in one column.
 */
#include "ReducerComponent.h"

#include "Parameters.h"

ReducerComponent::ReducerComponent()
    : EffectPanel ("Reducer Component", "REDUCER", 100,
                   { { "Reduction", "reduction", Reduction } },
                   oneColumn)
{
}
