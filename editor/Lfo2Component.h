#pragma once

#include "LfoPanel.h"

/** LFO 2's panel: LFO 2A and 2B with the morph between them and the depth by which
    LFO 1 moves that morph. */
class Lfo2Component  : public LfoPanel
{
public:
    Lfo2Component();
};
