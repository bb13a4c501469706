/*
 * Describes LFO 1 to the shared panel, with -1 as the morph depth index because it has no such
 * knob. Together with the shared run, the two lists must create every widget that the panel binds.
 */
#include "Lfo1Component.h"

#include "QuellarnAudioProcessor.h"

Lfo1Component::Lfo1Component()
    : LfoPanel ({ "Lfo1 Component", "LFO 1", "1", Lfo1A_Wave, Lfo1B_Wave, Lfo1_Morph, -1, 0.4f,
                  &QuellarnAudioProcessor::lfo1Output },
                { { Role::waveKnob,        Side::a }, { Role::waveLabel,       Side::a },
                  { Role::rateKnob,        Side::a }, { Role::rateCaption,     Side::a } },
                { { Role::rateKnob,        Side::b }, { Role::rateCaption,     Side::b },
                  { Role::syncedRateKnob,  Side::a }, { Role::syncedRateLabel, Side::a },
                  { Role::syncedRateKnob,  Side::b }, { Role::syncedRateLabel, Side::b } })
{
}
