#include "QuellarnAudioProcessor.h"
#include "TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/*  processBlock on stereo noise at two rates and two block sizes, at the defaults and
    with every modulation running, against the floor of transcendental work that the
    chain cannot avoid. The summary gives nanoseconds per stereo sample and the real-time
    factor (seconds of audio processed per second of CPU time).
*/
namespace
{
    constexpr int noiseLength = 1 << 16;

    std::vector<float> noise (std::uint32_t seed)
    {
        std::vector<float> signal (noiseLength);

        for (auto& sample : signal)
        {
            seed = seed * 1664525u + 1013904223u;
            sample = (float) (seed >> 8) / 8388608.0f - 1.0f;
        }

        return signal;
    }

    const std::vector<float>& noiseFor (int channel)
    {
        static const std::vector<float> channels[2] = { noise (1), noise (2) };
        return channels[channel];
    }

    float centred (int index, int value)
    {
        const auto& row = parameterTable[index];
        return (float) value >= row.maximum ? 1.0f : ((float) value - row.minimum + 0.5f) / (row.maximum - row.minimum);
    }

    // Every target on a source, LFOs of different waves and rates (one synced), and an
    // FX pattern that cycles through all four signals.
    void modulateEverything (QuellarnAudioProcessor& p)
    {
        const struct { int wave, sync, rate, syncedRate; LfoWave shape; float hz; bool synced; int syncedIndex; } lfos[] =
        {
            { Lfo1A_Wave, Lfo1A_Sync, Lfo1A_Rate, Lfo1A_SyncedRate, LfoWave::Sine,          3.0f,  false, 0 },
            { Lfo1B_Wave, Lfo1B_Sync, Lfo1B_Rate, Lfo1B_SyncedRate, LfoWave::Triangle,      0.7f,  false, 0 },
            { Lfo2A_Wave, Lfo2A_Sync, Lfo2A_Rate, Lfo2A_SyncedRate, LfoWave::SawUp,         5.0f,  false, 0 },
            { Lfo2B_Wave, Lfo2B_Sync, Lfo2B_Rate, Lfo2B_SyncedRate, LfoWave::SampleAndHold, 0.0f,  true,  (int) SyncedRate::Eighth },
        };

        for (const auto& lfo : lfos)
        {
            p.setParameter (lfo.wave, centred (lfo.wave, (int) lfo.shape));
            p.setParameter (lfo.sync, lfo.synced ? 1.0f : 0.0f);
            p.setParameter (lfo.rate, std::sqrt (lfo.hz / 20.0f));
            p.setParameter (lfo.syncedRate, centred (lfo.syncedRate, lfo.syncedIndex));
        }

        p.setParameter (Lfo1A_Retrigger, 1.0f);
        p.setParameter (Lfo1_Morph, 0.3f);
        p.setParameter (Lfo2_Morph_Mod, 0.4f);
        p.setParameter (Lfo2_Morph, 0.6f);

        const struct { int source, depth; ModSource from; } routes[] =
        {
            { FilterCutModSrc,       FilterCutModDepth,       ModSource::Lfo1 },
            { FilterResModSrc,       FilterResModDepth,       ModSource::Lfo1A },
            { FilterMorphModSrc,     FilterMorphModDepth,     ModSource::Lfo2 },
            { DrillSizeModSrc,       DrillSizeModDepth,       ModSource::Lfo1B },
            { DrillRatioModSrc,      DrillRatioModDepth,      ModSource::Lfo2A },
            { MetalizerTimeModSrc,   MetalizerTimeModDepth,   ModSource::Lfo2B },
            { MetalizerFeedModSrc,   MetalizerFeedModDepth,   ModSource::Lfo2 },
            { ReductionModSrc,       ReductionModDepth,       ModSource::Lfo1A },
        };

        for (const auto& route : routes)
        {
            p.setParameter (route.source, centred (route.source, (int) route.from));
            p.setParameter (route.depth, 0.8f);
        }

        p.setParameter (FilterCut, 0.6f);
        p.setParameter (FilterRes, 0.5f);
        p.setParameter (FilterMorph, 0.3f);
        p.setParameter (MetalizerFeedback, 0.5f);
        p.setParameter (Reduction, centred (Reduction, 10));

        for (int k = 0; k < 16; ++k)
        {
            p.setParameter (FxSeqStep0 + k, (float) (k % 4) / 3.0f);
            p.setParameter (DWSeqStep0 + k, 0.5f + 0.5f * (float) (k % 2));
        }

        p.setParameter (FxSeqRate, centred (FxSeqRate, (int) SyncedRate::ThirtySecond));
    }

    void processBlock (benchmark::State& state, double rate, int blockSize, bool modulated)
    {
        QuellarnAudioProcessor processor;
        processor.prepareToPlay (rate, blockSize);

        if (modulated)
            modulateEverything (processor);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        int offset = 0;

        for (auto _ : state)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, noiseFor (c).data() + offset, blockSize);

            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            offset = (offset + blockSize) % (noiseLength - blockSize);
        }
    }

    /*  What no implementation of the chain escapes, per channel and sample: the sine of
        the filter coefficient, and in each of the two filter passes a square root of the
        saturated band and the tanh that saturates the band of the pass before, all in
        double and chained through the passes as the filter's state chains them; per
        sample the two sequencers' 64-bit remainders. Nothing else: no division, no
        integrator, no effect, LFO or modulation.
    */
    void floor (benchmark::State& state, int blockSize)
    {
        std::int64_t fxCycle = 1411200, dwCycle = 1411199, position = 0;
        benchmark::DoNotOptimize (fxCycle);
        benchmark::DoNotOptimize (dwCycle);

        double band[2] = {}, saturated[2] = {};
        std::vector<double> out ((size_t) blockSize * 2);
        int offset = 0;

        for (auto _ : state)
        {
            const float* in[2] = { noiseFor (0).data() + offset, noiseFor (1).data() + offset };

            for (int s = 0; s < blockSize; ++s)
            {
                const auto steps = (position + s) % fxCycle + (position + s) % dwCycle;

                for (int c = 0; c < 2; ++c)
                {
                    const auto x = (double) in[c][s];
                    const auto frequency = 2.0 * std::sin (0.39 + 0.01 * x);

                    for (int pass = 0; pass < 2; ++pass)
                    {
                        const auto previous = band[c];
                        band[c] = (x - std::sqrt (saturated[c] * saturated[c] + 1.0)) * frequency + saturated[c];
                        saturated[c] = std::tanh (previous);
                    }

                    out[(size_t) (2 * s + c)] = band[c] + (double) steps;
                }
            }

            benchmark::DoNotOptimize (out.data());
            benchmark::ClobberMemory();
            position += blockSize;
            offset = (offset + blockSize) % (noiseLength - blockSize);
        }
    }

    struct Case
    {
        std::string name;
        double rate;
        int blockSize;
    };

    // Turns each run's time per block into nanoseconds per stereo sample and the
    // real-time factor, and keeps the figures for the ratio at the end (the median when
    // the run is repeated).
    class FigureReporter  : public benchmark::ConsoleReporter
    {
    public:
        explicit FigureReporter (std::vector<Case> allCases) : cases (std::move (allCases)) {}

        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

                if (run.run_type == Run::RT_Iteration || isMedian)
                    for (const auto& c : cases)
                        if (c.name == run.run_name.function_name)
                            if (isMedian || nsPerSample.count (c.name) == 0)
                                nsPerSample[c.name] = run.GetAdjustedCPUTime()
                                                        / benchmark::GetTimeUnitMultiplier (run.time_unit) * 1.0e9
                                                        / c.blockSize;
            }
        }

        void printSummary() const
        {
            std::printf ("\n%-24s %14s %14s\n", "per stereo sample", "ns", "real-time x");

            for (const auto& c : cases)
                if (const auto found = nsPerSample.find (c.name); found != nsPerSample.end())
                    std::printf ("%-24s %14.1f %14.1f\n", c.name.c_str(), found->second,
                                 1.0e9 / c.rate / found->second);

            std::printf ("\nModulated / floor (target: at most 1.5 at 44100 Hz, 512 samples)\n");

            for (const auto& c : cases)
                if (c.name.rfind ("Modulated", 0) == 0)
                {
                    const auto floorName = "Floor" + c.name.substr (std::string ("Modulated").size());
                    const auto modulated = nsPerSample.find (c.name);
                    const auto floorFigure = nsPerSample.find (floorName);

                    if (modulated != nsPerSample.end() && floorFigure != nsPerSample.end())
                        std::printf ("%-24s %14.2f\n", c.name.c_str(), modulated->second / floorFigure->second);
                }
        }

    private:
        std::vector<Case> cases;
        std::map<std::string, double> nsPerSample;
    };

    std::string name (const char* kind, double rate, int blockSize)
    {
        return std::string (kind) + "/" + std::to_string ((int) rate) + "Hz/" + std::to_string (blockSize);
    }
}

int main (int argc, char** argv)
{
    // Every instance writes its controllers to the settings file under HOME when it is
    // destroyed; a run must not wipe the user's own.
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    std::vector<Case> cases;

    for (const auto rate : { 44100.0, 96000.0 })
        for (const auto blockSize : { 64, 512 })
        {
            cases.push_back ({ name ("Defaults", rate, blockSize), rate, blockSize });
            benchmark::RegisterBenchmark (cases.back().name.c_str(),
                                          [=] (benchmark::State& s) { processBlock (s, rate, blockSize, false); });

            cases.push_back ({ name ("Modulated", rate, blockSize), rate, blockSize });
            benchmark::RegisterBenchmark (cases.back().name.c_str(),
                                          [=] (benchmark::State& s) { processBlock (s, rate, blockSize, true); });

            cases.push_back ({ name ("Floor", rate, blockSize), rate, blockSize });
            benchmark::RegisterBenchmark (cases.back().name.c_str(),
                                          [=] (benchmark::State& s) { floor (s, blockSize); });
        }

    benchmark::Initialize (&argc, argv);
    FigureReporter reporter (cases);
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
