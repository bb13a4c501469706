#pragma once

#include "Parameters.h"

/*  How the four LFOs become six modulation sources and how a source moves each of the
    eight targets. Everything here runs per sample and channel, so it is inline.
*/

/** The six modulation sources of one sample, each within -1..1, by ModSource number. */
struct ModulationSources
{
    /** Indexed by ModSource; the entry for None stays 0. */
    float values[numModSources] = {};

    float& operator[] (ModSource source) noexcept          { return values[(int) source]; }
    float operator[] (ModSource source) const noexcept     { return values[(int) source]; }

    /** The value of a ModSource number; None (0) and numbers outside 0..6 give 0. */
    float valueOf (int modSource) const noexcept
    {
        return modSource >= 0 && modSource < numModSources ? values[modSource] : 0.0f;
    }
};

/*  Each target swings around its base by at most the distance from the base to the
    nearer end of its range, so a source within -1..1 never leaves the range. Depths are
    normalised 0..1. A target whose source is None is not modulated at all; callers skip
    these. The order of the float products is part of each result, because some targets
    are truncated to whole samples afterwards.
*/
namespace Modulation
{
    /** A target's swing for one block. The products run left to right, so the first
        one, which only the base and the depth decide, is the block's; per sample one
        multiply-add remains, bit for bit the same as the whole formula. */
    struct Swing
    {
        float base = 0.0f;
        float scale = 0.0f;
        bool fixed = true;    // depth 0: the base whatever the source

        float at (float source) const noexcept     { return fixed ? base : scale * source + base; }
    };

    /** Below the threshold the swing is the base itself (down to 0), above it the
        distance to the top. */
    inline Swing prepareSwing (float base, float depth, double threshold, float top) noexcept
    {
        if (depth == 0.0f)
            return { base, 0.0f, true };

        return { base, (double) base <= threshold ? depth * base : (top - base) * depth, false };
    }

    inline float swing (float base, float source, float depth, double threshold, float top) noexcept
    {
        return prepareSwing (base, depth, threshold, top).at (source);
    }

    /** A swing around the middle of 0..1 (the two morphs) for one block; the depth stays
        a factor of its own because it comes after the source in the product. */
    struct MiddleSwing
    {
        float base = 0.0f;
        float distance = 0.0f;   // from the base to the nearer end

        float at (float source, float depth) const noexcept   { return distance * source * depth + base; }
    };

    inline MiddleSwing prepareMiddleSwing (float base) noexcept
    {
        return { base, base <= 0.5f ? base : 1.0f - base };
    }

    inline float swingAroundMiddle (float base, float source, float depth) noexcept
    {
        return prepareMiddleSwing (base).at (source, depth);
    }

    /** How the four LFOs morph into LFO 1 and LFO 2 during one block. lfo1Morph,
        lfo2Position and lfo2Depth are normalised 0..1; LFO 1 moves LFO 2's morph position. */
    struct LfoMorphs
    {
        LfoMorphs (float lfo1Morph, float lfo2Position, float lfo2Depth) noexcept
            : morph1 (lfo1Morph), oneMinusMorph1 (1.0f - lfo1Morph),
              position2 (prepareMiddleSwing (lfo2Position)), depth2 (lfo2Depth), moves2 (lfo2Depth > 0.0f)
        {
        }

        ModulationSources operator() (float lfo1A, float lfo1B, float lfo2A, float lfo2B) const noexcept
        {
            ModulationSources sources;
            sources[ModSource::Lfo1A] = lfo1A;
            sources[ModSource::Lfo1B] = lfo1B;
            sources[ModSource::Lfo2A] = lfo2A;
            sources[ModSource::Lfo2B] = lfo2B;

            const float lfo1 = oneMinusMorph1 * lfo1A + morph1 * lfo1B;
            const float m2 = moves2 ? position2.at (lfo1, depth2) : position2.base;

            sources[ModSource::Lfo1] = lfo1;
            sources[ModSource::Lfo2] = (1.0f - m2) * lfo2A + m2 * lfo2B;
            return sources;
        }

        float morph1, oneMinusMorph1;
        MiddleSwing position2;
        float depth2;
        bool moves2;
    };

    /** The sources of one sample from the four LFO values. */
    inline ModulationSources morphLfos (float lfo1A, float lfo1B, float lfo2A, float lfo2B,
                                        float lfo1Morph, float lfo2Position, float lfo2Depth) noexcept
    {
        return LfoMorphs (lfo1Morph, lfo2Position, lfo2Depth) (lfo1A, lfo1B, lfo2A, lfo2B);
    }

    /** Filter cutoff in Hz (base 20..11000), within 0..11020 Hz; 5510 Hz is the middle of its range. */
    inline Swing cutoffSwing (float baseHz, float depth) noexcept
    {
        return prepareSwing (baseHz, depth, 5510.0, 11000.0f);
    }

    /** Filter resonance (base 0..1.4), within 0..2. */
    inline Swing resonanceSwing (float base, float depth) noexcept
    {
        return prepareSwing (base, depth, 1.0, 2.0f);
    }

    /** Drill slice in samples; the threshold is half the capacity, in whole samples. */
    inline Swing drillSizeSwing (int baseSamples, int capacity, float depth) noexcept
    {
        return prepareSwing ((float) baseSamples, depth, (double) (capacity / 2), (float) capacity);
    }

    /** A swung drill slice in whole samples, at least 1. */
    inline int wholeDrillSize (float samples) noexcept
    {
        const auto whole = (int) samples;
        return whole < 1 ? 1 : whole;
    }

    /** Drill playback ratio (base 0..2), within 0..2. */
    inline Swing drillRatioSwing (float base, float depth) noexcept
    {
        return prepareSwing (base, depth, 1.0, 2.0f);
    }

    /** Metalizer delay in samples, within 0..ringSize. */
    inline Swing metalizerDelaySwing (float baseSamples, int ringSize, float depth) noexcept
    {
        return prepareSwing (baseSamples, depth, (double) ringSize * 0.5, (float) ringSize);
    }

    /** Metalizer feedback (base 0..1), within 0..1. */
    inline Swing metalizerFeedbackSwing (float base, float depth) noexcept
    {
        return prepareSwing (base, depth, 0.5, 1.0f);
    }

    /** The reducer's hold swing for one block: its products run source first, so only
        the distance is the block's. */
    struct HoldSwing
    {
        float base = 0.0f;
        float distance = 0.0f;   // the base itself up to 19, the distance to 39 above

        int at (float source, float depth) const noexcept     { return (int) (source * depth * distance + base); }
    };

    /** Reducer hold in samples (base 0..39), within 0..39; a hold of 0 stays 0. */
    inline HoldSwing holdSwing (int baseSamples) noexcept
    {
        const auto base = (float) baseSamples;
        return { base, baseSamples <= 19 ? base : 39.0f - base };
    }

    inline float cutoff (float baseHz, float source, float depth) noexcept
    {
        return cutoffSwing (baseHz, depth).at (source);
    }

    inline float resonance (float base, float source, float depth) noexcept
    {
        return resonanceSwing (base, depth).at (source);
    }

    inline int drillSize (int baseSamples, int capacity, float source, float depth) noexcept
    {
        return wholeDrillSize (drillSizeSwing (baseSamples, capacity, depth).at (source));
    }

    inline float drillRatio (float base, float source, float depth) noexcept
    {
        return drillRatioSwing (base, depth).at (source);
    }

    inline float metalizerDelay (float baseSamples, int ringSize, float source, float depth) noexcept
    {
        return metalizerDelaySwing (baseSamples, ringSize, depth).at (source);
    }

    inline float metalizerFeedback (float base, float source, float depth) noexcept
    {
        return metalizerFeedbackSwing (base, depth).at (source);
    }

    inline int reducerHold (int baseSamples, float source, float depth) noexcept
    {
        return holdSwing (baseSamples).at (source, depth);
    }

    /** Filter morph (base 0..1: low, band, high), within 0..1. */
    inline float filterMorph (float base, float source, float depth) noexcept
    {
        return swingAroundMiddle (base, source, depth);
    }
}
