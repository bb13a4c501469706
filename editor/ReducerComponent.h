#pragma once

#include "PanelBase.h"

/** The reducer's panel. Stand-in with the panel's name, design size and poll timer until its widgets land. */
class ReducerComponent  : public QuellarnPanel
{
public:
    ReducerComponent() : QuellarnPanel ("Reducer Component", 100, 200, 16.0f, 50)   { finishConstruction(); }
};
