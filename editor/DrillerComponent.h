#pragma once

#include "PanelBase.h"

/** The driller's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class DrillerComponent  : public QuellarnPanel
{
public:
    DrillerComponent() : QuellarnPanel ("Driller Component", 200, 200, 16.0f, 50)   { finishConstruction(); }
};
