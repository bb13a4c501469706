// The heap calls of the plug-in file's audio callback, the framework's wrapper included,
// on an audio thread of the host's own: steady blocks, and blocks of learned
// controllers, which the host is told about from that thread. Replaces the global
// allocator, so it is a binary of its own.

#include "StateChunkBytes.h"
#include "VstHost.h"
#include "../TemporaryHome.h"
#include "../hostile/AllocationCounter.h"

#include <gtest/gtest.h>

#include <iostream>
#include <thread>
#include <vector>

namespace
{
    constexpr int blockSize = 512, messagesPerBlock = 16, filterCut = 41, drillRatio = 50;
    constexpr int automate = 0, beginEdit = 43, endEdit = 44;
}

TEST (HostRealtimeTest, LearnedControllersAllocateNothingThroughTheWrapper)
{
    TemporaryHome home;
    VstHost host { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (host.effect(), nullptr) << "could not load " << QUELLARN_PLUGIN_PATH;

    host.timeInfo.tempo = 120.0;
    host.timeInfo.flags = kVstTempoValid | kVstTransportPlaying;
    host.resume (44100.0, blockSize);
    host.setChunk (StateChunkBytes::chunkAround ("<QUELLARN_STATE FilterCutCC=\"20\" DrillRatioCC=\"20\"/>"));

    // Everything the host keeps is made before the audio thread counts.
    host.calls.clear();
    host.calls.reserve (10000);

    struct Block { int messages; AllocationCounter::Counts counts; };
    std::vector<Block> blocks;

    std::thread audio ([&]
    {
        std::vector<std::vector<float>> channels (4, std::vector<float> (blockSize, 0.1f));
        float* inputs[] = { channels[0].data(), channels[1].data() };
        float* outputs[] = { channels[2].data(), channels[3].data() };

        for (int block = 0; block < 12; ++block)
        {
            const auto messages = block < 4 ? 0 : messagesPerBlock;
            std::vector<std::pair<int, std::vector<unsigned char>>> midi;

            for (int m = 0; m < messages; ++m)
                midi.push_back ({ m * (blockSize / messagesPerBlock), { 0xb0, 20, (unsigned char) ((block * 13 + m * 7) % 128) } });

            host.sendMidi (midi);
            host.timeInfo.samplePos = (double) (block * blockSize);

            AllocationCounter::start();
            host.effect()->processReplacing (host.effect(), inputs, outputs, blockSize);
            blocks.push_back ({ messages, AllocationCounter::stop() });
        }
    });

    audio.join();

    // Each message moved both parameters, each change one begin / automate / end.
    const auto learnedMessages = 8 * messagesPerBlock;
    EXPECT_EQ (host.callsWith (automate).size(), (size_t) (2 * learnedMessages));
    EXPECT_EQ (host.callsWith (beginEdit).size(), (size_t) (2 * learnedMessages));
    EXPECT_EQ (host.callsWith (endEdit).size(), (size_t) (2 * learnedMessages));
    EXPECT_EQ (host.getParameter (filterCut), host.getParameter (drillRatio));

    AllocationCounter::Counts steady, firstLearned, laterLearned;

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        auto& sum = blocks[i].messages == 0 ? steady : (i == 4 ? firstLearned : laterLearned);
        sum.allocations += blocks[i].counts.allocations;
        sum.frees += blocks[i].counts.frees;
    }

    std::cout << "[ figures  ] through the wrapper: 4 steady blocks " << steady.allocations << " allocations, "
              << steady.frees << " frees; first learned block " << firstLearned.allocations << " allocations, "
              << firstLearned.frees << " frees (the wrapper's per-thread flag, made once per audio thread); "
              << "7 later learned blocks of " << messagesPerBlock << " messages " << laterLearned.allocations
              << " allocations, " << laterLearned.frees << " frees" << std::endl;

    EXPECT_EQ (steady.allocations, 0);
    EXPECT_EQ (steady.frees, 0);
    EXPECT_LE (firstLearned.allocations, 1);
    EXPECT_EQ (firstLearned.frees, 0);
    EXPECT_EQ (laterLearned.allocations, 0);
    EXPECT_EQ (laterLearned.frees, 0);
}
