#include "Modulation.h"

#include "Parameters.h"

namespace
{
    /*  Below its threshold a target swings by its own base (down to 0), above it by its
        distance to the top. The order of the float products is part of the result,
        because some targets are truncated to whole samples afterwards.
    */
    float swing (float base, float source, float depth, double threshold, float top) noexcept
    {
        if (depth == 0.0f)
            return base;

        if ((double) base <= threshold)
            return depth * base * source + base;

        return (top - base) * depth * source + base;
    }

    // For positions 0..1 whose range is symmetric around 0.5 (the two morphs).
    float swingAroundMiddle (float base, float source, float depth) noexcept
    {
        return (base <= 0.5f ? base : 1.0f - base) * source * depth + base;
    }
}

float ModulationSources::valueOf (int modSource) const noexcept
{
    switch (static_cast<ModSource> (modSource))
    {
        case ModSource::Lfo1:   return lfo1;
        case ModSource::Lfo1A:  return lfo1A;
        case ModSource::Lfo1B:  return lfo1B;
        case ModSource::Lfo2:   return lfo2;
        case ModSource::Lfo2A:  return lfo2A;
        case ModSource::Lfo2B:  return lfo2B;
        case ModSource::None:
        default:                return 0.0f;
    }
}

namespace Modulation
{
    ModulationSources morphLfos (float lfo1A, float lfo1B, float lfo2A, float lfo2B,
                                 float lfo1Morph, float lfo2Position, float lfo2Depth) noexcept
    {
        ModulationSources sources;
        sources.lfo1A = lfo1A;
        sources.lfo1B = lfo1B;
        sources.lfo2A = lfo2A;
        sources.lfo2B = lfo2B;
        sources.lfo1 = (1.0f - lfo1Morph) * lfo1A + lfo1Morph * lfo1B;

        const float m2 = lfo2Depth > 0.0f ? swingAroundMiddle (lfo2Position, sources.lfo1, lfo2Depth)
                                          : lfo2Position;
        sources.lfo2 = (1.0f - m2) * lfo2A + m2 * lfo2B;
        return sources;
    }

    // 5510 Hz is the middle of 20..11000 Hz.
    float cutoff (float baseHz, float source, float depth) noexcept
    {
        return swing (baseHz, source, depth, 5510.0, 11000.0f);
    }

    float resonance (float base, float source, float depth) noexcept
    {
        return swing (base, source, depth, 1.0, 2.0f);
    }

    int drillSize (int baseSamples, int capacity, float source, float depth) noexcept
    {
        const auto samples = (int) swing ((float) baseSamples, source, depth,
                                          (double) (capacity / 2), (float) capacity);
        return samples < 1 ? 1 : samples;
    }

    float drillRatio (float base, float source, float depth) noexcept
    {
        return swing (base, source, depth, 1.0, 2.0f);
    }

    float metalizerDelay (float baseSamples, int ringSize, float source, float depth) noexcept
    {
        return swing (baseSamples, source, depth, (double) ringSize * 0.5, (float) ringSize);
    }

    float metalizerFeedback (float base, float source, float depth) noexcept
    {
        return swing (base, source, depth, 0.5, 1.0f);
    }

    // The hold is an integer whose products run source first; a hold of 0 stays 0.
    int reducerHold (int baseSamples, float source, float depth) noexcept
    {
        const auto base = (float) baseSamples;

        if (baseSamples <= 19)
            return (int) (source * depth * base + base);

        return (int) (source * depth * (39.0f - base) + base);
    }

    float filterMorph (float base, float source, float depth) noexcept
    {
        return swingAroundMiddle (base, source, depth);
    }
}
