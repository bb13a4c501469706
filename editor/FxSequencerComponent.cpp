/*
 * Hands the shared sequencer panel its settings and the processor's fxSequencer member.
 */
#include "FxSequencerComponent.h"

#include "QuellarnAudioProcessor.h"

FxSequencerComponent::FxSequencerComponent()
    : SequencerPanel ({ "Fx Sequencer Component", "FX SEQ", FxSeqRate, numFxStepEffects - 1, 0.7f, true, 0.82f,
                        &QuellarnAudioProcessor::fxSequencer })
{
}
