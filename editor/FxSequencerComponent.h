#pragma once

#include "SequencerPanel.h"

/** The FX sequencer's panel: which effect each step plays, with the effect's name under it. */
class FxSequencerComponent  : public SequencerPanel
{
public:
    FxSequencerComponent();
};
