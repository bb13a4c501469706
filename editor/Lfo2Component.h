#pragma once

#include "PanelBase.h"

/** LFO 2's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class Lfo2Component  : public QuellarnPanel
{
public:
    Lfo2Component() : QuellarnPanel ("Lfo2 Component", 600, 200, 16.0f, 10)   { finishConstruction(); }
};
