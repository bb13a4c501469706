#pragma once

#include "SequencerPanel.h"

/** The dry/wet sequencer's panel: the wet share of each step. */
class DWSequencerComponent  : public SequencerPanel
{
public:
    DWSequencerComponent();
};
