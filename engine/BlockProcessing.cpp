#include "QuellarnAudioProcessor.h"

#include "Modulation.h"
#include "SameBits.h"

#include <algorithm>
#include <cmath>
#include <limits>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int numChannelObjects = 2;
    constexpr int numLfos = 4;
    constexpr int numSteps = 16;

    // The longest channel message; anything longer is system exclusive, which the MIDI
    // handling ignores and which a juce::MidiMessage would have to allocate for.
    constexpr int longestChannelMessage = 3;

    constexpr int notModulated = -1;

    // Far beyond any audio, yet so far below the largest float that no gain along the
    // chain (filter, comb feedback, interpolation, crossfades) can reach it.
    constexpr float loudestInput = 1.0e30f;

    /** Where a target's source value sits in ModulationSources::values, or notModulated
        for None; numbers outside 0..6 read the entry of None, which stays 0. */
    constexpr int sourceSlot (int modSource) noexcept
    {
        return modSource == (int) ModSource::None ? notModulated
                                                  : (modSource > 0 && modSource < numModSources ? modSource : 0);
    }

    struct ChannelObjects
    {
        PreFilter* filter;
        Driller* driller;
        Metalizer* metalizer;
        Reducer* reducer;
    };

    /** The seven targets that are written before the filter runs: their sources, and per
        channel their swings, prepared once per block. */
    struct TargetSources
    {
        int cutoff, resonance, drillSize, drillRatio, delay, feedback, hold;
    };

    struct TargetSwings
    {
        Modulation::Swing cutoff, resonance, drillSize, drillRatio, delay, feedback;
        Modulation::HoldSwing hold;
        float holdDepth;
    };

    /** One sample's values in use for the modulated targets (the others are not read). */
    struct TargetValues
    {
        float cutoff, resonance, drillRatio, delay, feedback;
        int drillSize, hold;
    };

    TargetSwings prepareSwings (const ChannelObjects& objects, const QuellarnAudioProcessor& p) noexcept
    {
        const auto& driller = *objects.driller;
        const auto& metalizer = *objects.metalizer;

        return { Modulation::cutoffSwing (objects.filter->getBaseCutoff(), p.filterCutModDepth),
                 Modulation::resonanceSwing (objects.filter->getBaseResonance(), p.filterResModDepth),
                 Modulation::drillSizeSwing (driller.getBaseSize(), driller.getCapacity(), p.drillSizeModDepth),
                 Modulation::drillRatioSwing (driller.getBaseRatio(), p.drillRatioModDepth),
                 Modulation::metalizerDelaySwing (metalizer.getBaseDelay(), metalizer.getRingSize(), p.metalizerTimeModDepth),
                 Modulation::metalizerFeedbackSwing (metalizer.getBaseFeedback(), p.metalizerFeedModDepth),
                 Modulation::holdSwing (objects.reducer->getBaseHold()),
                 p.reductionModDepth };
    }

    /** Whether two channels' objects hold the same block values, bit for bit, so that one
        channel's modulated values serve the other's too. */
    bool sameBlockValues (const ChannelObjects& a, const ChannelObjects& b) noexcept
    {
        return sameBits (a.filter->getBaseCutoff(), b.filter->getBaseCutoff())
            && sameBits (a.filter->getBaseResonance(), b.filter->getBaseResonance())
            && a.driller->getBaseSize() == b.driller->getBaseSize()
            && a.driller->getCapacity() == b.driller->getCapacity()
            && sameBits (a.driller->getBaseRatio(), b.driller->getBaseRatio())
            && sameBits (a.metalizer->getBaseDelay(), b.metalizer->getBaseDelay())
            && a.metalizer->getRingSize() == b.metalizer->getRingSize()
            && sameBits (a.metalizer->getBaseFeedback(), b.metalizer->getBaseFeedback())
            && a.reducer->getBaseHold() == b.reducer->getBaseHold();
    }

    TargetValues swingTargets (const TargetSwings& swings, const TargetSources& from,
                               const ModulationSources& sources) noexcept
    {
        TargetValues v {};
        const auto* s = sources.values;

        if (from.cutoff != notModulated)      v.cutoff = swings.cutoff.at (s[from.cutoff]);
        if (from.resonance != notModulated)   v.resonance = swings.resonance.at (s[from.resonance]);
        if (from.drillSize != notModulated)   v.drillSize = Modulation::wholeDrillSize (swings.drillSize.at (s[from.drillSize]));
        if (from.drillRatio != notModulated)  v.drillRatio = swings.drillRatio.at (s[from.drillRatio]);
        if (from.delay != notModulated)       v.delay = swings.delay.at (s[from.delay]);
        if (from.feedback != notModulated)    v.feedback = swings.feedback.at (s[from.feedback]);
        if (from.hold != notModulated)        v.hold = swings.hold.at (s[from.hold], swings.holdDepth);

        return v;
    }

    // Overwrites the values in use for this sample; an unmodulated target keeps the base
    // that the block set.
    void applyTargets (const TargetValues& v, const TargetSources& from, const ChannelObjects& objects) noexcept
    {
        if (from.cutoff != notModulated)      objects.filter->setModulatedCutoff (v.cutoff);
        if (from.resonance != notModulated)   objects.filter->setModulatedResonance (v.resonance);
        if (from.drillSize != notModulated)   objects.driller->setModulatedSize (v.drillSize);
        if (from.drillRatio != notModulated)  objects.driller->setModulatedRatio (v.drillRatio);
        if (from.delay != notModulated)       objects.metalizer->setModulatedDelay (v.delay);
        if (from.feedback != notModulated)    objects.metalizer->setModulatedFeedback (v.feedback);
        if (from.hold != notModulated)        objects.reducer->setModulatedHold (v.hold);
    }
}

void QuellarnAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numSamples = buffer.getNumSamples();

    denormalOffset = -denormalOffset;

    // Each flag is taken before it is served, so a request made meanwhile waits for the
    // next block instead of being cleared unserved.
    if (presetChangeRequested.exchange (false))
        loadPreset (presetList.getPresetFile (requestedPresetIndex.load()));

    if (clearMidiMapRequested.exchange (false))
        clearMidiMap();

    if (randomPresetRequested.exchange (false))
        for (int i = 0; i < numParameters; ++i)
            if (i != FxSeqRandom && i != DWSeqRandom)
                setParameterNotifyingHost (i, random.nextFloat());

    // JUCE 7's getPosition leaves out what the host did not give; the deprecated call
    // would report 120 bpm at position 0 then and restart the patterns every block.
    auto position = nextBlockPosition;

    if (auto* head = getPlayHead())
    {
        if (const auto info = head->getPosition())
        {
            if (const auto samples = info->getTimeInSamples())
                position = *samples;

            // A tempo of 0, below 0, not finite or beyond a float keeps the last valid one.
            if (const auto bpm = info->getBpm())
                if (*bpm > 0.0 && *bpm <= (double) std::numeric_limits<float>::max() && (float) *bpm > 0.0f)
                    hostBpm = (float) *bpm;
        }
    }

    position = std::min (position, std::numeric_limits<std::int64_t>::max() - numSamples);
    nextBlockPosition = position + numSamples;

    const auto isOn = [this] (int index) { return parameters.getUnchecked (index)->integerValue() != 0; };

    fxSeqRandom = isOn (FxSeqRandom);
    dwSeqRandom = isOn (DWSeqRandom);

    if (fxSeqRandom)
    {
        for (int k = 0; k < numSteps; ++k)
            setParameterNotifyingHost (FxSeqStep0 + k, (float) random.nextInt (4) / 3.0f);

        setParameterNotifyingHost (FxSeqRandom, 0.0f);
    }

    if (dwSeqRandom)
    {
        for (int k = 0; k < numSteps; ++k)
            setParameterNotifyingHost (DWSeqStep0 + k, random.nextFloat());

        setParameterNotifyingHost (DWSeqRandom, 0.0f);
    }

    takeSnapshot();
    setBlockValues();

    const int numInputs = getTotalNumInputChannels();
    const int numChannels = std::min ({ numInputs, numChannelObjects, buffer.getNumChannels() });

    ChannelObjects objects[numChannelObjects];
    float* channelData[numChannelObjects] = {};

    for (int k = 0; k < numChannelObjects; ++k)
        objects[k] = { preFilters.getUnchecked (k), drillers.getUnchecked (k),
                       metalizers.getUnchecked (k), reducers.getUnchecked (k) };

    for (int k = 0; k < numChannels; ++k)
        channelData[k] = buffer.getWritePointer (k);

    Lfo* lfo[numLfos];
    bool retriggers[numLfos];

    for (int i = 0; i < numLfos; ++i)
    {
        lfo[i] = lfos.getUnchecked (i);
        retriggers[i] = lfoRetrigger[i];
    }

    // Everything the modulation takes from the snapshot and the block values, in locals:
    // the sample loop writes floats into the channel objects, which the compiler would
    // otherwise have to assume might be these.
    const Modulation::LfoMorphs morphLfos (lfo1Morph, lfo2MorphPosition, lfo2MorphDepth);
    const int morphSource = sourceSlot (filterMorphModSrc);
    const auto morphSwing = Modulation::prepareMiddleSwing (filterMorph);
    const float morphDepth = filterMorphModDepth;

    const TargetSources targetSources { sourceSlot (filterCutModSrc), sourceSlot (filterResModSrc),
                                        sourceSlot (drillSizeModSrc), sourceSlot (drillRatioModSrc),
                                        sourceSlot (metalizerTimeModSrc), sourceSlot (metalizerFeedModSrc),
                                        sourceSlot (reductionModSrc) };
    const TargetSwings swings[numChannelObjects] = { prepareSwings (objects[0], *this), prepareSwings (objects[1], *this) };
    const bool channelsShareTargets = sameBlockValues (objects[0], objects[1]);
    const float offset = denormalOffset;

    ModulationSources sources;
    float morph = morphSwing.base;
    float lastTicks[numLfos] = {};
    bool sourcesTaken = false;

    // Events come sorted by sample; those before 0 are passed over at sample 0 and
    // those at or past the block's end are never reached.
    auto nextEvent = midiMessages.cbegin();
    const auto lastEvent = midiMessages.cend();

    for (int s = 0; s < numSamples && numChannels > 0; ++s)
    {
        for (; nextEvent != lastEvent && (*nextEvent).samplePosition <= s; ++nextEvent)
        {
            const auto event = *nextEvent;

            if (event.samplePosition == s && event.numBytes <= longestChannelMessage)
                handleMidiMessage (event.getMessage());
        }

        bool fxStepChanged = false, dwStepChanged = false;
        const float fxValue = fxSequencer.getStepAt (position + s, fxStepChanged);
        const float dwValue = dwSequencer.getStepAt (position + s, dwStepChanged);

        if (fxStepChanged)
            for (int i = 0; i < numLfos; ++i)
                if (retriggers[i])
                    lfo[i]->reset();

        const float ticks[numLfos] = { lfo[0]->getNextValue(), lfo[1]->getNextValue(),
                                       lfo[2]->getNextValue(), lfo[3]->getNextValue() };

        // The LFOs are staircases, so most samples repeat the four values of the sample
        // before; then every source and modulated value repeats too, and the channel
        // objects still hold the values in use.
        if (! (sourcesTaken && sameBits (ticks[0], lastTicks[0]) && sameBits (ticks[1], lastTicks[1])
                            && sameBits (ticks[2], lastTicks[2]) && sameBits (ticks[3], lastTicks[3])))
        {
            sourcesTaken = true;
            std::copy (ticks, ticks + numLfos, lastTicks);
            sources = morphLfos (ticks[0], ticks[1], ticks[2], ticks[3]);

            lfo1AOutput.store (ticks[0], std::memory_order_relaxed);
            lfo1BOutput.store (ticks[1], std::memory_order_relaxed);
            lfo2AOutput.store (ticks[2], std::memory_order_relaxed);
            lfo2BOutput.store (ticks[3], std::memory_order_relaxed);
            lfo1Output.store (sources[ModSource::Lfo1], std::memory_order_relaxed);
            lfo2Output.store (sources[ModSource::Lfo2], std::memory_order_relaxed);

            morph = morphSource != notModulated ? morphSwing.at (sources.values[morphSource], morphDepth)
                                                : morphSwing.base;
            TargetValues targets;

            for (int k = 0; k < numChannels; ++k)
            {
                if (k == 0 || ! channelsShareTargets)
                    targets = swingTargets (swings[k], targetSources, sources);

                applyTargets (targets, targetSources, objects[k]);
            }
        }

        const int effect = (int) (fxValue * 3.0f);

        for (int k = 0; k < numChannels; ++k)
        {
            const auto& channel = objects[k];
            channel.filter->updateCoefficients();

            // A host's NaN or infinity would otherwise pass straight out through the dry share,
            // and a sample near the largest float would leave the filter beyond it, into the
            // effects' buffers, which would keep it. NaN fails the test too.
            const float input = channelData[k][s];
            const float dry = (std::abs (input) <= loudestInput ? input : 0.0f) + offset;
            channel.filter->processSample ((double) dry);
            const float filtered = channel.filter->morphedOutput (morph);

            // All three effects run on every sample, so each keeps its state while another is heard.
            const float drilled = channel.driller->processSample (filtered);
            const float metalized = channel.metalizer->processSample (filtered);
            const float reduced = channel.reducer->processSample (filtered);

            float chosen = 0.0f;

            switch (static_cast<FxStepEffect> (effect))
            {
                case FxStepEffect::None:       chosen = filtered;  break;
                case FxStepEffect::Driller:    chosen = drilled;   break;
                case FxStepEffect::Metalizer:  chosen = metalized; break;
                case FxStepEffect::Reducer:    chosen = reduced;   break;
                default:                       break;
            }

            channelData[k][s] = (1.0f - dwValue) * dry + dwValue * chosen;
        }
    }

    for (int ch = numInputs; ch < std::min (getTotalNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, 0, numSamples);
}

void QuellarnAudioProcessor::takeSnapshot() noexcept
{
    const auto normalised = [this] (int index) { return parameters.getUnchecked (index)->normalisedValue(); };
    const auto real       = [this] (int index) { return parameters.getUnchecked (index)->realValue(); };
    const auto integer    = [this] (int index) { return parameters.getUnchecked (index)->integerValue(); };

    for (int k = 0; k < numSteps; ++k)
    {
        fxStepValues[k] = normalised (FxSeqStep0 + k);
        dwStepValues[k] = normalised (DWSeqStep0 + k);
    }

    fxSeqRateIndex = integer (FxSeqRate);
    fxSeqLength    = integer (FxSeqLength);
    dwSeqRateIndex = integer (DWSeqRate);
    dwSeqLength    = integer (DWSeqLength);

    filterMorph         = normalised (FilterMorph);
    filterMorphModSrc   = integer (FilterMorphModSrc);
    filterMorphModDepth = normalised (FilterMorphModDepth);

    filterCut         = real (FilterCut);
    filterCutModSrc   = integer (FilterCutModSrc);
    filterCutModDepth = normalised (FilterCutModDepth);

    filterRes         = normalised (FilterRes);
    filterResModSrc   = integer (FilterResModSrc);
    filterResModDepth = normalised (FilterResModDepth);

    drillSize         = integer (DrillSize);
    drillSizeModSrc   = integer (DrillSizeModSrc);
    drillSizeModDepth = normalised (DrillSizeModDepth);

    drillRatio         = real (DrillRatio);
    drillRatioModSrc   = integer (DrillRatioModSrc);
    drillRatioModDepth = normalised (DrillRatioModDepth);

    metalizerTime         = real (MetalizerTime);
    metalizerTimeModSrc   = integer (MetalizerTimeModSrc);
    metalizerTimeModDepth = normalised (MetalizerTimeModDepth);

    metalizerFeedback     = normalised (MetalizerFeedback);
    metalizerFeedModSrc   = integer (MetalizerFeedModSrc);
    metalizerFeedModDepth = normalised (MetalizerFeedModDepth);

    reduction         = integer (Reduction);
    reductionModSrc   = integer (ReductionModSrc);
    reductionModDepth = normalised (ReductionModDepth);

    lfo1Morph = normalised (Lfo1_Morph);

    // Each LFO's five parameters lie together, in the order wave, sync, rate, synced rate, retrigger.
    const int firstParameter[numLfos] = { Lfo1A_Wave, Lfo1B_Wave, Lfo2A_Wave, Lfo2B_Wave };

    for (int i = 0; i < numLfos; ++i)
    {
        const int first = firstParameter[i];
        lfoWave[i]       = integer (first);
        lfoSync[i]       = integer (first + 1) != 0;
        lfoRateHz[i]     = real (first + 2);
        lfoSyncedRate[i] = integer (first + 3);
        lfoRetrigger[i]  = integer (first + 4) != 0;
    }

    lfo2MorphPosition = normalised (Lfo2_Morph_Mod);
    lfo2MorphDepth    = normalised (Lfo2_Morph);
}

void QuellarnAudioProcessor::setBlockValues() noexcept
{
    // Both channels' objects, whatever the layout, so a mono block leaves channel 1 set up.
    for (int k = 0; k < numChannelObjects; ++k)
    {
        auto& filter = *preFilters.getUnchecked (k);
        filter.setCutoff (filterCut);
        filter.setResonance ((float) ((double) filterRes * 1.4));

        auto& driller = *drillers.getUnchecked (k);
        driller.setSize (drillSize);
        driller.setRatio (drillRatio);

        auto& metalizer = *metalizers.getUnchecked (k);
        metalizer.setTime (metalizerTime);
        metalizer.setFeedback (metalizerFeedback);

        reducers.getUnchecked (k)->setReduction (reduction);
    }

    for (int i = 0; i < numLfos; ++i)
    {
        auto& lfo = *lfos.getUnchecked (i);
        lfo.setWave (lfoWave[i]);

        if (lfoSync[i])
            lfo.setSyncedRate (hostBpm, lfoSyncedRate[i]);
        else
            lfo.setRateHz (lfoRateHz[i]);

        lfo.updateIncrement();
    }

    for (int k = 0; k < numSteps; ++k)
    {
        fxSequencer.setStepValue (k, fxStepValues[k]);
        dwSequencer.setStepValue (k, dwStepValues[k]);
    }

    fxSequencer.setTempo (hostBpm);
    fxSequencer.setRateIndex (fxSeqRateIndex);
    fxSequencer.setLength (fxSeqLength);

    dwSequencer.setTempo (hostBpm);
    dwSequencer.setRateIndex (dwSeqRateIndex);
    dwSequencer.setLength (dwSeqLength);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
