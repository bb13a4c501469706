/*
 * Runs a table of misuses against the built plug-in, each in a fresh Rig that loads it anew and
 * feeds it a sine block by block. The rig sets the time info before each call, moves the position
 * on afterwards and tallies output that is not finite. Once a row is done, the test body checks
 * that tally and every parameter's range, goes back to stereo and an ordinary tempo, switches the
 * plug-in off and on, and compares three dry blocks with their input.
 */
#include "../host/VstHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

/*  The same hostile input as a host really sends it: through the VST 2.4 interface of the
    built plug-in file. Every row: no crash, finite output, and an ordinary dry block
    afterwards gives the input back.
*/
namespace
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    // Parameter indices: the sixteen effect steps take 3 to 18 and the sixteen dry/wet steps 22 to
    // 37.
    constexpr int firstFxStep = 3, firstDryWetStep = 22, reduction = 59;

    struct Rig
    {
        VstHost host { QUELLARN_PLUGIN_PATH };
        // Where the host claims to be, which a row may set to NaN or 1e300. The sine runs on
        // samplesPlayed instead, so the input stays finite and continuous whatever the position
        // is.
        double position = 0;
        int samplesPlayed = 0;
        int nonFiniteBlocks = 0;

        Rig()
        {
            host.timeInfo.sampleRate = 44100.0;
            host.timeInfo.tempo = 120.0;
            host.timeInfo.flags = (1 << 1) | (1 << 10); // playing, tempo valid
        }

        void setSteps (float fxStep, float dryWet)
        {
            for (int k = 0; k < 16; ++k)
            {
                host.setParameter (firstFxStep + k, fxStep);
                host.setParameter (firstDryWetStep + k, dryWet);
            }
        }

        /** One block of numSamples of a sine (with the given samples replaced) at the
            host's position; counts it when its output is not finite. */
        std::vector<std::vector<float>> process (int numSamples, int numChannels = 2,
                                                 const std::vector<std::pair<int, float>>& replaced = {})
        {
            std::vector<std::vector<float>> in ((size_t) numChannels, std::vector<float> ((size_t) numSamples));
            auto out = in;

            for (size_t c = 0; c < in.size(); ++c)
                for (int i = 0; i < numSamples; ++i)
                    in[c][(size_t) i] = 0.5f * std::sin (0.03f * (float) (samplesPlayed + i) + (float) c);

            // Puts the value at the same index in every channel; each index must be below
            // numSamples.
            for (const auto& [index, value] : replaced)
                for (auto& channel : in)
                    channel[(size_t) index] = value;

            // Copied after the replacements and before the call, so lastInput holds what the
            // plug-in was given, whatever happens to the buffers during processing.
            const auto input = in;
            host.timeInfo.samplePos = position;

            if (numSamples > 0)
            {
                host.process (in, out);
            }
            else
            {
                // Hosts hand over real channel buffers, also for a call of no frames.
                float spare[4][1] = {};
                float* ins[] = { spare[0], spare[1] };
                float* outs[] = { spare[2], spare[3] };
                host.effect()->processReplacing (host.effect(), ins, outs, 0);
            }

            position += numSamples;
            samplesPlayed += numSamples;

            // Goes up once per channel, so a stereo block with NaN on both sides adds 2. The test
            // only asks that it stay 0.
            for (const auto& channel : out)
                if (! std::all_of (channel.begin(), channel.end(), [] (float x) { return std::isfinite (x); }))
                    ++nonFiniteBlocks;

            lastInput = input;
            return out;
        }

        std::vector<std::vector<float>> lastInput;
    };

    struct Row
    {
        const char* name;
        std::function<void (Rig&)> run;
    };

    // The wet reducer, heard on every step, so a row runs the whole chain.
    void wet (Rig& rig)
    {
        rig.setSteps (1.0f, 1.0f);
        rig.host.setParameter (reduction, 0.5f);
    }

    // Proposes a layout and returns whether the plug-in accepts it. The input arrangement travels
    // in the value argument and the output one in the pointer argument; both buffers live until
    // the call has returned.
    bool setSpeakers (VstHost& host, int inputs, int outputs)
    {
        const auto make = [] (int channels)
        {
            // The struct ends in an array that callers extend, so eight more entries are reserved
            // behind it, enough for the six channels asked for below. The zero fill leaves the
            // remaining fields at 0.
            std::vector<char> storage (sizeof (VstSpeakerArrangement) + 8 * sizeof (VstSpeakerProperties), 0);
            auto* arrangement = reinterpret_cast<VstSpeakerArrangement*> (storage.data());
            arrangement->numChannels = channels;
            arrangement->type = channels == 1 ? kSpeakerArrMono : (channels == 2 ? kSpeakerArrStereo : kSpeakerArrUserDefined);

            for (int c = 0; c < channels; ++c)
                arrangement->speakers[c].type = c == 0 ? kSpeakerL : kSpeakerR;

            return storage;
        };

        auto in = make (inputs), out = make (outputs);
        return host.dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t> (in.data()), out.data()) != 0;
    }

    // Copies the bytes out, because the memory belongs to the plug-in and a later effGetChunk may
    // reuse it. That lets a row compare a chunk from before with one from after. No data gives an
    // empty vector.
    std::vector<char> chunkOf (VstHost& host)
    {
        void* data = nullptr;
        const auto size = host.dispatch (effGetChunk, 0, 0, &data);
        return data != nullptr && size > 0 ? std::vector<char> ((char*) data, (char*) data + size) : std::vector<char>();
    }

    // Plays two blocks from samplePos, the second 512 samples later. From -88200 that is -87688,
    // but NaN stays NaN and 1e300 + 512 is still 1e300 in a double. Leaving bit 10 out of flags
    // marks the tempo as not valid.
    void timeline (Rig& rig, double tempo, double samplePos, int flags)
    {
        wet (rig);
        rig.host.resume (44100.0, 512);
        rig.host.timeInfo.tempo = tempo;
        rig.host.timeInfo.flags = flags;
        rig.position = samplePos;
        rig.process (512);
        rig.process (512);
    }

    constexpr int playingWithTempo = (1 << 1) | (1 << 10);

    const Row rows[] =
    {
        { "ProcessBeforeResume", [] (Rig& rig) { wet (rig); rig.process (512); rig.process (512); } },

        { "BlocksLargerThanTheBlockSize", [] (Rig& rig)
            {
                wet (rig);
                // Announces 32 samples at most, then sends 256 times as many, and last a block
                // that is over by a single sample.
                rig.host.resume (44100.0, 32);
                rig.process (8192);
                rig.process (33);
            } },

        { "ZeroSampleBlocks", [] (Rig& rig)
            {
                wet (rig);
                rig.host.resume (44100.0, 512);
                rig.process (0);
                rig.process (512);
                rig.process (0);
            } },

        { "SampleRateChangedBetweenBlocks", [] (Rig& rig)
            {
                wet (rig);
                rig.host.resume (44100.0, 512);
                rig.process (512);

                // Each rate is tried twice: first changed under a running plug-in, then after
                // switching it off and on. The switch-on is dispatched directly because resume
                // would ask for a rate of its own.
                for (float rate : { 96000.0f, 22050.0f, 0.0f, -1.0f, nan })
                {
                    rig.host.dispatch (effSetSampleRate, 0, 0, nullptr, rate);
                    rig.process (512);
                    rig.host.suspend();
                    rig.host.dispatch (effMainsChanged, 0, 1);
                    rig.process (512);
                }
            } },

        { "NotANumberAndInfiniteInput", [] (Rig& rig)
            {
                wet (rig);
                rig.host.resume (44100.0, 512);
                // Bad values sit near the start, in the middle and on the very last sample. The
                // longer block after them is ordinary input, so any value kept in an effect's
                // buffers can still show up in the output.
                rig.process (512, 2, { { 3, nan }, { 100, inf }, { 200, -inf }, { 511, nan } });
                rig.process (4096);
            } },

        { "NoTimeInfo", [] (Rig& rig)
            {
                rig.host.timeInfoEnabled = false;
                timeline (rig, 120.0, 0.0, playingWithTempo);
            } },

        { "TimeInfoWithoutTempo",   [] (Rig& rig) { timeline (rig, 0.0, 1000.0, 1 << 1); } },
        { "TempoZero",              [] (Rig& rig) { timeline (rig, 0.0, 0.0, playingWithTempo); } },
        { "TempoNegative",          [] (Rig& rig) { timeline (rig, -90.0, 0.0, playingWithTempo); } },
        { "TempoNotANumber",        [] (Rig& rig) { timeline (rig, (double) nan, 0.0, playingWithTempo); } },
        { "NegativePosition",       [] (Rig& rig) { timeline (rig, 120.0, -88200.0, playingWithTempo); } },
        { "PositionNotANumber",     [] (Rig& rig) { timeline (rig, 120.0, (double) nan, playingWithTempo); } },
        { "PositionBeyondInt64",    [] (Rig& rig) { timeline (rig, 120.0, 1.0e300, playingWithTempo); } },

        { "TimeInfoWithoutSampleRate", [] (Rig& rig)
            {
                rig.host.timeInfo.sampleRate = 0.0;
                timeline (rig, 120.0, 0.0, playingWithTempo);
            } },

        { "SpeakerArrangementsRefused", [] (Rig& rig)
            {
                EXPECT_FALSE (setSpeakers (rig.host, 2, 1));
                EXPECT_FALSE (setSpeakers (rig.host, 1, 2));
                EXPECT_FALSE (setSpeakers (rig.host, 6, 6));
                // After three refusals the plug-in still has to play stereo. Mono is then accepted
                // and gets a one-channel block, and the row ends by restoring the two channels
                // that process uses by default.
                rig.host.resume (44100.0, 512);
                wet (rig);
                rig.process (512);

                EXPECT_TRUE (setSpeakers (rig.host, 1, 1));
                rig.process (512, 1);
                EXPECT_TRUE (setSpeakers (rig.host, 2, 2));
            } },

        { "ChunksOfZeroAndEightBytes", [] (Rig& rig)
            {
                // Set before the first chunk is taken, so a load that resets or changes this
                // parameter shows in both comparisons below.
                rig.host.setParameter (41, 0.3f);
                const auto before = chunkOf (rig.host);

                unsigned char eight[] = { 0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0 };
                rig.host.dispatch (effSetChunk, 0, 0, eight);
                rig.host.dispatch (effSetChunk, 0, 8, eight);
                eight[4] = 0xff; eight[5] = 0xff; eight[6] = 0xff; eight[7] = 0x7f;
                rig.host.dispatch (effSetChunk, 0, 8, eight);
                // Index 1 offers the bytes as a single program, where 0 means the whole bank; both
                // must leave the state as it was.
                rig.host.dispatch (effSetChunk, 1, 8, eight);
                rig.host.dispatch (effSetChunk, 0, 0, nullptr);

                EXPECT_EQ (rig.host.getParameter (41), 0.3f);
                EXPECT_EQ (chunkOf (rig.host), before);
                rig.host.resume (44100.0, 512);
                rig.process (512);
            } },
    };

    // GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
    // Without it a failing row would be printed as raw bytes.
    void PrintTo (const Row& row, std::ostream* os)  { *os << row.name; }

    class BadHostInputThroughVst  : public testing::TestWithParam<Row> {};
}

TEST_P (BadHostInputThroughVst, NoCrashFiniteOutputAndAnOrdinaryBlockAfter)
{
    Rig rig;
    // Checked first because rows call straight through the effect pointer.
    ASSERT_NE (rig.host.effect(), nullptr);
    GetParam().run (rig);

    EXPECT_EQ (rig.nonFiniteBlocks, 0) << "blocks were not finite";

    for (int i = 0; i < rig.host.effect()->numParams; ++i)
    {
        const float v = rig.host.getParameter (i);
        // Comparisons with NaN are false, so a parameter that holds NaN fails here too.
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << "parameter " << i << " holds " << v;
    }

    // A host that behaves again: switched on at 44.1 kHz, time info with a tempo.
    setSpeakers (rig.host, 2, 2);
    rig.host.timeInfoEnabled = true;
    rig.host.timeInfo.tempo = 120.0;
    rig.host.timeInfo.flags = playingWithTempo;
    rig.host.suspend();
    rig.host.resume (44100.0, 512);
    rig.position = 0;
    // Dry/wet at 0 on every step takes the effects out of the output, so any difference from the
    // input comes from something the row left behind.
    rig.setSteps (0.0f, 0.0f);

    for (int block = 0; block < 3; ++block)
    {
        const auto out = rig.process (512);

        for (size_t c = 0; c < out.size(); ++c)
            for (size_t i = 0; i < out[c].size(); ++i)
                ASSERT_NEAR (out[c][i], rig.lastInput[c][i], 1.0e-6f) << "channel " << c << ", sample " << i;
    }
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P (Rows, BadHostInputThroughVst, testing::ValuesIn (rows),
                          [] (const testing::TestParamInfo<Row>& row) { return std::string (row.param.name); });
