/*
 * Checks that a value shared between threads is replaced and read as a whole. One test races
 * writers against readers and counts mixed halves; the other checks on a single thread that the
 * last value set is the one read.
 */
#include "HandOver.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
    struct Pair
    {
        juce::String name, text;
    };
}

TEST (HandOverTest, ReadersNeverSeeAHalfReplacedValue)
{
    // Two writers (audio and message thread) and two readers hammer one pair; a torn
    // pair, or a value freed while read (seen by the sanitizers), fails.
    HandOver<Pair> shared { { "0", "0" } };
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 }, reads { 0 };

    std::vector<std::thread> threads;

    for (int w = 0; w < 2; ++w)
        threads.emplace_back ([&, w]
        {
            for (int i = 0; ! stop.load(); ++i)
            {
                // Both halves get the same text, unique to this writer and step, so a mix of two
                // values shows as a difference. The 0 to 49 extra characters vary the string's
                // length as well.
                const auto n = juce::String (w) + ":" + juce::String (i) + juce::String::repeatedString ("x", i % 50);
                shared.set ({ n, n });
            }
        });

    for (int r = 0; r < 2; ++r)
        threads.emplace_back ([&]
        {
            while (! stop.load())
            {
                const auto p = shared.get();

                if (p.name != p.text)
                    ++torn;

                ++reads;
            }
        });

    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    stop = true;

    for (auto& t : threads)
        t.join();

    EXPECT_EQ (torn.load(), 0);
    // Without a single read, the torn count of 0 would prove nothing.
    EXPECT_GT (reads.load(), 0);
}

TEST (HandOverTest, ReadSeesTheLastValueSet)
{
    HandOver<juce::StringArray> names;
    EXPECT_TRUE (names.get().isEmpty());

    for (int i = 0; i < 20; ++i)
        names.set (juce::StringArray { juce::String (i), "b" });

    EXPECT_EQ (names.read ([] (const juce::StringArray& a) { return a[0]; }), "19");
}
