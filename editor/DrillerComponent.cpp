/*
 * Sets up the shared effect panel with two columns, 200 pixels wide.
 */
#include "DrillerComponent.h"

#include "Parameters.h"

DrillerComponent::DrillerComponent()
    : EffectPanel ("Driller Component", "DRILLER", 200,
                   { { "Size",  "size",  DrillSize },
                     { "Ratio", "ratio", DrillRatio } },
                   twoColumns)
{
}
