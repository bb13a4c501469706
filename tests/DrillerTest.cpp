/*
 * Checks that Driller captures a short slice of its input, replays it at a settable ratio and
 * captures again after 31 slice lengths. Ramps and constants are fed in, so that an output value
 * tells which input sample, and so which slot, was read. Capture and playback carry on between
 * calls, so the order of feeding, resizing and resetting decides what is heard.
 */
#include "Driller.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace
{
    class DrillerTest : public testing::Test
    {
    protected:
        std::vector<float> process (const std::vector<float>& input)
        {
            return TestSignals::processEach (driller, input);
        }

        Driller driller;
    };
}

TEST_F (DrillerTest, CapacityFollowsTheSampleRate)
{
    struct Row { double sampleRate; int capacity; };
    const Row rows[] = { { 44100.0, 441000 }, { 48000.0, 480000 }, { 96000.0, 960000 }, { 44100.0, 441000 } };

    for (const auto& row : rows)
    {
        driller.setSampleRate (row.sampleRate);
        EXPECT_EQ (driller.getCapacity(), row.capacity) << row.sampleRate;
    }

    // Rates that are zero, negative or not finite end at the capacity for 44100 Hz, ten seconds of
    // samples, so the buffer is not left empty.
    for (double bad : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        driller.setSampleRate (bad);
        EXPECT_EQ (driller.getCapacity(), 441000) << bad;
    }
}

TEST_F (DrillerTest, SliceAndCapturePeriodReplayExactlyAtRatioOne)
{
    // Fed a ramp, output n is the input at the last capture of slot n mod size:
    // the capture starting at k * period writes slot j with the input k * period + j.
    struct Row { double sampleRate; int milliseconds; int size; int period; };

    // The size is the length in samples cut to a whole number, so 5 ms at 44100 Hz is 220 and not
    // 220.5. The period is 31 sizes: 31 x 220 = 6820.
    const Row rows[] =
    {
        { 44100.0, 1, 44, 1364 }, { 44100.0, 5, 220, 6820 }, { 44100.0, 10, 441, 13671 }, { 44100.0, 30, 1323, 41013 },
        { 48000.0, 1, 48, 1488 }, { 48000.0, 5, 240, 7440 }, { 48000.0, 10, 480, 14880 }, { 48000.0, 30, 1440, 44640 },
        { 96000.0, 1, 96, 2976 }, { 96000.0, 5, 480, 14880 }, { 96000.0, 10, 960, 29760 }, { 96000.0, 30, 2880, 89280 },
    };

    for (const auto& row : rows)
    {
        Driller d;
        d.setSampleRate (row.sampleRate);
        d.setSize (row.milliseconds);
        d.setRatio (1.0f);
        ASSERT_EQ (d.getBaseSize(), row.size) << row.milliseconds << " ms at " << row.sampleRate;

        // Long enough for two full periods and the whole third capture. The longest ramp has
        // 181440 samples, and a float still holds such whole numbers exactly.
        const auto input = TestSignals::ramp (2 * row.period + row.size);

        for (int n = 0; n < (int) input.size(); ++n)
        {
            const auto expected = (float) ((n / row.period) * row.period + n % row.size);
            ASSERT_EQ (d.processSample (input[(size_t) n]), expected)
                << row.milliseconds << " ms at " << row.sampleRate << ", sample " << n;
        }
    }
}

TEST_F (DrillerTest, FractionalRatioBlendsTheLastSlotTowardsTheFirst)
{
    driller.setSize (1);        // 44 slots
    driller.setRatio (0.5f);
    // Sample n reads position n / 2, so sample 86 reads slot 43, which holds 100 + 43 = 143.
    // Position 43.5 has no slot 44 to blend with and wraps to slot 0, giving 121.5.
    const auto output = process (TestSignals::ramp (88, 100.0f));

    EXPECT_EQ (output[86], 143.0f);                  // position 43
    EXPECT_EQ (output[87], (100.0f + 143.0f) / 2);   // position 43.5: slot 43 with slot 0

    driller.setRatio (0.0f);
    EXPECT_EQ (process ({ 5.0f, 6.0f, 7.0f }), (std::vector<float> { 100.0f, 100.0f, 100.0f }))
        << "ratio 0 holds the position (44, wrapped to slot 0)";
}

TEST_F (DrillerTest, ResetSilencesACapturedSliceUntilTheNextCapture)
{
    driller.setSize (1);        // 44 slots, a capture every 1364 samples
    driller.setRatio (1.0f);
    process (TestSignals::ramp (100, 1.0f));
    driller.reset();

    // The wait for the next capture is counted anew from the reset. Had the 100 samples before it
    // still counted, the capture would start at sample 1264 instead of 1364.
    const auto output = process (TestSignals::ramp (1364 + 44, 1.0f));

    for (int n = 0; n < 1364; ++n)
        ASSERT_EQ (output[(size_t) n], 0.0f) << n;
    for (int n = 1364; n < 1364 + 44; ++n)
        ASSERT_EQ (output[(size_t) n], (float) (n + 1)) << "the next capture replays at once: " << n;

    // A capture running at the reset goes on from slot 0.
    Driller running;
    running.setSize (1);
    running.setRatio (1.0f);
    TestSignals::processEach (running, TestSignals::ramp (20, 1.0f));
    running.reset();
    EXPECT_EQ (running.processSample (77.0f), 77.0f);
}

TEST (DrillerClearing, NothingWrittenBeforeAResetOrARateChangePlaysAgain)
{
    // A slice of 1.0s written, then the event; afterwards only silence goes in, so any
    // sample that is not 0 was left over from before. The slice in use is opened to the
    // whole buffer and played at twice the speed, so playback runs ahead of a capture
    // over every slot written before.
    struct Row { const char* what; double rate; int samplesBefore; std::function<void (Driller&)> event; };
    // The sample counts follow each row's own rate: 30 ms are 1323 samples at 44100 Hz, 2880 at
    // 96000 and 1440 at 48000. The 500 stops a capture partway, once in the first and once in the
    // second, which starts at 41013.
    const Row rows[] =
    {
        { "reset after a capture",            44100.0, 1323,        [] (Driller& d) { d.reset(); } },
        { "reset in the first capture",       44100.0, 500,         [] (Driller& d) { d.reset(); } },
        { "reset in the second capture",      44100.0, 41013 + 500, [] (Driller& d) { d.reset(); } },
        { "a lower rate reusing the buffer",  96000.0, 2880,        [] (Driller& d) { d.setSampleRate (44100.0); } },
        { "down and up again",                48000.0, 1440,        [] (Driller& d) { d.setSampleRate (44100.0); d.setSampleRate (48000.0); } },
        { "a higher rate, a longer buffer",   44100.0, 1323,        [] (Driller& d) { d.setSampleRate (96000.0); } },
    };

    for (const auto& row : rows)
    {
        Driller driller;
        driller.setSampleRate (row.rate);
        driller.setSize (30);
        driller.setRatio (1.0f);
        TestSignals::processEach (driller, std::vector<float> ((size_t) row.samplesBefore, 1.0f));

        row.event (driller);
        // At ratio 2 the 4000 samples read up to slot 7998, well past the 2880 slots of the
        // longest slice written.
        driller.setModulatedSize (driller.getCapacity());
        driller.setModulatedRatio (2.0f);
        const auto output = TestSignals::processEach (driller, std::vector<float> (4000, 0.0f));

        EXPECT_EQ (std::count (output.begin(), output.end(), 0.0f), 4000) << row.what;
    }
}

TEST_F (DrillerTest, ShrunkSliceEndsTheRunningCapture)
{
    driller.setSize (5);        // 220 slots
    driller.setRatio (1.0f);
    process (std::vector<float> (100, 1.0f));      // slots 0..99

    driller.setModulatedSize (50);                 // below the capture's slot 100
    EXPECT_EQ (driller.processSample (2.0f), 1.0f) << "writes slot 100, ends the capture, reads slot 0 (100 mod 50)";
    driller.setModulatedSize (220);

    // Slots 101..219 were never written: replayed from position 1 on.
    const auto output = process (std::vector<float> (230, 3.0f));

    // Slot 100 comes up at n = 99, the empty slots from n = 100 on, and n = 219 is back at slot 0.
    // The input 3.0 never shows, so the capture did not resume when the slice grew again.
    for (int n = 0; n < 230; ++n)
    {
        const int slot = (1 + n) % 220;
        const float expected = slot < 100 ? 1.0f : (slot == 100 ? 2.0f : 0.0f);
        ASSERT_EQ (output[(size_t) n], expected) << "slot " << slot;
    }
}

TEST_F (DrillerTest, ReadsStayInTheSliceForAnyRatioAndSize)
{
    const float ratios[] = { 2.0f, 1.7f, 37.3f, 1.0e6f, -3.0f, -1.0e6f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN() };
    const int sizes[] = { 1, 3, 220 };

    for (float ratio : ratios)
    {
        // Inputs in 1..2, so a read outside the captured slots (zeroed) would show as 0.
        Driller d;
        d.setSize (5);
        TestSignals::processEach (d, std::vector<float> (220, 1.5f));
        d.setRatio (ratio);

        const auto input = TestSignals::noise (5000);

        for (size_t n = 0; n < input.size(); ++n)
        {
            // The size changes with every sample, so a position that was valid for 220 slots must
            // be wrapped again for 1 or 3. A NaN output fails the range check too, since comparing
            // it gives false.
            d.setModulatedSize (sizes[n % 3]);
            const float y = d.processSample (1.5f + 0.5f * input[n]);
            ASSERT_TRUE (y >= 1.0f && y <= 2.0f) << "ratio " << ratio << ", sample " << n << ": " << y;
        }
    }
}

TEST_F (DrillerTest, SizeIsLimitedToTheBuffer)
{
    driller.setSize (0);
    EXPECT_EQ (driller.getBaseSize(), 1);
    driller.setSize (-30);
    EXPECT_EQ (driller.getBaseSize(), 1);
    // This many milliseconds would be about 9.5e10 samples, more than an int can hold, yet the
    // result has to be the full buffer and not a wrapped number.
    driller.setSize (std::numeric_limits<int>::max());
    EXPECT_EQ (driller.getBaseSize(), 441000);
}
