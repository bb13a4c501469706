/*
 * Checks how StepSequencer turns a timeline position in samples into a step of the pattern. Sample
 * rate and tempo give the samples per bar, the rate index divides the bar into steps, and the
 * pattern length folds the step number. The fixture stores a different value in each step, so the
 * value returned can be matched with the step reported. The tests cover the edges between steps,
 * negative positions, the change flag, refused settings and extreme numbers.
 */
#include "StepSequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
    // 44100 Hz, 120 bpm, "1/16": 16 steps per bar of 88200 samples, 5512.5 samples per step.
    class StepSequencerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            sequencer.setSampleRate (44100.0);
            sequencer.setTempo (120.0f);
            sequencer.setRateIndex (11);

            // Sixteenths are exact in float, so stepAt can compare them with ==.
            for (int k = 0; k < 16; ++k)
                sequencer.setStepValue (k, (float) k / 16.0f);
        }

        // Looks the position up first, because getCurrentStep reports the step that getStepAt
        // found. This also moves the state behind the change flag, whose result is dropped here.
        int stepAt (std::int64_t position)
        {
            bool changed = false;
            const float value = sequencer.getStepAt (position, changed);
            const int step = sequencer.getCurrentStep();
            EXPECT_EQ (value, (float) step / 16.0f) << "the value is the found step's";
            return step;
        }

        StepSequencer sequencer;
    };
}

TEST_F (StepSequencerTest, StepsFollowTheTimelinePosition)
{
    struct Row { int length; std::int64_t position; int step; };

    // A step is 5512.5 samples, so step 1 begins at the first whole sample past that, 5513.
    // Position 27563 lies just past 5 * 5512.5 = 27562.5. Before zero the division rounds down,
    // not towards zero: -5512 is still in step -1, which folds to 15, while -5513 is in step -2,
    // which folds to 14.
    const Row rows[] =
    {
        { 16, 0, 0 },
        { 16, 5512, 0 },
        { 16, 5513, 1 },
        { 16, 88199, 15 },
        { 16, 88200, 0 },           // one bar later
        { 5, 27563, 0 },            // step 5 of the bar, folded into a pattern of 5
        { 5, 1411199, 0 },          // last sample of the 16-bar cycle: step 255 -> 0
        { 5, 1411200, 0 },          // the cycle restarts at step 0
        { 16, -1, 15 },             // pre-roll runs the pattern backwards
        { 16, -5512, 15 },
        { 16, -5513, 14 },
    };

    for (const auto& row : rows)
    {
        sequencer.setLength (row.length);
        EXPECT_EQ (stepAt (row.position), row.step) << "length " << row.length << ", position " << row.position;
    }
}

TEST_F (StepSequencerTest, ChangedReportsStepChangesSinceTheLastCall)
{
    bool changed = false;

    sequencer.resetPosition();
    sequencer.getStepAt (0, changed);
    EXPECT_TRUE (changed) << "the first call after a reset reports a change, even at step 0";
    sequencer.getStepAt (0, changed);
    EXPECT_FALSE (changed);
    sequencer.getStepAt (5513, changed);
    EXPECT_TRUE (changed);

    // Length 5: the cut-short pass ends on step 0 and the next cycle starts on step 0.
    sequencer.setLength (5);
    sequencer.getStepAt (1411199, changed);
    sequencer.getStepAt (1411200, changed);
    // Both positions give step 0, in different cycles. The flag compares step numbers, so starting
    // a new cycle is not a change by itself.
    EXPECT_FALSE (changed);
}

TEST_F (StepSequencerTest, SamplesPerBarFromTempoAndRate)
{
    // A bar is four beats, or 240 seconds divided by the tempo: 44100 * 240 / 128 = 82687.5,
    // stored as 82687.
    struct Row { double sampleRate; float bpm; int samplesPerBar; };

    const Row rows[] =
    {
        { 44100.0, 120.0f, 88200 },
        { 44100.0, 128.0f, 82687 },     // 82687.5 truncated
        { 48000.0, 120.0f, 96000 },
        { 96000.0, 90.0f, 256000 },
    };

    for (const auto& row : rows)
    {
        // The tempo comes first, so the bar must be worked out again when the sample rate changes
        // after it.
        sequencer.setTempo (row.bpm);
        sequencer.setSampleRate (row.sampleRate);   // keeps the tempo
        EXPECT_EQ (sequencer.getSamplesPerBar(), row.samplesPerBar) << row.sampleRate << " Hz, " << row.bpm << " bpm";
    }
}

TEST_F (StepSequencerTest, InputsOutsideTheirRangesAreIgnoredOrLimited)
{
    sequencer.setLength (0);
    sequencer.setLength (17);
    // 5 * 5513 = 27565 lies just inside step 5, which a shorter pattern of five steps would fold
    // to 0.
    EXPECT_EQ (stepAt (5 * 5513), 5) << "length stays 16";

    sequencer.setRateIndex (-1);
    // Indices 0 to 17 are valid; -1 and 18 are the nearest ones outside.
    sequencer.setRateIndex (18);
    EXPECT_EQ (stepAt (5513), 1) << "rate stays 1/16";

    for (float bpm : { 0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        sequencer.setTempo (bpm);
        EXPECT_EQ (sequencer.getSamplesPerBar(), 88200) << "tempo " << bpm << " keeps 120 bpm";
    }

    bool changed = false;
    sequencer.setStepValue (0, -0.5f);
    EXPECT_EQ (sequencer.getStepAt (0, changed), 0.0f);
    sequencer.setStepValue (0, 1.5f);
    EXPECT_EQ (sequencer.getStepAt (0, changed), 1.0f);
    // The step holds 1 at this point, so reading 0 shows that NaN is stored as 0 and not ignored.
    // stepAt would not do here, as it expects the fixture's values.
    sequencer.setStepValue (0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (sequencer.getStepAt (0, changed), 0.0f);

    sequencer.setStepValue (-1, 0.5f);
    sequencer.setStepValue (16, 0.5f);
    EXPECT_EQ (stepAt (5513), 1) << "out-of-range steps write nothing";
}

TEST_F (StepSequencerTest, SlowTempoAtAFastRateCountsIn64Bits)
{
    // 1 bpm at 192 kHz: 46 080 000 samples per bar; at "1/128" the cycle of 128 bars
    // holds 5 898 240 000 samples, beyond 32 bits. 360 000 samples per step.
    sequencer.setSampleRate (192000.0);
    sequencer.setTempo (1.0f);
    sequencer.setRateIndex (17);
    ASSERT_EQ (sequencer.getSamplesPerBar(), 46080000);

    // Step 17 folds to 17 - 16 = 1 in the pattern of 16.
    EXPECT_EQ (stepAt (17 * 360000 + 5), 1);
    // The product is 5 897 880 000, so it has to be computed in 64 bits before the call.
    EXPECT_EQ (stepAt (std::int64_t { 16383 } * 360000 + 1000), 15);   // step 16383 of the cycle
    EXPECT_EQ (stepAt (std::int64_t { 16384 } * 360000), 0);           // the next cycle
}

TEST_F (StepSequencerTest, EveryStepStaysInThePatternForExtremeInputs)
{
    constexpr auto maxPosition = std::numeric_limits<std::int64_t>::max();
    constexpr auto minPosition = std::numeric_limits<std::int64_t>::min();

    // The extremes push the bar length both ways: 1 Hz at 1.0e7 bpm is 0.000024 samples per bar,
    // and 44100 Hz at 1.0e-30 bpm is far beyond an int.
    const double sampleRates[] = { 44100.0, 1.0, 1.0e-9, 1.0e6 };
    const float tempos[] = { 1.0e-30f, 1.0e-45f, 0.001f, 120.0f, 1.0e7f, 1.0e30f, std::numeric_limits<float>::max() };
    const int rates[] = { 0, 7, 13, 17 };
    const int lengths[] = { 1, 5, 16 };
    // The lowest 64-bit value has no positive counterpart, so code that negated it would overflow.
    const std::int64_t positions[] = { minPosition, minPosition + 1, -88200, -1, 0, 1, 5513, 1411200,
                                       std::int64_t { 1 } << 40, maxPosition - 1, maxPosition };

    for (double sampleRate : sampleRates)
        for (float bpm : tempos)
            for (int rate : rates)
                for (int length : lengths)
                {
                    // A new sequencer for each combination, so no setting or position carries over
                    // from the last.
                    StepSequencer s;
                    s.setSampleRate (sampleRate);
                    s.setTempo (bpm);
                    s.setRateIndex (rate);
                    s.setLength (length);
                    // A bar must not truncate to 0 samples, however short, or it could not serve
                    // as a divisor.
                    EXPECT_GE (s.getSamplesPerBar(), 1);

                    for (auto position : positions)
                    {
                        bool changed = false;
                        s.getStepAt (position, changed);
                        const int step = s.getCurrentStep();
                        // An assertion, so the first bad combination ends the test instead of
                        // repeating the message through thousands of positions.
                        ASSERT_TRUE (step >= 0 && step < length)
                            << sampleRate << " Hz, " << bpm << " bpm, rate " << rate << ", length " << length
                            << ", position " << position << ": step " << step;
                    }
                }
}
