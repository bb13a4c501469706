#pragma once

#include "PanelBase.h"

/** The last-touched parameter's display. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class ParameterDisplayComponent  : public QuellarnPanel
{
public:
    ParameterDisplayComponent() : QuellarnPanel ("Param Display Comp", 200, 80, 24.0f, 50)   { finishConstruction(); }
};
