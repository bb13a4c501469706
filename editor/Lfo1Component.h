#pragma once

#include "LfoPanel.h"

/** LFO 1's panel: LFO 1A and 1B with the morph between them. */
class Lfo1Component  : public LfoPanel
{
public:
    Lfo1Component();
};
