#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
    // Host parameter indices, as a host knows them.
    constexpr int fxSeqStep0 = 3;
    constexpr int dwSeqStep0 = 22;
    constexpr int reduction = 59;

    constexpr int blockSize = 256;
    constexpr int numBlocks = 120;
    constexpr int hold = 8;   // Reduction 8

    enum class Heard { Dry, Filtered, Reduced };

    /*  The pattern: even steps dry; odd steps wet, alternately the filter alone (1, 5, 9, 13)
        and the reducer (3, 7, 11, 15). At "1/16" a bar holds 16 steps and the pattern
        repeats every 16 bars.
    */
    Heard heardAt (std::int64_t position, std::int64_t samplesPerBar)
    {
        const auto cycle = 16 * samplesPerBar;
        const auto inCycle = ((position % cycle) + cycle) % cycle;
        const auto step = (int) std::floor ((double) inCycle / ((double) samplesPerBar / 16.0)) % 16;

        if (step % 2 == 0)
            return Heard::Dry;

        return step % 4 == 1 ? Heard::Filtered : Heard::Reduced;
    }

    struct RenderRow
    {
        const char* name;
        bool givesTimeInfo;
        double tempo;
        double startPosition;
        std::int64_t samplesPerBar;   // worked out by hand: 4 beats at the tempo heard
    };

    const RenderRow renderRows[] =
    {
        { "96 bpm from bar 3",        true,  96.0, 220500.0 + 1000.0, 110250 },
        { "pre-roll at 120 bpm",      true, 120.0, -20000.0,           88200 },
        { "no time info: 120 from 0", false, 96.0, 50000.0,            88200 },
    };

    // JUCE's wrapper hands on the host's position as (int64) (samplePos + 0.5), which
    // during a pre-roll lands one sample later than the host meant.
    std::int64_t positionJuceReports (double samplePos)
    {
        return (std::int64_t) (samplePos + 0.5);
    }

    std::vector<float> noise (int length, std::uint32_t seed)
    {
        std::vector<float> signal ((size_t) length);

        for (auto& sample : signal)
        {
            seed = seed * 1664525u + 1013904223u;
            sample = (float) (seed >> 8) / 8388608.0f - 1.0f;
        }

        return signal;
    }
}

TEST (RenderHostTest, PatternsFollowTheHostTimeline)
{
    for (const auto& row : renderRows)
    {
        SCOPED_TRACE (row.name);
        VstHost host { QUELLARN_PLUGIN_PATH };
        ASSERT_NE (host.effect(), nullptr);

        for (int k = 0; k < 16; ++k)
        {
            const bool wet = k % 2 == 1;
            host.setParameter (dwSeqStep0 + k, wet ? 1.0f : 0.0f);
            host.setParameter (fxSeqStep0 + k, wet && k % 4 == 3 ? 1.0f : 0.0f);
        }

        host.setParameter (reduction, 7.5f / 39.0f);
        ASSERT_EQ (host.parameterText (reduction), "8 ");

        host.timeInfoEnabled = row.givesTimeInfo;
        host.timeInfo.tempo = row.tempo;
        host.timeInfo.flags = kVstTempoValid | kVstTransportPlaying;
        host.resume (44100.0, blockSize);

        const auto total = blockSize * numBlocks;
        const auto left = noise (total, 1);
        const auto right = noise (total, 2);
        std::vector<float> outLeft, outRight;
        std::vector<std::int64_t> timeline;   // the position each sample is heard at

        for (int block = 0; block < numBlocks; ++block)
        {
            const auto first = left.begin() + block * blockSize;
            std::vector<std::vector<float>> inputs { { first, first + blockSize },
                                                     { right.begin() + block * blockSize, right.begin() + (block + 1) * blockSize } };
            std::vector<std::vector<float>> outputs (2, std::vector<float> (blockSize));

            host.timeInfo.samplePos = row.startPosition + block * blockSize;
            host.process (inputs, outputs);

            // Without time info the timeline runs on from 0, where the plug-in started.
            const auto start = row.givesTimeInfo ? positionJuceReports (host.timeInfo.samplePos)
                                                 : (std::int64_t) block * blockSize;

            for (int i = 0; i < blockSize; ++i)
                timeline.push_back (start + i);

            outLeft.insert (outLeft.end(), outputs[0].begin(), outputs[0].end());
            outRight.insert (outRight.end(), outputs[1].begin(), outputs[1].end());
        }

        host.suspend();

        int counts[3] = {};

        for (int n = 0; n < total; ++n)
        {
            const auto heard = heardAt (timeline[(size_t) n], row.samplesPerBar);
            const bool sameAsBefore = n > 0 && heardAt (timeline[(size_t) n - 1], row.samplesPerBar) == heard;
            ++counts[(int) heard];

            for (const auto* channel : { &outLeft, &outRight })
            {
                const auto& out = *channel;
                const auto& in = channel == &outLeft ? left : right;

                switch (heard)
                {
                    case Heard::Dry:
                        ASSERT_EQ (out[(size_t) n], in[(size_t) n]) << n;
                        break;

                    case Heard::Filtered:
                        ASSERT_NE (out[(size_t) n], in[(size_t) n]) << n;
                        break;

                    case Heard::Reduced:
                        // The reducer has counted every sample since the host switched it on.
                        ASSERT_NE (out[(size_t) n], in[(size_t) n]) << n;
                        if (sameAsBefore)
                        {
                            ASSERT_EQ (out[(size_t) n] == out[(size_t) n - 1], n % hold != 0) << n;
                        }
                        break;
                }
            }
        }

        // The render crossed every kind of step.
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_GT (counts[kind], blockSize) << kind;
    }
}
