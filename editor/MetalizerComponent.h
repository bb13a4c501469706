#pragma once

#include "PanelBase.h"

/** The metalizer's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class MetalizerComponent  : public QuellarnPanel
{
public:
    MetalizerComponent() : QuellarnPanel ("Metalizer Component", 200, 200, 16.0f, 50)   { finishConstruction(); }
};
