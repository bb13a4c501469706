#include "QuellarnAudioProcessor.h"
#include "RenderScenarios.h"
#include "TemporaryHome.h"
#include "TestUtilities.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

    const std::vector<float>& noiseFor (int channel)
    {
        static const std::vector<float> channels[2] = { TestSignals::noise (noiseLength, 1),
                                                        TestSignals::noise (noiseLength, 2) };
        return channels[channel];
    }

    void processBlock (benchmark::State& state, double rate, int blockSize, bool modulated)
    {
        QuellarnAudioProcessor processor;
        processor.prepareToPlay (rate, blockSize);

        if (modulated)
            RenderScenarios::modulateEverything (processor);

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

    // "--iterations=N" runs every case exactly N blocks, so that an instruction count
    // (valgrind --tool=callgrind) means the same from run to run; 0 lets timing decide.
    int takeIterationsOption (int& argc, char** argv)
    {
        const std::string option = "--iterations=";
        int iterations = 0;

        for (int i = 1; i < argc; ++i)
        {
            if (std::string (argv[i]).rfind (option, 0) != 0)
                continue;

            iterations = std::max (0, std::atoi (argv[i] + option.size()));
            std::copy (argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }

        return iterations;
    }
}

int main (int argc, char** argv)
{
    // Every instance writes its controllers to the settings file under HOME when it is
    // destroyed; a run must not wipe the user's own.
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    std::vector<Case> cases;
    const int iterations = takeIterationsOption (argc, argv);

    const auto add = [&] (const Case& c, auto run)
    {
        cases.push_back (c);
        auto* registered = benchmark::RegisterBenchmark (c.name.c_str(), run);

        if (iterations > 0)
            registered->Iterations (iterations);
    };

    for (const auto rate : { 44100.0, 96000.0 })
        for (const auto blockSize : { 64, 512 })
        {
            add ({ name ("Defaults", rate, blockSize), rate, blockSize },
                 [=] (benchmark::State& s) { processBlock (s, rate, blockSize, false); });
            add ({ name ("Modulated", rate, blockSize), rate, blockSize },
                 [=] (benchmark::State& s) { processBlock (s, rate, blockSize, true); });
            add ({ name ("Floor", rate, blockSize), rate, blockSize },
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
