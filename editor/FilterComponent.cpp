/*
 * Sets up the shared effect panel with three columns, 400 pixels wide, in the order morph, cutoff,
 * resonance.
 */
#include "FilterComponent.h"

#include "Parameters.h"

FilterComponent::FilterComponent()
    : EffectPanel ("Filter Component", "PRE-FILTER", 400,
                   { { "Morph",  "morph",  FilterMorph },
                     { "Cutoff", "cutoff", FilterCut },
                     { "Res",    "res",    FilterRes } },
                   threeColumns)
{
}
