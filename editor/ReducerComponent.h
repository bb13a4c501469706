#pragma once

#include "EffectPanel.h"

/** The reducer's panel: the reduction with its modulation. */
class ReducerComponent  : public EffectPanel
{
public:
    ReducerComponent();
};
