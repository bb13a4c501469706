#pragma once

#include "EffectPanel.h"

/** The driller's panel: slice size and playback ratio with their modulation. */
class DrillerComponent  : public EffectPanel
{
public:
    DrillerComponent();
};
