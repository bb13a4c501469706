#pragma once

#include "PanelBase.h"

/** The MIDI-learn panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class MidiComponent  : public QuellarnPanel
{
public:
    MidiComponent() : QuellarnPanel ({}, 550, 50, 14.0f, 50)   { finishConstruction(); }
};
