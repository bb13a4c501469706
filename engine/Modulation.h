#pragma once

/** The six modulation sources of one sample, each within -1..1: the four LFOs and the
    two morphs made of them (LFO 1 of 1A and 1B, LFO 2 of 2A and 2B).
*/
struct ModulationSources
{
    float lfo1A = 0.0f, lfo1B = 0.0f, lfo2A = 0.0f, lfo2B = 0.0f;
    float lfo1 = 0.0f, lfo2 = 0.0f;

    /** The value of a ModSource number; None (0) and numbers outside 0..6 give 0. */
    float valueOf (int modSource) const noexcept;
};

/*  The formulas by which a source moves a target. Each swings the target around its
    base by at most the distance from the base to the nearer end of the target's range,
    so a source within -1..1 never leaves the range. Depths are normalised 0..1.
    A target whose source is None is not modulated at all; callers skip these then.
*/
namespace Modulation
{
    /** The two morphs from the four LFO values of this sample. lfo1Morph, lfo2Position
        and lfo2Depth are normalised 0..1; LFO 1 moves LFO 2's morph position. */
    ModulationSources morphLfos (float lfo1A, float lfo1B, float lfo2A, float lfo2B,
                                 float lfo1Morph, float lfo2Position, float lfo2Depth) noexcept;

    /** Filter cutoff in Hz (base 20..11000), swings within 0..11020 Hz. */
    float cutoff (float baseHz, float source, float depth) noexcept;

    /** Filter resonance (base 0..1.4), swings within 0..2. */
    float resonance (float base, float source, float depth) noexcept;

    /** Drill slice in samples, within 1..capacity. */
    int drillSize (int baseSamples, int capacity, float source, float depth) noexcept;

    /** Drill playback ratio (base 0..2), swings within 0..2. */
    float drillRatio (float base, float source, float depth) noexcept;

    /** Metalizer delay in samples, swings within 0..ringSize. */
    float metalizerDelay (float baseSamples, int ringSize, float source, float depth) noexcept;

    /** Metalizer feedback (base 0..1), swings within 0..1. */
    float metalizerFeedback (float base, float source, float depth) noexcept;

    /** Reducer hold in samples (base 0..39), swings within 0..39. */
    int reducerHold (int baseSamples, float source, float depth) noexcept;

    /** Filter morph (base 0..1: low, band, high), swings within 0..1. */
    float filterMorph (float base, float source, float depth) noexcept;
}
