// What a VST 2.4 host sees of the plug-in, asked with the real VST 2.4 numbers.

#include "VstHost.h"
#include "VstNumbers.h"
#include "../TestUtilities.h"

#include <gtest/gtest.h>

#if defined (_WIN32)
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>
#else
 #include <elf.h>
#endif

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <thread>

namespace
{
    // Real VST 2.4 opcodes that the FST headers know only by placeholders.
    constexpr int vstSetBypass = 44;
    constexpr int vstGetTailSize = 52;
    constexpr int vstGetNumMidiInputChannels = 78;
    constexpr int vstGetNumMidiOutputChannels = 79;

    constexpr int numParameters = 85;
    constexpr int blockSize = 512;

    using Channels = std::vector<std::vector<float>>;

    // Gives each channel a seed of its own, so that swapped or duplicated channels would show:
    // seed 1 yields 16 and 17 for a stereo pair, seed 2 yields 32 and 33. Seeds of neighbouring
    // calls stay apart for up to 16 channels. The same seed gives the tests that compare two
    // instances the same input.
    Channels noiseChannels (int numChannels, std::uint32_t seed)
    {
        Channels channels;

        for (int c = 0; c < numChannels; ++c)
            channels.push_back (TestSignals::noise (blockSize, seed * 16u + static_cast<std::uint32_t> (c)));

        return channels;
    }

    // Runs one block and returns the output, leaving the caller's input as it was, because the
    // host works on a copy. Tests can therefore compare the result with the input they passed.
    Channels processBlock (VstHost& host, const Channels& inputs)
    {
        auto in = inputs;
        // As many output channels as input channels, which fits the two layouts the plug-in
        // accepts, 1 in 1 out and 2 in 2 out.
        Channels out (inputs.size(), std::vector<float> (blockSize, 0.0f));
        host.process (in, out);
        return out;
    }

    /** Settings under which the running engine changes every sample: every dry/wet step
        fully wet, every FX step on the reducer, the reduction at its 40. */
    void setAudibleSettings (VstHost& host)
    {
        // Covers parameters 22 to 37 and 3 to 18, one pair for each of the 16 steps.
        for (int step = 0; step < 16; ++step)
        {
            host.setParameter (22 + step, 1.0f);    // DWSeqStep0..15
            host.setParameter (3 + step, 1.0f);     // FxSeqStep0..15 "Rd"
        }

        host.setParameter (59, 1.0f);               // Reduction 40
    }

    // Fills in the transport before resume, so the time info is complete when processing starts.
    // The sample position is left alone; tests that depend on it set it before each block.
    void startPlaying (VstHost& host)
    {
        host.timeInfo.tempo = 120.0;
        host.timeInfo.timeSigNumerator = 4;
        host.timeInfo.timeSigDenominator = 4;
        host.timeInfo.flags = kVstTempoValid | kVstTransportPlaying | kVstTimeSigValid;
        host.resume (44100.0, blockSize);
    }

   #if defined (_WIN32)
    /** The names in a DLL's export directory, read from the loaded module. */
    std::set<std::string> exportedSymbols (const std::string& path)
    {
        std::set<std::string> names;
        // Loads the module once more beside the instance the fixture holds. FreeLibrary below
        // gives back this one reference.
        auto* module = LoadLibraryA (path.c_str());

        if (module == nullptr)
            return names;

        // A module handle is the address the image is mapped at, so the relative addresses in its
        // headers become pointers by adding base.
        const auto* base = reinterpret_cast<const unsigned char*> (module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*> (base + dos->e_lfanew);
        const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];

        // A module without an export directory has size 0 here and yields the empty set.
        if (directory.Size > 0)
        {
            const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*> (base + directory.VirtualAddress);
            const auto* nameOffsets = reinterpret_cast<const DWORD*> (base + exports->AddressOfNames);

            // Walks the name table, so an export that has an ordinal but no name is not listed.
            // Each name is copied into the set, which has to happen before FreeLibrary may unmap
            // the module.
            for (DWORD i = 0; i < exports->NumberOfNames; ++i)
                names.insert (reinterpret_cast<const char*> (base + nameOffsets[i]));
        }

        FreeLibrary (module);
        return names;
    }
   #else
    /** The names of the defined symbols in an ELF file's dynamic symbol table that other
        files can bind to. */
    std::set<std::string> exportedSymbols (const std::string& path)
    {
        // A file that cannot be opened leaves bytes empty; the header read then fails and the
        // result is the empty set.
        std::ifstream file (path, std::ios::binary);
        const std::vector<char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
        std::set<std::string> names;

        // Copies a structure out of the file image and reports whether it lay wholly inside. The
        // test against the size comes first, so the subtraction cannot wrap: with 100 bytes,
        // offset 96 leaves 4, too few for an 8-byte value, and offset 200 is refused before
        // subtracting.
        auto read = [&bytes] (uint64_t offset, auto& value)
        {
            if (offset > bytes.size() || bytes.size() - offset < sizeof (value))
                return false;

            // Copied rather than cast, since an offset in the file need not be aligned for the
            // structure.
            std::memcpy (&value, bytes.data() + offset, sizeof (value));
            return true;
        };

        Elf64_Ehdr header {};

        // The Elf64 structures below fit 64-bit files only, so anything else is turned away with
        // an empty set.
        if (! read (0, header) || std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
            return names;

        for (uint64_t i = 0; i < header.e_shnum; ++i)
        {
            Elf64_Shdr section {}, strings {};

            // A symbol table holds offsets into a string table, and sh_link is the index of that
            // table's section header. Both headers have to be readable before any symbol is looked
            // at.
            if (! read (header.e_shoff + i * header.e_shentsize, section) || section.sh_type != SHT_DYNSYM
                 || ! read (header.e_shoff + section.sh_link * header.e_shentsize, strings))
                continue;

            for (uint64_t s = 0; s < section.sh_size / sizeof (Elf64_Sym); ++s)
            {
                Elf64_Sym symbol {};

                // An undefined symbol is one the file imports, and a local one cannot be bound to
                // from outside; neither counts as an export.
                if (! read (section.sh_offset + s * sizeof (Elf64_Sym), symbol)
                     || symbol.st_shndx == SHN_UNDEF || ELF64_ST_BIND (symbol.st_info) == STB_LOCAL)
                    continue;

                const auto nameOffset = strings.sh_offset + symbol.st_name;

                // The length is bounded by the end of the file, so a name without a terminator
                // does not read past the buffer.
                if (nameOffset < bytes.size())
                    names.insert (std::string (bytes.data() + nameOffset, strnlen (bytes.data() + nameOffset, bytes.size() - nameOffset)));
            }
        }

        return names;
    }
   #endif

    class HostSurfaceTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (host.effect(), nullptr) << "could not load " << QUELLARN_PLUGIN_PATH;
        }

        /** A string answer read from a buffer prefilled with a marker byte, so that writes
            beyond the terminator show. */
        struct MarkedText
        {
            std::string text;
            bool writtenBeyondTerminator;
        };

        // Sends an opcode that answers with text and splits the buffer at the first zero byte.
        // After an answer of "Hi", bytes 0 to 2 are written and the other 125 must still hold
        // 0x7f. If no zero byte is found, the text is the whole buffer and the flag is set, so a
        // call that wrote nothing does not pass for an empty string.
        MarkedText markedString (int opcode, int index)
        {
            constexpr char marker = 0x7f;
            std::vector<char> buffer (128, marker);
            host.dispatch (opcode, index, 0, buffer.data());

            const auto end = std::find (buffer.begin(), buffer.end(), '\0');
            // Starts one past the terminator, but only if there is one; stepping past buffer.end()
            // would be undefined.
            const auto beyond = std::find_if (end == buffer.end() ? end : end + 1, buffer.end(),
                                              [] (char c) { return c != marker; });
            return { std::string (buffer.begin(), end), end == buffer.end() || beyond != buffer.end() };
        }

        VstHost host { QUELLARN_PLUGIN_PATH };
    };
}

//==============================================================================
TEST_F (HostSurfaceTest, PublishesTheCharacteristicsOfTheEffectRecord)
{
    const auto& effect = *host.effect();
    EXPECT_EQ (effect.magic, 0x56737450);
    EXPECT_EQ (effect.uniqueID, 0x5A6B7776);
    EXPECT_EQ (effect.version, 101);
    EXPECT_EQ (effect.numPrograms, 0);
    EXPECT_EQ (effect.numParams, numParameters);
    EXPECT_EQ (effect.numInputs, 2);
    EXPECT_EQ (effect.numOutputs, 2);
    EXPECT_EQ (effect.initialDelay, 0);

    // has an editor (bit 0), replacing (4), programs are chunks (5), no sound in stop (9);
    // neither a synth (8) nor 64-bit processing (12)
    EXPECT_EQ (effect.flags, (1 << 0) | (1 << 4) | (1 << 5) | (1 << 9));
    EXPECT_NE (effect.processReplacing, nullptr);

    // Starting at another sample rate must not bring in a delay, so the field is read again from
    // the record.
    host.resume (48000.0, blockSize);
    EXPECT_EQ (host.effect()->initialDelay, 0);
}

TEST_F (HostSurfaceTest, AnswersTheDispatcherAsPublished)
{
    struct Row { int opcode; intptr_t value; intptr_t answer; const char* what; };

    const Row rows[] {
        { 77, 1, 0,    "64-bit processing refused" },
        { 77, 0, 1,    "32-bit processing taken" },
        { 49, 0, 101,  "vendor version" },
        { 58, 0, 2400, "VST version" },
        { 35, 0, 1,    "category effect" },
        { vstGetTailSize, 0, 0, "tail size" },
        { 3,  0, 0,    "current program" }
    };

    // Only the value argument varies between rows; the index stays 0. Opcode 77 appears twice
    // because the value selects the precision asked about, and just the 32-bit one is taken.
    for (const auto& row : rows)
        EXPECT_EQ (host.dispatch (row.opcode, 0, row.value), row.answer) << row.what;

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (host.dispatch (26, i), 1) << "parameter " << i << " automatable";

    struct TextRow { int opcode; const char* text; };

    const TextRow texts[] {
        { 45, "Quellarn" },        // effect name
        { 48, "Quellarn" },        // product string
        { 47, "Vormo_Patchex" }    // vendor string
    };

    // The terminator check matters as much as the text: a host may pass a buffer little longer
    // than the string.
    for (const auto& row : texts)
    {
        const auto answer = markedString (row.opcode, 0);
        EXPECT_EQ (answer.text, row.text) << row.opcode;
        EXPECT_FALSE (answer.writtenBeyondTerminator) << row.opcode;
    }
}

TEST_F (HostSurfaceTest, AnswersCanDoFromItsTableAndZeroForAnythingElse)
{
    struct Group { intptr_t answer; std::vector<std::string> texts; };

    // Three kinds of answer: 1 for yes, -1 for a definite no, 0 for a text the plug-in does not
    // know. The near misses in the last group show that the match is exact: another capital, a
    // trailing space and an empty text all get 0.
    const Group groups[] {
        { 1,  { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents",
                "receiveVstTimeInfo", "conformsToWindowRules", "bypass" } },
        { -1, { "sendVstEvents", "sendVstMidiEvent", "sendVstMidiEvents", "openCloseAnyThread" } },
        { 0,  { "supportsViewDpiScaling", "hasCockosExtensions", "MPE", "offline",
                "Bypass", "bypass ", "" } }
    };

    for (const auto& group : groups)
    {
        // Taken by value, because dispatch needs a pointer to writable characters and the table is
        // const.
        for (auto text : group.texts)
            EXPECT_EQ (host.dispatch (51, 0, 0, text.data()), group.answer) << '"' << text << '"';
    }

    EXPECT_EQ (host.dispatch (51, 0, 0, nullptr), 0);
}

TEST_F (HostSurfaceTest, CutsParameterNamesTo15BytesAndTextsTo23)
{
    struct Row { int index; const char* name; };

    // Names either fit whole or lose their tail: the 16 bytes of DrillRatioModSrc become the 15 of
    // DrillRatioModSr.
    const Row rows[] {
        { 0,  "FxSeqRate" },
        { 42, "FilterCutModSrc" },      // 15 bytes whole
        { 51, "DrillRatioModSr" },      // DrillRatioModSrc
        { 55, "MetalizerTimeMo" },      // MetalizerTimeModDepth
        { 66, "Lfo1A_SyncedRat" }       // Lfo1A_SyncedRate
    };

    for (const auto& row : rows)
        EXPECT_EQ (markedString (effGetParamName, row.index).text, row.name);

    // Both ends of the range are tried, since the display text depends on the value and its length
    // may differ between them.
    for (auto value : { 0.0f, 1.0f })
    {
        for (int i = 0; i < numParameters; ++i)
        {
            host.setParameter (i, value);
            const auto name = markedString (effGetParamName, i);
            const auto text = markedString (effGetParamDisplay, i);

            EXPECT_FALSE (name.text.empty()) << i;
            EXPECT_LE (name.text.size(), 15u) << i;
            EXPECT_FALSE (name.writtenBeyondTerminator) << i;
            EXPECT_FALSE (text.text.empty()) << i;
            EXPECT_LE (text.text.size(), 23u) << i;
            EXPECT_FALSE (text.writtenBeyondTerminator) << i;
            EXPECT_EQ (markedString (effGetParamLabel, i).text, "") << i;
        }
    }

    // One below, one above and far above the valid range of 0 to 84. The expected empty text needs
    // a terminator in the first byte; an untouched buffer would come back as 128 marker bytes.
    for (auto index : { -1, numParameters, 100000 })
    {
        EXPECT_EQ (markedString (effGetParamName, index).text, "") << index;
        EXPECT_EQ (markedString (effGetParamDisplay, index).text, "") << index;
    }
}

TEST_F (HostSurfaceTest, HasNoPrograms)
{
    EXPECT_EQ (markedString (effGetProgramName, 0).text, "");

    char name[32] = "unchanged";
    EXPECT_EQ (host.dispatch (effGetProgramNameIndexed, 5, 0, name), 0);

    // With no programs to choose from, selecting number 3 leaves the current program at 0.
    host.dispatch (effSetProgram, 0, 3);
    EXPECT_EQ (host.dispatch (effGetProgram), 0);
}

TEST_F (HostSurfaceTest, NamesPinsAfterTheChannelsAndFlagsThemUntilAnArrangementIsSet)
{
    // Inputs and outputs have to answer alike, for both valid indexes and for the first ones
    // outside them, 2 and -1.
    for (auto isInput : { true, false })
    {
        for (int index = 0; index < 2; ++index)
        {
            VstPinProperties pin {};
            ASSERT_EQ (host.pinProperties (isInput, index, pin), 1) << isInput << index;

            const auto expectedLabel = std::to_string (index + 1);
            EXPECT_EQ (std::string (pin.label), expectedLabel);
            EXPECT_EQ (std::string (pin.shortLabel), expectedLabel);
            EXPECT_EQ (pin.flags, 1 | 2) << "active and a stereo pair";
        }

        VstPinProperties pin {};
        EXPECT_EQ (host.pinProperties (isInput, 2, pin), 0);
        EXPECT_EQ (host.pinProperties (isInput, -1, pin), 0);
        EXPECT_EQ (host.dispatch (isInput ? effGetInputProperties : effGetOutputProperties, 0, 0, nullptr), 0);
    }
}

TEST_F (HostSurfaceTest, AcceptsOneToOneAndTwoToTwoAndKeepsTheConfigurationOnARefusal)
{
    // Checks all four pins against one set of flags and one arrangement. Both indexes must answer
    // in mono too, and the labels stay "1" and "2" whatever the arrangement. An ASSERT in here
    // leaves just this lambda, not the test.
    auto expectPins = [this] (int flags, int arrangementType)
    {
        for (auto isInput : { true, false })
        {
            for (int index = 0; index < 2; ++index)
            {
                VstPinProperties pin {};
                ASSERT_EQ (host.pinProperties (isInput, index, pin), 1);
                EXPECT_EQ (pin.flags, flags) << isInput << index;
                EXPECT_EQ (pin.arrangementType, arrangementType) << isInput << index;
                EXPECT_EQ (std::string (pin.label), std::to_string (index + 1));
            }
        }
    };

    constexpr int mono = 0, stereo = 1, useSpeaker = 4;

    EXPECT_EQ (host.setSpeakerArrangement (mono, 1, mono, 1), 1);
    EXPECT_EQ (host.speakerChannelCounts(), std::make_pair (1, 1));
    expectPins (useSpeaker, mono);

    // Runs a block in the mono layout, to show that it can process with one channel each way and
    // not merely accept the arrangement. It is suspended again before the next arrangement is
    // tried.
    host.resume (44100.0, blockSize);
    const auto monoInput = noiseChannels (1, 7);
    EXPECT_EQ (processBlock (host, monoInput).size(), 1u);
    host.suspend();

    // Asked for while 1 in 1 out is active, so a refusal that fell back to stereo would show in
    // the counts and the pins.
    EXPECT_EQ (host.setSpeakerArrangement (stereo, 2, mono, 1), 0);
    EXPECT_EQ (host.speakerChannelCounts(), std::make_pair (1, 1));
    expectPins (useSpeaker, mono);

    EXPECT_EQ (host.setSpeakerArrangement (stereo, 2, stereo, 2), 1);
    EXPECT_EQ (host.speakerChannelCounts(), std::make_pair (2, 2));
    expectPins (useSpeaker, stereo);

    struct Refused { int numInputs, numOutputs; };

    // Covers unequal counts, none, too many and negative ones. After each refusal the counts must
    // still be 2 and 2, so no refused request can leave a trace for the next.
    for (auto refused : { Refused { 1, 2 }, Refused { 2, 1 }, Refused { 0, 0 }, Refused { 3, 3 },
                          Refused { 8, 8 }, Refused { 2, 0 }, Refused { -1, -1 } })
    {
        EXPECT_EQ (host.setSpeakerArrangement (stereo, refused.numInputs, stereo, refused.numOutputs), 0)
            << refused.numInputs << " in, " << refused.numOutputs << " out";
        EXPECT_EQ (host.speakerChannelCounts(), std::make_pair (2, 2));
    }

    // A request without arrangements is refused as well, and the pins below show that stereo
    // survived it.
    EXPECT_EQ (host.dispatch (effSetSpeakerArrangement, 0, 0, nullptr), 0);
    expectPins (useSpeaker, stereo);
}

TEST_F (HostSurfaceTest, TakesTheRealNumbersOfTheOpcodesTheHeadersLeaveUnnamed)
{
    EXPECT_EQ (host.dispatch (vstGetNumMidiInputChannels), 16);
    EXPECT_EQ (host.dispatch (vstGetNumMidiOutputChannels), 0);
    // Switching bypass on and switching it off are both answered with 1; the answer says the call
    // was handled, not which state is set.
    EXPECT_EQ (host.dispatch (vstSetBypass, 0, 1), 1);
    EXPECT_EQ (host.dispatch (vstSetBypass, 0, 0), 1);

    // No host sends the headers' placeholders; they reach nothing.
   #pragma GCC diagnostic push
   #pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_EQ (host.dispatch (effGetNumMidiInputChannels), 0);
    EXPECT_EQ (host.dispatch (effSetBypass, 0, 1), 0);
   #pragma GCC diagnostic pop
}

//==============================================================================
TEST_F (HostSurfaceTest, BypassPassesTheAudioUntouchedAndRunsNothingOfTheEngine)
{
    // Without settings that alter the sound, an engine still running could return its input
    // unchanged and the comparison below would prove nothing.
    setAudibleSettings (host);
    host.setParameter (2, 1.0f);     // FxSeqRandom: a request the next block serves
    host.setParameter (21, 1.0f);    // DWSeqRandom
    startPlaying (host);

    ASSERT_EQ (host.dispatch (vstSetBypass, 0, 1), 1);
    // Drops the calls made while setting up, so that the checks at the end see just the bypassed
    // blocks.
    host.calls.clear();

    for (unsigned int block = 0; block < 6; ++block)
    {
        host.timeInfo.samplePos = static_cast<double> (block * blockSize);
        const auto input = noiseChannels (2, block + 1);
        // An exact comparison of every sample in both channels; even a rounding difference would
        // fail.
        EXPECT_EQ (processBlock (host, input), input) << "block " << block;
    }

    // The random fills would have switched these off and told the host.
    EXPECT_EQ (host.getParameter (2), 1.0f);
    EXPECT_EQ (host.getParameter (21), 1.0f);
    EXPECT_TRUE (host.callsWith (audioMasterAutomate).empty());
    EXPECT_TRUE (host.callsWith (audioMasterBeginEdit).empty());
    EXPECT_TRUE (host.callsWith (audioMasterEndEdit).empty());
}

TEST_F (HostSurfaceTest, BypassOffResumesTheEngineWhereItStopped)
{
    // Two instances under the same settings; one of them is bypassed for a block between
    // two others. If nothing of its engine ran meanwhile, it goes on exactly as the one
    // that never saw that block.
    VstHost other { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (other.effect(), nullptr);

    for (auto* instance : { &host, &other })
    {
        setAudibleSettings (*instance);
        startPlaying (*instance);
    }

    const auto first = noiseChannels (2, 11);
    // Shows that the two instances agree before the bypass, so a difference in the last block can
    // be put down to the skipped one.
    EXPECT_EQ (processBlock (host, first), processBlock (other, first));

    ASSERT_EQ (host.dispatch (vstSetBypass, 0, 1), 1);
    // Only the bypassed instance gets a block at position 512; the other one is left out of it.
    host.timeInfo.samplePos = blockSize;
    const auto skipped = noiseChannels (2, 12);
    EXPECT_EQ (processBlock (host, skipped), skipped);
    ASSERT_EQ (host.dispatch (vstSetBypass, 0, 0), 1);

    // Both instances are put at sample 1024, so they see the same transport and differ only in
    // what happened between the blocks.
    host.timeInfo.samplePos = other.timeInfo.samplePos = 2.0 * blockSize;
    const auto last = noiseChannels (2, 13);
    EXPECT_EQ (processBlock (host, last), processBlock (other, last));
}

//==============================================================================
TEST_F (HostSurfaceTest, ExportsOnlyItsEntry)
{
    // Compares whole sets, so an extra symbol fails as much as a missing entry. A file that could
    // not be read gives the empty set and fails too.
    EXPECT_EQ (exportedSymbols (QUELLARN_PLUGIN_PATH), std::set<std::string> { "VSTPluginMain" });
}

TEST_F (HostSurfaceTest, EachInstanceCallsOnlyItsOwnHostWithRealOpcodes)
{
    // The second host is made on a thread of its own, as hosts that scan or load
    // plug-ins in the background do; each host gives the plug-in its own callback.
    std::unique_ptr<VstHost> second;
    // Joined at once, so second is written before this thread reads it.
    std::thread ([&second] { second = std::make_unique<VstHost> (QUELLARN_PLUGIN_PATH); }).join();
    ASSERT_NE (second, nullptr);
    ASSERT_NE (second->effect(), nullptr);

    startPlaying (host);
    startPlaying (*second);

    // Three blocks here against one below, so that time requests reaching the wrong host would
    // upset the counts.
    for (int block = 0; block < 3; ++block)
        processBlock (host, noiseChannels (2, 20));

    processBlock (*second, noiseChannels (2, 21));
    host.setParameter (41, 0.5f);
    second->dispatch (vstSetBypass, 0, 1);

    struct Expected { VstHost* host; size_t blocks; };

    // Holds each host to its own record: the number of blocks it processed itself, and calls that
    // carry its own effect.
    for (auto expected : { Expected { &host, 3 }, Expected { second.get(), 1 } })
    {
        auto& calls = expected.host->calls;
        ASSERT_FALSE (calls.empty());

        // The version request comes while the plug-in is still being created. There is no effect
        // record to pass yet, so the pointer is null.
        EXPECT_EQ (calls.front().opcode, audioMasterVersion);
        EXPECT_EQ (calls.front().effect, nullptr);
        EXPECT_EQ (expected.host->callsWith (audioMasterVersion).size(), 1u);
        EXPECT_EQ (expected.host->callsWith (audioMasterWantMidi).size(), 1u);
        // One time request per processed block, so 3 for the first host and 1 for the second.
        EXPECT_EQ (expected.host->callsWith (audioMasterGetTime).size(), expected.blocks);

        // Starts at 1, because call 0 is the version request with the null effect. Each later call
        // must name this host's effect; one sent through the other instance's callback would carry
        // the wrong pointer.
        for (size_t i = 1; i < calls.size(); ++i)
        {
            EXPECT_EQ (calls[i].effect, expected.host->effect()) << "call " << i << ", opcode " << calls[i].opcode;
            EXPECT_FALSE (VstNumbers::isPlaceholder (calls[i].opcode)) << calls[i].opcode;
        }
    }
}

//==============================================================================
TEST (VstNumbersTest, SendsHostsTheRealNumbersAndNoPlaceholder)
{
   #pragma GCC diagnostic push
   #pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The juce column is the number as the headers define it, the host column the one that has to
    // go out.
    struct Row { int juce; int host; };

    // Some names stand for placeholders that need translating, while others such as
    // audioMasterAutomate must come out as the number hosts know. The last two rows have no number
    // to send and map to noOpcode.
    const Row rows[] {
        { audioMasterIOChanged, 13 },
        { audioMasterUpdateDisplay, 42 },
        { audioMasterVendorSpecific, 50 },
        { audioMasterAutomate, 0 },
        { audioMasterGetTime, 7 },
        { audioMasterEndEdit, 44 },
        { audioMasterCloseWindow, VstNumbers::noOpcode },
        { audioMasterGetDirectory, VstNumbers::noOpcode }
    };
   #pragma GCC diagnostic pop

    for (const auto& row : rows)
        EXPECT_EQ (VstNumbers::toHostOpcode (row.juce), row.host) << row.juce;
}
