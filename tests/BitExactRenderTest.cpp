#include "QuellarnAudioProcessor.h"
#include "RenderScenarios.h"
#include "TemporaryHome.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/*  Seconds of seeded stereo noise through processBlock, hashed byte for byte. The other
    engine tests check what each stage computes; these hashes pin down that a faster
    build of the same chain still computes every bit of it (float and double steps,
    truncations, table indices), over block sizes that change from block to block, a
    moving and a missing timeline, and non-finite input. The sine and tanh bits are the
    C library's, so the hashes belong to the platform the product ships on (Debian 12).
*/
namespace
{
    // The host's timeline, block by block.
    struct ScriptedPlayHead  : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override   { return position; }

        juce::Optional<PositionInfo> position;
    };

    enum class Timeline
    {
        playing,       // from 0 at 120 bpm
        preRoll,       // from -2.5 s, with gaps in the host's information and tempo changes
        nonFinite      // playing, with NaN and infinite input samples
    };

    struct Render
    {
        const char* name;
        double rate;
        void (*setUp) (QuellarnAudioProcessor&);
        Timeline timeline;
        std::uint64_t expectedHash;
    };

    void defaults (QuellarnAudioProcessor&) {}

    void everyModulation (QuellarnAudioProcessor& p)
    {
        RenderScenarios::modulateEverything (p);
    }

    // Every base above its threshold, other waves and rates, two retriggers, a short FX
    // pattern and a dotted dry/wet rate: the other half of each modulation formula.
    void everyModulationUpperRanges (QuellarnAudioProcessor& p)
    {
        using RenderScenarios::normalisedFor;
        RenderScenarios::modulateEverything (p);

        p.setParameter (Lfo1A_Wave, normalisedFor (Lfo1A_Wave, (int) LfoWave::Square));
        p.setParameter (Lfo1B_Wave, normalisedFor (Lfo1B_Wave, (int) LfoWave::SawDown));
        p.setParameter (Lfo1B_Rate, RenderScenarios::lfoRateFor (11.0f));
        p.setParameter (Lfo2A_Sync, 1.0f);
        p.setParameter (Lfo2A_SyncedRate, normalisedFor (Lfo2A_SyncedRate, (int) SyncedRate::SixteenthDotted));
        p.setParameter (Lfo2B_Retrigger, 1.0f);
        p.setParameter (Lfo2_Morph_Mod, 0.7f);
        p.setParameter (Lfo2_Morph, 1.0f);

        p.setParameter (FilterCut, 0.9f);          // about 8900 Hz
        p.setParameter (FilterRes, 0.9f);          // 1.26
        p.setParameter (FilterMorph, 0.75f);
        p.setParameter (DrillSize, normalisedFor (DrillSize, 30));
        p.setParameter (DrillRatio, 0.8f);         // 1.6
        p.setParameter (MetalizerTime, 0.9f);      // 63 ms, beyond half the ring
        p.setParameter (MetalizerFeedback, 0.8f);
        p.setParameter (Reduction, normalisedFor (Reduction, 30));
        p.setParameter (ReductionModSrc, normalisedFor (ReductionModSrc, (int) ModSource::Lfo2));
        p.setParameter (FilterCutModDepth, 1.0f);

        p.setParameter (FxSeqLength, normalisedFor (FxSeqLength, 5));
        p.setParameter (DWSeqRate, normalisedFor (DWSeqRate, (int) SyncedRate::SixteenthDotted));
    }

    std::uint64_t fnv1a (std::uint64_t hash, const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*> (data);

        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 0x100000001b3ull;

        return hash;
    }

    void setTimeline (ScriptedPlayHead& head, Timeline timeline, int block, std::int64_t position)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setTimeInSamples (position);
        info.setBpm (120.0);

        if (timeline == Timeline::preRoll)
        {
            const double tempi[] = { 120.0, 97.3, 0.0, 141.7 };   // 0 keeps the tempo before it
            info.setBpm (tempi[(block / 40) % 4]);

            if (block % 9 == 4)
                info.setTimeInSamples ({});   // the processor continues on its own count

            if (block % 23 == 11)
            {
                head.position = {};
                return;
            }
        }

        head.position = info;
    }

    std::uint64_t renderHash (const Render& render)
    {
        TemporaryHome home;
        QuellarnAudioProcessor processor;

        // Seeded, so sample-and-hold plays the same random table on every run.
        for (int i = 0; i < processor.lfos.size(); ++i)
            processor.lfos.set (i, new Lfo (1000 + i), true);

        processor.random.setSeed (77);

        ScriptedPlayHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (render.rate, 512);
        render.setUp (processor);

        const int length = (int) (render.rate * 3.0);
        std::vector<float> input[2] = { TestSignals::noise (length, 1), TestSignals::noise (length, 2) };

        if (render.timeline == Timeline::nonFinite)
        {
            constexpr auto inf = std::numeric_limits<float>::infinity();
            input[0][10000] = std::numeric_limits<float>::quiet_NaN();
            input[1][20000] = inf;
            input[1][20001] = -inf;
            input[0][30000] = inf;
            input[1][30000] = std::numeric_limits<float>::quiet_NaN();
        }

        constexpr int blockSizes[] = { 512, 512, 256, 100, 37, 512, 1, 0, 480 };
        constexpr int numBlockSizes = (int) (sizeof (blockSizes) / sizeof (blockSizes[0]));

        std::int64_t position = render.timeline == Timeline::preRoll ? -(std::int64_t) (render.rate * 2.5) : 0;
        std::uint64_t hash = 0xcbf29ce484222325ull;
        juce::MidiBuffer midi;

        for (int done = 0, block = 0; done < length; ++block)
        {
            const int n = std::min (blockSizes[block % numBlockSizes], length - done);
            juce::AudioBuffer<float> buffer (2, n);

            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, input[c].data() + done, n);

            setTimeline (head, render.timeline, block, position);
            processor.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                hash = fnv1a (hash, buffer.getReadPointer (c), sizeof (float) * (size_t) n);

            position += n;
            done += n;
        }

        processor.setPlayHead (nullptr);
        return hash;
    }

    const Render renders[] =
    {
        { "Defaults",                   44100.0, defaults,                   Timeline::playing,   0x88e1bc42861d7437ull },
        { "EveryModulation",            44100.0, everyModulation,            Timeline::playing,   0x791b42a629317c85ull },
        { "EveryModulationUpperRanges", 96000.0, everyModulationUpperRanges, Timeline::playing,   0xf9455b7a7346eac6ull },
        { "PreRollAndMissingPositions", 44100.0, everyModulation,            Timeline::preRoll,   0x32d7643fc94dc96eull },
        { "NonFiniteInput",             44100.0, everyModulation,            Timeline::nonFinite, 0x2d423c82395219c6ull },
    };

    void PrintTo (const Render& render, std::ostream* out)   { *out << render.name; }

    class BitExactRender  : public testing::TestWithParam<Render> {};
}

TEST_P (BitExactRender, OutputBytesMatchTheRecordedHash)
{
    const auto& render = GetParam();
    const auto hash = renderHash (render);

    char text[32];
    std::snprintf (text, sizeof (text), "0x%016llxull", (unsigned long long) hash);
    EXPECT_EQ (hash, render.expectedHash) << render.name << " now hashes to " << text;
}

INSTANTIATE_TEST_SUITE_P (Renders, BitExactRender, testing::ValuesIn (renders),
                          [] (const testing::TestParamInfo<Render>& param) { return std::string (param.param.name); });

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
