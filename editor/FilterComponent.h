#pragma once

#include "PanelBase.h"

/** The pre-filter's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class FilterComponent  : public QuellarnPanel
{
public:
    FilterComponent() : QuellarnPanel ("Filter Component", 400, 200, 16.0f, 50)   { finishConstruction(); }
};
