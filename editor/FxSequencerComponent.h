#pragma once

#include "PanelBase.h"

/** The FX step sequencer's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class FxSequencerComponent  : public QuellarnPanel
{
public:
    FxSequencerComponent() : QuellarnPanel ("Fx Sequencer Component", 500, 200, 16.0f, 50)   { finishConstruction(); }
};
