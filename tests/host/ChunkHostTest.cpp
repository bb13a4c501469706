/*
 * Saves the plug-in's state as a chunk and loads chunks back through the host, checking the bytes,
 * the parameter values and what the host is told. Every test starts from a freshly loaded plug-in
 * and stops in SetUp if the load fails. Chunks come from getChunk, or from chunkAround when a test
 * needs its own document text. Tests that count notifications clear host->calls after their own
 * setParameter calls or switch to a new instance, so the calls counted come from the load.
 */
#include "StateChunkBytes.h"
#include "VstHost.h"
#include "../TemporaryHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    using StateChunkBytes::textOf;
    using StateChunkBytes::chunkAround;

    constexpr int filterCut = 41, filterRes = 44, numParameters = 85;

    class ChunkHostTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (host->effect(), nullptr) << "could not load " << QUELLARN_PLUGIN_PATH;
        }

        // Declared before host, so it is constructed first and destroyed last.
        TemporaryHome home;
        std::unique_ptr<VstHost> host = std::make_unique<VstHost> (QUELLARN_PLUGIN_PATH);
    };
}

TEST_F (ChunkHostTest, BankAndProgramChunksAreTheSameDocument)
{
    const auto bank = host->getChunk (false);
    const auto program = host->getChunk (true);

    ASSERT_GT (bank.size(), 9u);
    EXPECT_EQ (bank, program);
    EXPECT_EQ (std::vector<unsigned char> (bank.begin(), bank.begin() + 4), (std::vector<unsigned char> { 0x56, 0x43, 0x32, 0x21 }));
    EXPECT_EQ (textOf (bank).rfind ("<QUELLARN_STATE PresetName=\"Init\" FxSeqRate=\"0.666666687\" FxSeqRateCC=\"-1\"", 0), 0u);
    EXPECT_EQ (bank.back(), 0);
}

TEST_F (ChunkHostTest, AChunkCarriesTheStateIntoANewInstance)
{
    host->setParameter (filterCut, 0.25f);
    host->setParameter (filterRes, 0.625f);
    const auto bank = host->getChunk();

    // The new instance is built before the assignment destroys the old one, so both exist for a
    // moment.
    host = std::make_unique<VstHost> (QUELLARN_PLUGIN_PATH);
    ASSERT_NE (host->effect(), nullptr);
    EXPECT_EQ (host->setChunk (bank), 0);

    EXPECT_EQ (host->getParameter (filterCut), 0.25f);
    EXPECT_EQ (host->getParameter (filterRes), 0.625f);

    // The host hears of every parameter, in index order.
    const auto automation = host->callsWith (audioMasterAutomate);
    // Asserted, because the loop below indexes one entry per parameter.
    ASSERT_EQ (automation.size(), static_cast<size_t> (numParameters));

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (automation[static_cast<size_t> (i)].index, i);

    EXPECT_EQ (automation[filterCut].opt, 0.25f);

    // A program chunk is read the same way.
    host->setChunk (chunkAround ("<QUELLARN_STATE FilterCut=\"0.75\"/>"), true);
    EXPECT_EQ (host->getParameter (filterCut), 0.75f);
}

TEST_F (ChunkHostTest, TheHostIsToldTheValueARejectedOneLeftInPlace)
{
    host->setParameter (filterCut, 0.5f);
    host->calls.clear();

    // 1.5 is refused, yet the load still reports all 85 parameters, FilterCut with the 0.5 it
    // kept.
    host->setChunk (chunkAround ("<QUELLARN_STATE FilterCut=\"1.5\"/>"));

    EXPECT_EQ (host->getParameter (filterCut), 0.5f);
    const auto automation = host->callsWith (audioMasterAutomate);
    ASSERT_EQ (automation.size(), static_cast<size_t> (numParameters));
    EXPECT_EQ (automation[filterCut].opt, 0.5f);
}

TEST_F (ChunkHostTest, ABrokenChunkChangesNothingAndTellsNothing)
{
    host->setParameter (filterCut, 0.5f);
    host->calls.clear();

    auto cut = chunkAround ("<QUELLARN_STATE PresetName=\"x\" FilterCut=\"0.25\"/>");
    cut.resize (cut.size() / 2);
    host->setChunk (cut);
    // Matches just the first of the four bytes a chunk starts with, 0x56 0x43 0x32 0x21.
    host->setChunk (std::vector<unsigned char> (8, 0x56));

    EXPECT_EQ (host->getParameter (filterCut), 0.5f);
    EXPECT_TRUE (host->callsWith (audioMasterAutomate).empty());
}
