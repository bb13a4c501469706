/*
 * Checks a delay line with feedback, one sample at a time, against outputs worked out by hand.
 * Impulses show when a sample comes back and how loud, while a ring filled with a ramp shows which
 * slot was read, since each slot holds its own number. The ring lasts a tenth of a second at the
 * current sample rate, and the delay is a fractional number of samples within it. The tests that
 * set no rate count on the default of 44100 Hz, a ring of 4410 samples.
 */
#include "Metalizer.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
    class MetalizerTest : public testing::Test
    {
    protected:
        // One whole ring of 1, 2, 3 ... so the write position is back at slot 0, which holds 1.
        void fillRing()
        {
            // The length comes from the ring itself, so this stays one whole turn after a change
            // of rate: 4410 values at 44100 Hz, 4800 at 48000 Hz.
            TestSignals::processEach (metalizer, TestSignals::ramp (metalizer.getRingSize(), 1.0f));
        }

        Metalizer metalizer;
    };
}

TEST_F (MetalizerTest, RingAndDelayFollowTheSampleRate)
{
    struct Row { double sampleRate; int ringSize; float milliseconds; float delay; };

    // The delay is milliseconds * rate / 1000, held between 1 and the ring size: 70 ms at 96000 Hz
    // is 6720, while 200 ms at 44100 Hz would be 8820 and stops at 4410. Zero, negative and NaN
    // times end at 1. One object runs through all rows, so the ring must shrink again as well as
    // grow.
    const Row rows[] =
    {
        { 44100.0, 4410, 10.0f, 441.0f }, { 44100.0, 4410, 70.0f, 3087.0f }, { 44100.0, 4410, 1.0f, 44.1f },
        { 48000.0, 4800, 10.0f, 480.0f }, { 96000.0, 9600, 70.0f, 6720.0f }, { 44100.0, 4410, 10.0f, 441.0f },
        { 44100.0, 4410, 200.0f, 4410.0f }, { 44100.0, 4410, 0.0f, 1.0f }, { 44100.0, 4410, -5.0f, 1.0f },
        { 44100.0, 4410, std::numeric_limits<float>::quiet_NaN(), 1.0f },
    };

    for (const auto& row : rows)
    {
        metalizer.setSampleRate (row.sampleRate);
        metalizer.setTime (row.milliseconds);
        EXPECT_EQ (metalizer.getRingSize(), row.ringSize) << row.sampleRate;
        EXPECT_NEAR (metalizer.getBaseDelay(), row.delay, 1.0e-4f) << row.milliseconds << " ms at " << row.sampleRate;
    }
}

TEST_F (MetalizerTest, ImpulseComesBackAfterTheDelay)
{
    struct Row { float milliseconds; int delay; };
    // 1 / 44.1 ms is one sample at 44100 Hz, the shortest delay.
    const Row rows[] = { { 10.0f, 441 }, { 70.0f, 3087 }, { 1.0f / 44.1f, 1 } };

    for (const auto& row : rows)
    {
        // A new object for each row, so that no impulse from the row before is still in the ring.
        Metalizer m;
        m.setTime (row.milliseconds);
        const auto output = TestSignals::processEach (m, TestSignals::impulse (4000));

        // Zero everywhere else covers two more rules: the input itself is not in the output, and
        // without setFeedback nothing repeats. At 441 samples the 4000 outputs would have room for
        // nine trips.
        for (int n = 0; n < 4000; ++n)
            ASSERT_NEAR (output[(size_t) n], n == row.delay ? 1.0f : 0.0f, 1.0e-6f) << row.milliseconds << " ms, sample " << n;
    }

    // 44.1 samples: the impulse straddles samples 44 and 45.
    metalizer.setTime (1.0f);
    const auto output = TestSignals::processEach (metalizer, TestSignals::impulse (50));
    // Reading 44.1 samples back blends two neighbours linearly: the nearer whole delay, 44, weighs
    // 0.9 and the next one 0.1.
    EXPECT_NEAR (output[44], 0.9f, 1.0e-4f);
    EXPECT_NEAR (output[45], 0.1f, 1.0e-4f);
}

TEST_F (MetalizerTest, EachTripScalesByFeedbackTimes096)
{
    struct Row { float feedback; float gain; };
    // The factor 0.96 keeps the loop below 1 even at full feedback, so repeats die away.
    const Row rows[] = { { 0.0f, 0.0f }, { 0.5f, 0.48f }, { 1.0f, 0.96f } };

    for (const auto& row : rows)
    {
        Metalizer m;
        m.setTime (10.0f);
        m.setFeedback (row.feedback);
        const auto output = TestSignals::processEach (m, TestSignals::impulse (1400));

        // The first return is not scaled, whatever the feedback. The gain applies on re-entering
        // the ring, so the third return, at 3 * 441 = 1323, has it squared: 0.48 * 0.48 = 0.2304.
        EXPECT_NEAR (output[441], 1.0f, 1.0e-6f);
        EXPECT_NEAR (output[882], row.gain, 1.0e-6f) << "feedback " << row.feedback;
        EXPECT_NEAR (output[1323], row.gain * row.gain, 1.0e-6f) << "feedback " << row.feedback;
    }
}

TEST_F (MetalizerTest, DelaysAtTheEndsReadTheOldestValue)
{
    struct Row { float delay; float value; };

    // Slot 0 holds 1 (a whole ring old), the newest slot 4410.
    const Row rows[] =
    {
        { 0.0f, 1.0f }, { 4410.0f, 1.0f }, { 0.5f, 2205.5f }, { 1.0f, 4410.0f },
        { 1.0e-5f, 1.0f },      // 4410 - 1e-5 rounds to exactly 4410 in float
    };

    for (const auto& row : rows)
    {
        metalizer.reset();
        // Filled again for each row, because processSample below overwrites the oldest value with
        // its input.
        fillRing();
        metalizer.setModulatedDelay (row.delay);
        EXPECT_EQ (metalizer.processSample (0.0f), row.value) << "delay " << row.delay;
    }
}

TEST_F (MetalizerTest, ReadsStayInTheRingForAnyDelay)
{
    const float delays[] = { -1.0f, -1.0e9f, 1.0e9f, 5000.0f, 8820.5f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };

    for (float delay : delays)
    {
        // The ring holds values in 1..2 only, so any read inside it lies in 1..2.
        Metalizer m;
        // Replaces the zeros of an empty ring, which would otherwise be read as values outside
        // 1..2 and fail the check.
        TestSignals::processEach (m, std::vector<float> (4410, 1.5f));
        // Longer than the ring's 4410 slots, so the write position passes the end while the
        // extreme delays are in use.
        const auto input = TestSignals::noise (5000);

        for (size_t n = 0; n < input.size(); ++n)
        {
            m.setModulatedDelay (delay);
            const float y = m.processSample (1.5f + 0.5f * input[n]);
            // Written as two conditions that must hold, since comparisons with NaN are false: a
            // NaN output fails here too.
            ASSERT_TRUE (y >= 1.0f && y <= 2.0f) << "delay " << delay << ", sample " << n << ": " << y;
        }
    }
}

TEST_F (MetalizerTest, NewSampleRateAndResetEmptyTheRing)
{
    fillRing();
    metalizer.setSampleRate (48000.0);
    metalizer.setTime (100.0f);     // the whole ring, 4800 samples

    // Silence goes in and the delay spans the ring, so 4800 outputs visit every slot once.
    // Anything left from the old ring would come out as a nonzero sample.
    for (float y : TestSignals::processEach (metalizer, std::vector<float> (4800, 0.0f)))
        ASSERT_EQ (y, 0.0f);

    // The silence above has emptied the ring, so it needs new contents for reset to remove.
    fillRing();
    metalizer.reset();

    for (float y : TestSignals::processEach (metalizer, std::vector<float> (4800, 0.0f)))
        ASSERT_EQ (y, 0.0f);
}
