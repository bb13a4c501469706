#include "QuellarnAudioProcessor.h"

#include "Modulation.h"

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

    constexpr bool isModulated (int modSource) noexcept
    {
        return modSource != (int) ModSource::None;
    }

    struct ChannelObjects
    {
        PreFilter* filter;
        Driller* driller;
        Metalizer* metalizer;
        Reducer* reducer;
    };

    // Overwrites the values in use for this sample; an unmodulated target keeps the base
    // that the block set.
    void modulateTargets (const QuellarnAudioProcessor& p, const ModulationSources& sources,
                          const ChannelObjects& objects) noexcept
    {
        auto& filter = *objects.filter;
        auto& driller = *objects.driller;
        auto& metalizer = *objects.metalizer;

        if (isModulated (p.filterCutModSrc))
            filter.setModulatedCutoff (Modulation::cutoff (filter.getBaseCutoff(),
                                                           sources.valueOf (p.filterCutModSrc),
                                                           p.filterCutModDepth));

        if (isModulated (p.filterResModSrc))
            filter.setModulatedResonance (Modulation::resonance (filter.getBaseResonance(),
                                                                 sources.valueOf (p.filterResModSrc),
                                                                 p.filterResModDepth));

        if (isModulated (p.drillSizeModSrc))
            driller.setModulatedSize (Modulation::drillSize (driller.getBaseSize(), driller.getCapacity(),
                                                             sources.valueOf (p.drillSizeModSrc),
                                                             p.drillSizeModDepth));

        if (isModulated (p.drillRatioModSrc))
            driller.setModulatedRatio (Modulation::drillRatio (driller.getBaseRatio(),
                                                               sources.valueOf (p.drillRatioModSrc),
                                                               p.drillRatioModDepth));

        if (isModulated (p.metalizerTimeModSrc))
            metalizer.setModulatedDelay (Modulation::metalizerDelay (metalizer.getBaseDelay(), metalizer.getRingSize(),
                                                                     sources.valueOf (p.metalizerTimeModSrc),
                                                                     p.metalizerTimeModDepth));

        if (isModulated (p.metalizerFeedModSrc))
            metalizer.setModulatedFeedback (Modulation::metalizerFeedback (metalizer.getBaseFeedback(),
                                                                           sources.valueOf (p.metalizerFeedModSrc),
                                                                           p.metalizerFeedModDepth));

        if (isModulated (p.reductionModSrc))
            objects.reducer->setModulatedHold (Modulation::reducerHold (objects.reducer->getBaseHold(),
                                                                        sources.valueOf (p.reductionModSrc),
                                                                        p.reductionModDepth));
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

    for (int i = 0; i < numLfos; ++i)
        lfo[i] = lfos.getUnchecked (i);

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
                if (lfoRetrigger[i])
                    lfo[i]->reset();

        const float lfo1A = lfo[0]->getNextValue();
        const float lfo1B = lfo[1]->getNextValue();
        const float lfo2A = lfo[2]->getNextValue();
        const float lfo2B = lfo[3]->getNextValue();
        const auto sources = Modulation::morphLfos (lfo1A, lfo1B, lfo2A, lfo2B,
                                                    lfo1Morph, lfo2MorphPosition, lfo2MorphDepth);

        lfo1AOutput.store (lfo1A, std::memory_order_relaxed);
        lfo1BOutput.store (lfo1B, std::memory_order_relaxed);
        lfo2AOutput.store (lfo2A, std::memory_order_relaxed);
        lfo2BOutput.store (lfo2B, std::memory_order_relaxed);
        lfo1Output.store (sources[ModSource::Lfo1], std::memory_order_relaxed);
        lfo2Output.store (sources[ModSource::Lfo2], std::memory_order_relaxed);

        const float morph = isModulated (filterMorphModSrc)
                              ? Modulation::filterMorph (filterMorph, sources.valueOf (filterMorphModSrc), filterMorphModDepth)
                              : filterMorph;
        const int effect = (int) (fxValue * 3.0f);

        for (int k = 0; k < numChannels; ++k)
        {
            const auto& channel = objects[k];
            modulateTargets (*this, sources, channel);
            channel.filter->updateCoefficients();

            const float dry = channelData[k][s] + denormalOffset;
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
