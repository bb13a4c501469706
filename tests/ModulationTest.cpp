/*
 * Checks the arithmetic that moves a parameter by an LFO, with plain function calls and no
 * processor. A table gives each target's base, depth and the two ends of its swing, and one test
 * runs every row through the same checks. The other tests cover zero depth, the limits of the
 * filter morph, the lookup of a source by number and the blending of LFO pairs, where the first
 * pair's result moves the blend of the second.
 */
#include "Modulation.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    struct SwingRow
    {
        const char* target;
        // One signature for all targets: each lambda fixes the base and any buffer size, and casts
        // integer results to float so that the rows can share their checks.
        std::function<float (float source, float depth)> modulate;
        float depth;
        float lowest;    // at source -1
        float highest;   // at source +1
    };

    // Half of it, 2205, is the base whose full swing covers the whole ring, 0 to 4410.
    constexpr int ring = 4410;         // the metalizer's ring at 44.1 kHz
    constexpr int capacity = 441000;   // the driller's buffer at 44.1 kHz

    // Ranges worked out by hand: below the threshold the swing is the base itself,
    // above it the distance to the top.
    const SwingRow swingRows[] =
    {
        { "cutoff 1000 Hz",        [] (float s, float d) { return Modulation::cutoff (1000.0f, s, d); },  1.0f,    0.0f,  2000.0f },
        { "cutoff 8000 Hz",        [] (float s, float d) { return Modulation::cutoff (8000.0f, s, d); },  1.0f, 5000.0f, 11000.0f },
        { "cutoff 5505 Hz",        [] (float s, float d) { return Modulation::cutoff (5505.0f, s, d); },  1.0f,    0.0f, 11010.0f },
        { "cutoff 5600 Hz",        [] (float s, float d) { return Modulation::cutoff (5600.0f, s, d); },  1.0f,  200.0f, 11000.0f },
        { "cutoff 1000 Hz, 50 %",  [] (float s, float d) { return Modulation::cutoff (1000.0f, s, d); },  0.5f,  500.0f,  1500.0f },
        { "resonance 0.5",         [] (float s, float d) { return Modulation::resonance (0.5f, s, d); },  1.0f,    0.0f,     1.0f },
        { "resonance 1.25",        [] (float s, float d) { return Modulation::resonance (1.25f, s, d); }, 1.0f,    0.5f,     2.0f },
        { "ratio 1",               [] (float s, float d) { return Modulation::drillRatio (1.0f, s, d); }, 0.5f,    0.5f,     1.5f },
        { "ratio 1.5",             [] (float s, float d) { return Modulation::drillRatio (1.5f, s, d); }, 0.5f,   1.25f,    1.75f },
        { "feedback 0.25",         [] (float s, float d) { return Modulation::metalizerFeedback (0.25f, s, d); }, 1.0f, 0.0f, 0.5f },
        { "feedback 0.75",         [] (float s, float d) { return Modulation::metalizerFeedback (0.75f, s, d); }, 1.0f, 0.5f, 1.0f },
        { "delay 441 samples",     [] (float s, float d) { return Modulation::metalizerDelay (441.0f, ring, s, d); },  1.0f,    0.0f,  882.0f },
        { "delay 2205 samples",    [] (float s, float d) { return Modulation::metalizerDelay (2205.0f, ring, s, d); }, 1.0f,    0.0f, 4410.0f },
        { "delay 3087 samples",    [] (float s, float d) { return Modulation::metalizerDelay (3087.0f, ring, s, d); }, 1.0f, 1764.0f, 4410.0f },
        { "morph 25 %",            [] (float s, float d) { return Modulation::filterMorph (0.25f, s, d); }, 1.0f, 0.0f, 0.5f },
        { "morph 75 %",            [] (float s, float d) { return Modulation::filterMorph (0.75f, s, d); }, 1.0f, 0.5f, 1.0f },
        { "morph 50 %",            [] (float s, float d) { return Modulation::filterMorph (0.5f, s, d); },  1.0f, 0.0f, 1.0f },
        { "morph 25 %, depth 80 %", [] (float s, float d) { return Modulation::filterMorph (0.25f, s, d); }, 0.8f, 0.05f, 0.45f },
        { "drill size 220",        [] (float s, float d) { return (float) Modulation::drillSize (220, capacity, s, d); }, 1.0f, 1.0f, 440.0f },
        { "drill size 220, 50 %",  [] (float s, float d) { return (float) Modulation::drillSize (220, capacity, s, d); }, 0.5f, 110.0f, 330.0f },
        { "drill size above half", [] (float s, float d) { return (float) Modulation::drillSize (300, 400, s, d); },      1.0f, 200.0f, 400.0f },
        { "hold 29 (Reduction 30)", [] (float s, float d) { return (float) Modulation::reducerHold (29, s, d); }, 1.0f, 19.0f, 39.0f },
        { "hold 0 (Reduction 1)",  [] (float s, float d) { return (float) Modulation::reducerHold (0, s, d); },  1.0f,  0.0f,  0.0f },
        { "hold 19",               [] (float s, float d) { return (float) Modulation::reducerHold (19, s, d); }, 1.0f,  0.0f, 38.0f },
        { "hold 20",               [] (float s, float d) { return (float) Modulation::reducerHold (20, s, d); }, 1.0f,  1.0f, 39.0f },
        { "hold 10, 55 %",         [] (float s, float d) { return (float) Modulation::reducerHold (10, s, d); }, 0.55f, 4.0f, 15.0f },
    };
}

TEST (Modulation, SwingsEachTargetWithinItsRange)
{
    // The swing is the smaller of the base and the distance to the top, times the depth. Cutoff
    // 8000 with a top of 11000 swings by 3000, giving 5000 to 11000. Cutoff 5505 lies just past
    // the middle but still swings by itself, up to 11010, while 5600 swings by 5400 and starts at
    // 200.
    for (const auto& row : swingRows)
    {
        SCOPED_TRACE (row.target);
        // Integer targets drop the fraction: hold 10 at 55 % swings by 5.5, so 4.5 becomes 4 and
        // 15.5 becomes 15. The drill size is held at 1 or more, so 220 - 220 gives 1.
        EXPECT_NEAR (row.modulate (-1.0f, row.depth), row.lowest, 1.0e-4f);
        // Neighbouring floats near 11000 lie about 0.001 apart, so the upper end needs the wider
        // tolerance.
        EXPECT_NEAR (row.modulate (1.0f, row.depth), row.highest, 1.0e-3f);

        // In between, the value stays inside the swing.
        for (float s = -1.0f; s <= 1.0f; s += 0.125f)
        {
            // Steps of 0.125 are exact in binary, so s reaches 1 without drift and both ends are
            // included.
            const auto value = row.modulate (s, row.depth);
            EXPECT_GE (value, row.lowest - 1.0e-4f) << s;
            EXPECT_LE (value, row.highest + 1.0e-3f) << s;
        }
    }
}

TEST (Modulation, DepthZeroLeavesEveryTargetAtItsBase)
{
    for (const float s : { -1.0f, -0.3f, 0.7f, 1.0f })
    {
        // Compared exactly: at depth 0 the base must come back bit for bit, without rounding from
        // the swing's arithmetic.
        EXPECT_EQ (Modulation::cutoff (8000.0f, s, 0.0f), 8000.0f);
        EXPECT_EQ (Modulation::resonance (1.3f, s, 0.0f), 1.3f);
        EXPECT_EQ (Modulation::drillSize (220, capacity, s, 0.0f), 220);
        EXPECT_EQ (Modulation::drillRatio (1.7f, s, 0.0f), 1.7f);
        EXPECT_EQ (Modulation::metalizerDelay (3087.0f, ring, s, 0.0f), 3087.0f);
        EXPECT_EQ (Modulation::metalizerFeedback (0.9f, s, 0.0f), 0.9f);
        EXPECT_EQ (Modulation::reducerHold (29, s, 0.0f), 29);
        EXPECT_EQ (Modulation::filterMorph (0.75f, s, 0.0f), 0.75f);
    }
}

TEST (Modulation, DepthsAboveHalfKeepTheMorphInsideZeroToOne)
{
    for (const float base : { 0.0f, 0.1f, 0.5f, 0.9f, 1.0f })
        for (const float s : { -1.0f, 1.0f })
        {
            // No tolerance here, unlike in the table. Base 0.9 swings by 0.1 and base 1.0 by
            // nothing, so even full depth must not step over an end.
            const auto morph = Modulation::filterMorph (base, s, 1.0f);
            EXPECT_GE (morph, 0.0f) << base;
            EXPECT_LE (morph, 1.0f) << base;
        }
}

TEST (Modulation, SourcesPickTheirLfoAndUnknownNumbersGiveZero)
{
    ModulationSources sources;
    sources[ModSource::Lfo1] = 0.1f;
    sources[ModSource::Lfo1A] = 0.2f;
    sources[ModSource::Lfo1B] = 0.3f;
    sources[ModSource::Lfo2] = 0.4f;
    sources[ModSource::Lfo2A] = 0.5f;
    sources[ModSource::Lfo2B] = 0.6f;

    // Entry 0 stands for no source: it is not written above and must read as 0.
    const float expected[] = { 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f };

    for (int source = 0; source < 7; ++source)
        EXPECT_EQ (sources.valueOf (source), expected[source]) << source;

    // The smallest int is spelled as a difference because 2147483648 does not fit an int before
    // the minus sign applies.
    for (const int outside : { -1, 7, 100, -2147483647 - 1 })
        EXPECT_EQ (sources.valueOf (outside), 0.0f) << outside;
}

TEST (Modulation, LfoOneMorphsBetweenItsTwoLfos)
{
    EXPECT_EQ (Modulation::morphLfos (0.8f, -0.4f, 0, 0, 0.0f, 0, 0)[ModSource::Lfo1], 0.8f);
    EXPECT_EQ (Modulation::morphLfos (0.8f, -0.4f, 0, 0, 1.0f, 0, 0)[ModSource::Lfo1], -0.4f);
    // Halfway: 0.8 + 0.5 * (-0.4 - 0.8) = 0.2. The two ends above are compared exactly, since
    // there one LFO must pass through unchanged.
    EXPECT_FLOAT_EQ (Modulation::morphLfos (0.8f, -0.4f, 0, 0, 0.5f, 0, 0)[ModSource::Lfo1], 0.2f);
}

TEST (Modulation, LfoOneMovesTheMorphOfLfoTwo)
{
    struct Row
    {
        float lfo1A, position, depth;
        float expectedLfo2;
    };

    // LFO 1 = LFO 1A (morph 0); LFO 2A is -1 and LFO 2B is +1, so LFO 2 = 2 m - 1.
    const Row rows[] =
    {
        {  0.9f, 0.0f,  0.0f, -1.0f },    // position 0, no depth: LFO 2A
        {  0.9f, 1.0f,  0.0f,  1.0f },    // position 1, no depth: LFO 2B
        {  1.0f, 0.5f,  1.0f,  1.0f },    // swung to 1: LFO 2B
        { -1.0f, 0.5f,  1.0f, -1.0f },    // swung to 0: LFO 2A
        {  1.0f, 0.25f, 0.5f, -0.25f },   // m = 0.25 * 1 * 0.5 + 0.25 = 0.375
        { -1.0f, 0.75f, 1.0f,  0.0f },    // m = 0.25 * -1 + 0.75 = 0.5
    };

    for (const auto& row : rows)
    {
        const auto sources = Modulation::morphLfos (row.lfo1A, 0.0f, -1.0f, 1.0f, 0.0f, row.position, row.depth);
        // The swing is the distance from the position to its nearer end, so 0.25 and 0.75 both
        // move by at most 0.25. With m = 0.375 the blend is 2 * 0.375 - 1 = -0.25.
        EXPECT_FLOAT_EQ (sources[ModSource::Lfo2], row.expectedLfo2) << row.lfo1A << " " << row.position << " " << row.depth;
        // The single LFOs stay available as sources of their own, untouched by the blend.
        EXPECT_EQ (sources[ModSource::Lfo2A], -1.0f);
        EXPECT_EQ (sources[ModSource::Lfo2B], 1.0f);
    }
}
