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
    /** Below the threshold the swing is the base itself (down to 0), above it the
        distance to the top. */
    inline float swing (float base, float source, float depth, double threshold, float top) noexcept
    {
        if (depth == 0.0f)
            return base;

        if ((double) base <= threshold)
            return depth * base * source + base;

        return (top - base) * depth * source + base;
    }

    /** For positions 0..1 whose range is symmetric around 0.5 (the two morphs). */
    inline float swingAroundMiddle (float base, float source, float depth) noexcept
    {
        return (base <= 0.5f ? base : 1.0f - base) * source * depth + base;
    }

    /** The sources of one sample from the four LFO values. lfo1Morph, lfo2Position and
        lfo2Depth are normalised 0..1; LFO 1 moves LFO 2's morph position. */
    inline ModulationSources morphLfos (float lfo1A, float lfo1B, float lfo2A, float lfo2B,
                                        float lfo1Morph, float lfo2Position, float lfo2Depth) noexcept
    {
        ModulationSources sources;
        sources[ModSource::Lfo1A] = lfo1A;
        sources[ModSource::Lfo1B] = lfo1B;
        sources[ModSource::Lfo2A] = lfo2A;
        sources[ModSource::Lfo2B] = lfo2B;

        const float lfo1 = (1.0f - lfo1Morph) * lfo1A + lfo1Morph * lfo1B;
        const float m2 = lfo2Depth > 0.0f ? swingAroundMiddle (lfo2Position, lfo1, lfo2Depth) : lfo2Position;

        sources[ModSource::Lfo1] = lfo1;
        sources[ModSource::Lfo2] = (1.0f - m2) * lfo2A + m2 * lfo2B;
        return sources;
    }

    /** Filter cutoff in Hz (base 20..11000), within 0..11020 Hz; 5510 Hz is the middle of its range. */
    inline float cutoff (float baseHz, float source, float depth) noexcept
    {
        return swing (baseHz, source, depth, 5510.0, 11000.0f);
    }

    /** Filter resonance (base 0..1.4), within 0..2. */
    inline float resonance (float base, float source, float depth) noexcept
    {
        return swing (base, source, depth, 1.0, 2.0f);
    }

    /** Drill slice in samples, within 1..capacity; the threshold is half the capacity, in whole samples. */
    inline int drillSize (int baseSamples, int capacity, float source, float depth) noexcept
    {
        const auto samples = (int) swing ((float) baseSamples, source, depth, (double) (capacity / 2), (float) capacity);
        return samples < 1 ? 1 : samples;
    }

    /** Drill playback ratio (base 0..2), within 0..2. */
    inline float drillRatio (float base, float source, float depth) noexcept
    {
        return swing (base, source, depth, 1.0, 2.0f);
    }

    /** Metalizer delay in samples, within 0..ringSize. */
    inline float metalizerDelay (float baseSamples, int ringSize, float source, float depth) noexcept
    {
        return swing (baseSamples, source, depth, (double) ringSize * 0.5, (float) ringSize);
    }

    /** Metalizer feedback (base 0..1), within 0..1. */
    inline float metalizerFeedback (float base, float source, float depth) noexcept
    {
        return swing (base, source, depth, 0.5, 1.0f);
    }

    /** Reducer hold in samples (base 0..39), within 0..39; its products run source first,
        and a hold of 0 stays 0. */
    inline int reducerHold (int baseSamples, float source, float depth) noexcept
    {
        const auto base = (float) baseSamples;

        if (baseSamples <= 19)
            return (int) (source * depth * base + base);

        return (int) (source * depth * (39.0f - base) + base);
    }

    /** Filter morph (base 0..1: low, band, high), within 0..1. */
    inline float filterMorph (float base, float source, float depth) noexcept
    {
        return swingAroundMiddle (base, source, depth);
    }
}
