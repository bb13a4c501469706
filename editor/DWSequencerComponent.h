#pragma once

#include "PanelBase.h"

/** The dry/wet step sequencer's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class DWSequencerComponent  : public QuellarnPanel
{
public:
    DWSequencerComponent() : QuellarnPanel ("DW Sequencer Component", 500, 200, 16.0f, 50)   { finishConstruction(); }
};
