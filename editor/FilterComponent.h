#pragma once

#include "EffectPanel.h"

/** The pre-filter's panel: morph, cutoff and resonance with their modulation. */
class FilterComponent  : public EffectPanel
{
public:
    FilterComponent();
};
