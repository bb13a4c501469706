/*
 * Hands the shared sequencer panel its settings and the processor's dwSequencer member.
 */
#include "DWSequencerComponent.h"

#include "QuellarnAudioProcessor.h"

DWSequencerComponent::DWSequencerComponent()
    : SequencerPanel ({ "DW Sequencer Component", "DRY/WET SEQ", DWSeqRate, 0, 0.8f, false, 0.92f,
                        &QuellarnAudioProcessor::dwSequencer })
{
}
