#include "Lfo2Component.h"

#include "QuellarnAudioProcessor.h"

// The knob captioned "Morph" drives the morph position, parameter Lfo2_Morph_Mod, and the
// one captioned "Mod" the depth by which LFO 1 moves it, Lfo2_Morph: the captions name the
// roles, the persistent parameter names are the other way round.
Lfo2Component::Lfo2Component()
    : LfoPanel ({ "Lfo2 Component", "LFO 2", "2", Lfo2A_Wave, Lfo2B_Wave, Lfo2_Morph_Mod, Lfo2_Morph, 0.34f,
                  &QuellarnAudioProcessor::lfo2Output },
                { { Role::rateCaption,     Side::b }, { Role::syncedRateLabel, Side::b },
                  { Role::rateKnob,        Side::b }, { Role::syncedRateKnob,  Side::b },
                  { Role::rateCaption,     Side::a }, { Role::syncedRateLabel, Side::a },
                  { Role::rateKnob,        Side::a }, { Role::syncedRateKnob,  Side::a },
                  { Role::waveKnob,        Side::a }, { Role::waveLabel,       Side::a } },
                { { Role::morphModKnob,    Side::middle }, { Role::morphModCaption, Side::middle } })
{
}
