#pragma once

#include "PanelBase.h"

/** LFO 1's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class Lfo1Component  : public QuellarnPanel
{
public:
    Lfo1Component() : QuellarnPanel ("Lfo1 Component", 600, 200, 16.0f, 10)   { finishConstruction(); }
};
