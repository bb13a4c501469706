#pragma once

#include "Parameters.h"

#include <cmath>

/*  Parameter settings that drive the whole per-sample chain, shared by the bit-exact
    render test and the benchmark so both measure and pin the same work.
*/
namespace RenderScenarios
{
    /** The normalised value whose real value truncates to an integer parameter's value. */
    inline float normalisedFor (int index, int value)
    {
        const auto& row = parameterTable[index];
        return (float) value >= row.maximum ? 1.0f : ((float) value - row.minimum + 0.5f) / (row.maximum - row.minimum);
    }

    /** The normalised value of a free LFO rate in Hz (0..20, square law). */
    inline float lfoRateFor (float hz)
    {
        return std::sqrt (hz / 20.0f);
    }

    /** Every target on a source, LFOs of different waves and rates (one synced), and an
        FX pattern that cycles through all four signals. */
    template <typename Processor>
    void modulateEverything (Processor& p)
    {
        const struct { int wave, sync, rate, syncedRate; LfoWave shape; float hz; bool synced; int syncedIndex; } lfos[] =
        {
            { Lfo1A_Wave, Lfo1A_Sync, Lfo1A_Rate, Lfo1A_SyncedRate, LfoWave::Sine,          3.0f,  false, 0 },
            { Lfo1B_Wave, Lfo1B_Sync, Lfo1B_Rate, Lfo1B_SyncedRate, LfoWave::Triangle,      0.7f,  false, 0 },
            { Lfo2A_Wave, Lfo2A_Sync, Lfo2A_Rate, Lfo2A_SyncedRate, LfoWave::SawUp,         5.0f,  false, 0 },
            { Lfo2B_Wave, Lfo2B_Sync, Lfo2B_Rate, Lfo2B_SyncedRate, LfoWave::SampleAndHold, 0.0f,  true,  (int) SyncedRate::Eighth },
        };

        for (const auto& lfo : lfos)
        {
            p.setParameter (lfo.wave, normalisedFor (lfo.wave, (int) lfo.shape));
            p.setParameter (lfo.sync, lfo.synced ? 1.0f : 0.0f);
            p.setParameter (lfo.rate, lfoRateFor (lfo.hz));
            p.setParameter (lfo.syncedRate, normalisedFor (lfo.syncedRate, lfo.syncedIndex));
        }

        p.setParameter (Lfo1A_Retrigger, 1.0f);
        p.setParameter (Lfo1_Morph, 0.3f);
        p.setParameter (Lfo2_Morph_Mod, 0.4f);
        p.setParameter (Lfo2_Morph, 0.6f);

        const struct { int source, depth; ModSource from; } routes[] =
        {
            { FilterCutModSrc,       FilterCutModDepth,       ModSource::Lfo1 },
            { FilterResModSrc,       FilterResModDepth,       ModSource::Lfo1A },
            { FilterMorphModSrc,     FilterMorphModDepth,     ModSource::Lfo2 },
            { DrillSizeModSrc,       DrillSizeModDepth,       ModSource::Lfo1B },
            { DrillRatioModSrc,      DrillRatioModDepth,      ModSource::Lfo2A },
            { MetalizerTimeModSrc,   MetalizerTimeModDepth,   ModSource::Lfo2B },
            { MetalizerFeedModSrc,   MetalizerFeedModDepth,   ModSource::Lfo2 },
            { ReductionModSrc,       ReductionModDepth,       ModSource::Lfo1A },
        };

        for (const auto& route : routes)
        {
            p.setParameter (route.source, normalisedFor (route.source, (int) route.from));
            p.setParameter (route.depth, 0.8f);
        }

        p.setParameter (FilterCut, 0.6f);
        p.setParameter (FilterRes, 0.5f);
        p.setParameter (FilterMorph, 0.3f);
        p.setParameter (MetalizerFeedback, 0.5f);
        p.setParameter (Reduction, normalisedFor (Reduction, 10));

        for (int k = 0; k < 16; ++k)
        {
            p.setParameter (FxSeqStep0 + k, (float) (k % 4) / 3.0f);
            p.setParameter (DWSeqStep0 + k, 0.5f + 0.5f * (float) (k % 2));
        }

        p.setParameter (FxSeqRate, normalisedFor (FxSeqRate, (int) SyncedRate::ThirtySecond));
    }
}
