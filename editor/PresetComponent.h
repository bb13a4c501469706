#pragma once

#include "PanelBase.h"

/** The preset panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class PresetComponent  : public QuellarnPanel
{
public:
    PresetComponent() : QuellarnPanel ("Preset Component", 200, 200, 16.0f, 50)   { finishConstruction(); }
};
