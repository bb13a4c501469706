#pragma once

#include "EffectPanel.h"

/** The metalizer's panel: comb time and feedback with their modulation. */
class MetalizerComponent  : public EffectPanel
{
public:
    MetalizerComponent();
};
