/*
 * Checks a table-driven oscillator sample by sample: its waveforms, the seeded random walk, tempo
 * sync, and output that stays in range at extreme rates. The fixture's sample rate equals the
 * table size, so expected values can be given per table index. run() chooses wave and rate but
 * does not reset, and next() moves the phase on, so a test that needs a known start after earlier
 * samples calls reset() first.
 */
#include "Lfo.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // The order gives the wave numbers that setWave() takes, and the loops below count through
    // them.
    enum Wave { sine, square, sawUp, sawDown, triangle, sampleAndHold };

    constexpr std::int64_t seed = 4711;

    // At 1024 Hz and 1 Hz the phase advances by exactly one table point per sample,
    // so sample n reads table index n mod 1024.
    class LfoTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            lfo.setSampleRate (1024.0);
            run (1.0f);
        }

        void run (float hz, int wave = sine)
        {
            lfo.setWave (wave);
            lfo.setRateHz (hz);
            // The step per sample depends on the rate, so it is updated after the rate is set.
            lfo.updateIncrement();
        }

        std::vector<float> next (int count)
        {
            std::vector<float> values;

            for (int n = 0; n < count; ++n)
                values.push_back (lfo.getNextValue());

            return values;
        }

        // The random table as the generator with this seed draws it.
        static std::vector<float> randomTable()
        {
            juce::Random random (seed);
            std::vector<float> table;

            // Maps the generator's range from [0, 1) to [-1, 1): 0.75 becomes 0.5. The oscillator
            // has to draw in the same order, as one extra draw would shift the entries.
            for (int j = 0; j < Lfo::tableSize; ++j)
                table.push_back (random.nextFloat() * 2.0f - 1.0f);

            return table;
        }

        Lfo lfo { seed };
    };
}

TEST_F (LfoTest, TablesHoldTheirWaveforms)
{
    struct Row { int wave; int index; float value; };

    // The ramps stop one step short of their end: sawUp at 1023 is -1 + 2 * 1023 / 1024 =
    // 0.998046875, and the triangle, twice as steep, reaches -1 + 4 * 511 / 1024 = 0.99609375 at
    // 511.
    const Row rows[] =
    {
        { sine, 0, 0.0f }, { sine, 256, 1.0f }, { sine, 512, 0.0f }, { sine, 768, -1.0f },
        { square, 0, 1.0f }, { square, 511, 1.0f }, { square, 512, -1.0f }, { square, 1023, -1.0f },
        { sawUp, 0, -1.0f }, { sawUp, 512, 0.0f }, { sawUp, 1023, 0.998046875f },
        { sawDown, 0, 1.0f }, { sawDown, 512, 0.0f }, { sawDown, 1023, -0.998046875f },
        { triangle, 0, -1.0f }, { triangle, 256, 0.0f }, { triangle, 511, 0.99609375f },
        { triangle, 512, 1.0f }, { triangle, 768, 0.0f }, { triangle, 1023, -0.99609375f },
    };

    for (const auto& row : rows)
    {
        lfo.reset();
        run (1.0f, row.wave);
        // The first sample reads index 0, so reaching index n takes n + 1 samples.
        const auto values = next (row.index + 1);
        EXPECT_NEAR (values.back(), row.value, 1.0e-6f) << "wave " << row.wave << " at " << row.index;
    }
}

TEST_F (LfoTest, AtRateZeroTheOutputStandsAtIndexZero)
{
    // Indexed by wave number; sampleAndHold has no entry because its value depends on the seed.
    const float firstValues[] = { 0.0f, 1.0f, -1.0f, 1.0f, -1.0f };

    for (int wave = sine; wave <= triangle; ++wave)
    {
        run (0.0f, wave);
        for (float value : next (100))
            ASSERT_EQ (value, firstValues[wave]) << "wave " << wave;
    }

    lfo.reset();
    run (0.0f, sampleAndHold);
    for (float value : next (100))
        ASSERT_EQ (value, randomTable()[1]) << "the walk advances once on the first call after a reset";
}

TEST_F (LfoTest, SampleAndHoldWalksTheRandomTableOnceACycle)
{
    const auto table = randomTable();
    lfo.reset();
    run (1.0f, sampleAndHold);

    for (int cycle = 1; cycle <= 3; ++cycle)
        for (float value : next (1024))
            ASSERT_EQ (value, table[(size_t) cycle]) << "cycle " << cycle;

    // After 1024 cycles the walk has come round to its start again.
    for (int cycle = 4; cycle < 1024; ++cycle)
        next (1024);
    // Cycles 1 to 1023 are used up, so this is the first sample of cycle 1024, and 1024 mod 1024
    // is entry 0.
    EXPECT_EQ (next (1).back(), table[0]);
}

TEST_F (LfoTest, RandomTablesDifferBetweenLfos)
{
    // Constructed without the fixture's seed, so the two have to end up with different tables by
    // themselves.
    Lfo first, second;
    std::vector<float> a, b;

    for (auto* l : { &first, &second })
    {
        l->setSampleRate (1024.0);
        l->setWave (sampleAndHold);
        l->setRateHz (512.0f);   // a new value every other sample
        l->updateIncrement();
    }

    for (int n = 0; n < 16; ++n)
    {
        a.push_back (first.getNextValue());
        b.push_back (second.getNextValue());
    }

    EXPECT_NE (a, b);
}

TEST_F (LfoTest, OneHertzSquareAt44100)
{
    lfo.setSampleRate (44100.0);
    run (1.0f, square);
    const auto values = next (3 * 44100);

    std::vector<int> edges;
    for (size_t n = 1; n < values.size(); ++n)
        if (values[n] != values[n - 1])
            edges.push_back ((int) n);

    // Half a cycle high, half low; the float phase drifts by well under 0.1 % a cycle.
    ASSERT_GE (edges.size(), 4u);
    EXPECT_EQ (values[0], 1.0f);
    // The step is 1024 / 44100 of a table point, so index 512 is reached after about 22050 samples
    // and index 0 again after 44100. The tolerance of 44 samples is 0.1 % of a cycle.
    EXPECT_NEAR (edges[0], 22050, 44);
    EXPECT_NEAR (edges[1], 44100, 44);
    EXPECT_NEAR (edges[2] - edges[0], 44100, 44);
    EXPECT_NEAR (edges[3] - edges[1], 44100, 44);
}

TEST_F (LfoTest, SyncedRatesFollowTheTempo)
{
    struct Row { float bpm; int index; float hz; };

    // Index 7 is one cycle per beat, 120 / 60 = 2 Hz, and the others are multiples of it: index 0
    // gives 2 / 32 = 0.0625 Hz and index 17 gives 2 * 32 = 64 Hz.
    const Row rows[] =
    {
        { 120.0f, 0, 0.0625f }, { 120.0f, 6, 1.5f }, { 120.0f, 7, 2.0f },
        { 120.0f, 16, 48.0f }, { 120.0f, 17, 64.0f }, { 128.0f, 7, 2.1333333f },
        { 0.0f, 7, 0.0f },
    };

    for (const auto& row : rows)
    {
        lfo.setSyncedRate (row.bpm, row.index);
        EXPECT_NEAR (lfo.getRateHz(), row.hz, 1.0e-5f) << row.bpm << " bpm, index " << row.index;
    }

    lfo.setSyncedRate (120.0f, 7);
    // 18 and -1 lie just outside the valid indices and leave the rate at the 2 Hz set before.
    lfo.setSyncedRate (120.0f, 18);
    lfo.setSyncedRate (120.0f, -1);
    EXPECT_EQ (lfo.getRateHz(), 2.0f);
}

TEST_F (LfoTest, PhaseStaysInTheTableForAnyIncrement)
{
    // An advance of two tables and one point reads like an advance of one point.
    run (2049.0f, sawUp);
    const auto fast = next (8);
    lfo.reset();
    run (1.0f, sawUp);
    EXPECT_EQ (fast, next (8));

    // A negative advance runs the table backwards from its end.
    lfo.reset();
    run (-1.0f, sawUp);
    const auto backwards = next (3);
    // Reads index 0, then 1023 and 1022, as the phase wraps to the top of the table instead of
    // going below zero.
    EXPECT_EQ (backwards, (std::vector<float> { -1.0f, 0.998046875f, 0.99609375f }));

    // 1024 Hz advances by exactly one whole table per sample, and 3e38 times the table size is
    // more than a float can hold.
    const float rates[] = { 1024.0f, 1.0e9f, -1.0e6f, 3.0e38f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };

    for (int wave = sine; wave <= sampleAndHold; ++wave)
        for (float hz : rates)
        {
            lfo.reset();
            run (hz, wave);

            // NaN fails both comparisons, so this range check catches it too.
            for (float value : next (3000))
                ASSERT_TRUE (value >= -1.0f && value <= 1.0f) << "wave " << wave << ", " << hz << " Hz";
        }

    // A rate that is not a number stands still on index 0.
    lfo.reset();
    run (std::numeric_limits<float>::quiet_NaN(), square);
    for (float value : next (10))
        EXPECT_EQ (value, 1.0f);
}
