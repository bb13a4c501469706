/*
 * Loads the plug-in through VstHost and checks what a host can observe: identity fields, parameter
 * names and texts, normalised values, and finite audio. The fixture builds a new host for each
 * test, so a parameter set in one test does not carry over into the next. A failed load ends the
 * test in SetUp, before a body can dereference a null effect.
 */
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    class HostTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (host.effect(), nullptr) << "could not load " << QUELLARN_PLUGIN_PATH;
        }

        VstHost host { QUELLARN_PLUGIN_PATH };
    };

    std::vector<std::vector<float>> sineChannels (int numChannels, int numSamples)
    {
        std::vector<std::vector<float>> channels (static_cast<size_t> (numChannels), std::vector<float> (static_cast<size_t> (numSamples)));

        // Channel c runs 7 samples ahead of channel 0, so the channels differ: at i = 0, channel 0
        // holds 0 and channel 1 holds 0.5 * sin (0.35), about 0.17.
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                channels[static_cast<size_t> (c)][static_cast<size_t> (i)] = 0.5f * std::sin (0.05f * static_cast<float> (i + 7 * c));

        return channels;
    }
}

TEST_F (HostTest, PublishesTheProductsIdentity)
{
    auto* effect = host.effect();
    EXPECT_EQ (effect->magic, kEffectMagic);
    EXPECT_EQ (effect->uniqueID, 0x5A6B7776);
    EXPECT_EQ (effect->numParams, 85);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);

    EXPECT_NE (effect->flags & effFlagsHasEditor, 0);
    EXPECT_NE (effect->flags & effFlagsCanReplacing, 0);
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0);
    EXPECT_EQ (effect->flags & effFlagsIsSynth, 0);

    EXPECT_EQ (host.getString (effGetEffectName), "Quellarn");
    EXPECT_EQ (host.getString (effGetProductString), "Quellarn");
    EXPECT_EQ (host.getString (effGetVendorString), "Vormo_Patchex");
    EXPECT_EQ (host.dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (host.dispatch (effGetVstVersion), 2400);
}

TEST_F (HostTest, RefusesAHostThatAnswersNoVersion)
{
    // This host lives beside the fixture's working one. Its 0 is what the plug-in gets when it
    // asks for audioMasterVersion, and the refusal shows as a null effect.
    VstHost silentHost { QUELLARN_PLUGIN_PATH, 0 };
    EXPECT_EQ (silentHost.effect(), nullptr);
}

TEST_F (HostTest, ShowsEveryParameterWithNameAndText)
{
    for (int i = 0; i < 85; ++i)
    {
        EXPECT_FALSE (host.parameterName (i).empty()) << i;
        EXPECT_FALSE (host.parameterText (i).empty()) << i;
    }

    EXPECT_EQ (host.parameterName (0), "FxSeqRate");
    EXPECT_EQ (host.parameterText (0), "1/16");
    EXPECT_EQ (host.parameterText (41), "11000.00 Hz");
}

TEST_F (HostTest, SetsAndGetsNormalisedValues)
{
    host.setParameter (41, 0.5f);
    EXPECT_EQ (host.getParameter (41), 0.5f);
    EXPECT_EQ (host.parameterText (41), "2765.00 Hz");

    // A value above 1 must be ignored, not clamped: the parameter stays at 0.5 and does not become
    // 1.
    host.setParameter (41, 1.5f);
    EXPECT_EQ (host.getParameter (41), 0.5f);
}

TEST_F (HostTest, ProcessesBlocksWithFiniteOutput)
{
    host.timeInfo.tempo = 120.0;
    host.timeInfo.flags = kVstTempoValid | kVstTransportPlaying;
    host.resume (44100.0, 512);

    for (int block = 0; block < 8; ++block)
    {
        auto inputs = sineChannels (2, 512);
        auto outputs = sineChannels (2, 512);
        // The position advances by one block length each time, so the transport has no jumps:
        // block 3 starts at sample 1536.
        host.timeInfo.samplePos = 512.0 * block;
        host.process (inputs, outputs);

        for (const auto& channel : outputs)
            for (auto sample : channel)
                ASSERT_TRUE (std::isfinite (sample));
    }

    host.suspend();
}
