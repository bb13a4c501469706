/*
 * Checks which input sample Reducer holds and for how long. Most tests feed samples whose value
 * equals their index, so an output value names the sample it came from. The cycle carries on
 * between process calls, so the order of samples, hold changes and resets decides the result.
 */
#include "Reducer.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    std::vector<float> process (Reducer& reducer, const std::vector<float>& input)
    {
        return TestSignals::processEach (reducer, input);
    }
}

TEST (ReducerTest, ReductionKeepsEveryRthSample)
{
    for (int reduction : { 1, 2, 3, 40 })
    {
        Reducer reducer;
        reducer.setReduction (reduction);
        EXPECT_EQ (reducer.getBaseHold(), reduction - 1);

        const auto output = process (reducer, TestSignals::ramp (200));

        // Integer division rounds n down to the start of its cycle: at reduction 40, sample 79
        // expects 79 / 40 * 40 = 40.
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ (output[(size_t) n], (float) (n / reduction * reduction)) << "reduction " << reduction << ", sample " << n;
    }
}

TEST (ReducerTest, ReductionOfZeroOrLessIsIgnored)
{
    Reducer reducer;
    reducer.setReduction (3);
    reducer.setReduction (0);
    reducer.setReduction (-3);
    EXPECT_EQ (reducer.getBaseHold(), 2);
}

TEST (ReducerTest, ModulatedHoldChangesTheRunningCycle)
{
    struct Row { int reduction; int modulatedFrom; int modulatedHold; std::vector<float> output; };

    const Row rows[] =
    {
        // A hold below the running counter: that sample still repeats, the next is fresh.
        { 10, 5, 2, { 0, 0, 0, 0, 0, 0, 6, 6, 6, 9 } },
        // Hold 0 passes samples through and leaves the counter where it stood.
        { 4, 2, 0, { 0, 0, 2, 3, 4 } },
    };

    for (const auto& row : rows)
    {
        Reducer reducer;
        reducer.setReduction (row.reduction);
        std::vector<float> output;

        for (int n = 0; n < (int) row.output.size(); ++n)
        {
            if (n >= row.modulatedFrom)
                reducer.setModulatedHold (row.modulatedHold);
            output.push_back (reducer.processSample ((float) n));
        }

        EXPECT_EQ (output, row.output) << "reduction " << row.reduction;
    }

    // Back from hold 0 to the base, the cycle carries on from counter 2.
    Reducer reducer;
    reducer.setReduction (4);
    process (reducer, { 0, 1 });
    reducer.setModulatedHold (0);
    process (reducer, { 2, 3, 4 });
    reducer.setModulatedHold (reducer.getBaseHold());
    // Samples 0 and 1 took two of the cycle's four places, so 5 and 6 still repeat the held 0 and
    // 7 is fresh. Passing 2, 3 and 4 through did not replace the held value.
    EXPECT_EQ (process (reducer, { 5, 6, 7 }), (std::vector<float> { 0, 0, 7 }));
}

TEST (ReducerTest, ResetTakesTheNextSampleFresh)
{
    Reducer reducer;
    reducer.setReduction (8);
    process (reducer, { 1, 2, 3 });
    reducer.reset();
    // Without the reset, reduction 8 would go on repeating the 1 here.
    EXPECT_EQ (process (reducer, { 4, 5 }), (std::vector<float> { 4, 4 }));
}
