/*
 * Configures the EffectPanel base with entries for time and feedback, adding no behaviour itself.
 */
#include "MetalizerComponent.h"

#include "Parameters.h"

MetalizerComponent::MetalizerComponent()
    : EffectPanel ("Metalizer Component", "METALIZER", 200,
                   { { "Time", "time", MetalizerTime },
                     { "Feed", "feed", MetalizerFeedback } },
                   twoColumns)
{
}
