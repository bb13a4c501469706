#pragma once

#include "QuellarnAudioProcessor.h"

#include <cmath>
#include <cstdint>

/*  Shared by the hostile-conditions tests, the stress test and the fuzz targets. */
namespace Hostile
{
    /** A play head whose answer the test sets; an empty answer plays a host that gives
        no time information. */
    class TestPlayHead  : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override   { return info; }

        void set (double bpm, std::int64_t timeInSamples)
        {
            PositionInfo position;
            position.setBpm (bpm);
            position.setTimeInSamples (timeInSamples);
            position.setIsPlaying (true);
            info = position;
        }

        juce::Optional<PositionInfo> info;
    };

    /** The normalised value whose integer parameter of range minimum..maximum takes
        choice, away from the truncation edges. */
    inline float choice (int value, int minimum, int maximum)
    {
        return ((float) (value - minimum) + 0.5f) / (float) (maximum - minimum);
    }

    /** Every modulation target on its own source, all four LFOs running (with sync,
        retrigger and the two morphs), the FX steps cycling through filter, driller,
        metalizer and reducer, and every dry/wet step partly wet. */
    inline void activateEverything (QuellarnAudioProcessor& p)
    {
        for (int k = 0; k < 16; ++k)
        {
            p.setParameter (FxSeqStep0 + k, (float) (k % 4) / 3.0f);
            p.setParameter (DWSeqStep0 + k, 0.25f + 0.05f * (float) k);
        }

        p.setParameter (FxSeqRate, 1.0f);
        p.setParameter (DWSeqRate, 0.5f);
        p.setParameter (FxSeqLength, choice (7, 1, 16));

        const int sources[] = { FilterMorphModSrc, FilterCutModSrc, FilterResModSrc, DrillSizeModSrc,
                                DrillRatioModSrc, MetalizerTimeModSrc, MetalizerFeedModSrc, ReductionModSrc };

        for (int i = 0; i < 8; ++i)
        {
            p.setParameter (sources[i], choice (1 + i % 6, 0, 6));
            p.setParameter (sources[i] + 1, 0.7f);
        }

        p.setParameter (Lfo1A_Wave, choice (5, 0, 5));
        p.setParameter (Lfo1B_Wave, choice (4, 0, 5));
        p.setParameter (Lfo2A_Wave, choice (2, 0, 5));
        p.setParameter (Lfo2B_Wave, choice (1, 0, 5));
        p.setParameter (Lfo1A_Sync, 1.0f);
        p.setParameter (Lfo2B_Sync, 1.0f);
        p.setParameter (Lfo1A_Retrigger, 1.0f);
        p.setParameter (Lfo2A_Retrigger, 1.0f);

        for (int rate : { Lfo1A_Rate, Lfo1B_Rate, Lfo2A_Rate, Lfo2B_Rate })
            p.setParameter (rate, 0.5f);

        p.setParameter (Lfo1_Morph, 0.3f);
        p.setParameter (Lfo2_Morph_Mod, 0.6f);
        p.setParameter (Lfo2_Morph, 0.8f);
        p.setParameter (FilterMorph, 0.4f);
        p.setParameter (FilterRes, 0.5f);
        p.setParameter (DrillSize, 0.5f);
        p.setParameter (DrillRatio, 0.3f);
        p.setParameter (MetalizerTime, 0.4f);
        p.setParameter (MetalizerFeedback, 0.6f);
        p.setParameter (Reduction, 0.3f);
    }

    /** Every dry/wet step at value, FX steps at fxStep. */
    inline void setAllSteps (QuellarnAudioProcessor& p, float fxStep, float dryWet)
    {
        for (int k = 0; k < 16; ++k)
        {
            p.setParameter (FxSeqStep0 + k, fxStep);
            p.setParameter (DWSeqStep0 + k, dryWet);
        }
    }

    /** A sine of a few hundred hertz at half scale, continuing from sample firstSample. */
    inline void fillSine (juce::AudioBuffer<float>& buffer, std::int64_t firstSample)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, 0.5f * (float) std::sin (0.04 * ((double) firstSample + i) + c));
    }

    inline bool isFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;

        return true;
    }

    inline bool parametersInRange (QuellarnAudioProcessor& p)
    {
        for (int i = 0; i < p.getNumParameters(); ++i)
        {
            const float v = p.getParameter (i);

            if (! (v >= 0.0f && v <= 1.0f))
                return false;
        }

        return true;
    }

    /** The host state chunk's wrapper around any text: magic, length, the text, a zero. */
    inline juce::MemoryBlock wrapChunk (const juce::String& text)
    {
        const auto utf8 = text.toStdString();
        const auto length = (juce::uint32) utf8.size();
        const juce::uint8 header[] = { 0x56, 0x43, 0x32, 0x21,
                                       (juce::uint8) length, (juce::uint8) (length >> 8),
                                       (juce::uint8) (length >> 16), (juce::uint8) (length >> 24) };
        juce::MemoryBlock block (header, sizeof (header));
        block.append (utf8.data(), utf8.size());
        block.append ("", 1);
        return block;
    }

    /** A document whose root holds depth nested elements. */
    inline juce::String nestedDocument (const juce::String& rootTag, int depth)
    {
        return "<" + rootTag + ">" + juce::String::repeatedString ("<a>", depth)
             + juce::String::repeatedString ("</a>", depth) + "</" + rootTag + ">";
    }
}
