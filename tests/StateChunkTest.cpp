/*
 * Pins the saved state of the processor: eight header bytes, one XML element as text, and a
 * closing zero byte. One half of the tests takes a chunk from getStateInformation and checks its
 * text or restores it; the other half builds documents by hand and passes them through makeChunk
 * and setChunk. Afterwards they compare parameter values, controllers, the preset name and the
 * events the host received. Restoring also has to leave pending learning requests and the
 * last-parameter display as they were.
 */
#include "ProcessorFixture.h"
#include "PersistenceHelpers.h"
#include "XmlText.h"

#include <cstring>

namespace
{
    class StateChunkTest  : public ProcessorTest
    {
    protected:
        // Cuts the eight header bytes and the closing zero off a fresh chunk. The block must hold
        // at least nine bytes, or the end of the range would lie before its start.
        std::string chunkText()
        {
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            const auto* bytes = static_cast<const char*> (block.getData());
            return std::string (bytes + 8, bytes + block.getSize() - 1);
        }

        // Passes the bytes on as they are, so the caller supplies the header and the closing zero.
        void setChunk (const std::string& bytes)
        {
            processor->setStateInformation (bytes.data(), (int) bytes.size());
        }
    };
}

TEST_F (StateChunkTest, FreshInstanceWritesTheDefaultsInOneLine)
{
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    const auto size = block.getSize();

    // Stops the test before the header bytes are indexed in a block too short to hold them.
    ASSERT_GT (size, 9u);
    EXPECT_EQ (std::vector<unsigned char> (bytes, bytes + 4), (std::vector<unsigned char> { 0x56, 0x43, 0x32, 0x21 }));

    // The text length, lowest byte first. Putting it together by shifts gives the same result on
    // any byte order, and unsigned bytes keep values above 127 from turning negative.
    const auto n = (size_t) bytes[4] | ((size_t) bytes[5] << 8) | ((size_t) bytes[6] << 16) | ((size_t) bytes[7] << 24);
    // The 9 is the eight header bytes plus the closing zero, which the length field does not
    // count.
    EXPECT_EQ (size, n + 9);
    EXPECT_EQ (bytes[8 + n], 0);

    const std::string text (reinterpret_cast<const char*> (bytes) + 8, n);
    const std::string start = "<QUELLARN_STATE PresetName=\"Init\" FxSeqRate=\"0.666666687\" FxSeqRateCC=\"-1\""
                              " FxSeqLength=\"1\" FxSeqLengthCC=\"-1\" FxSeqRandom=\"0\" FxSeqRandomCC=\"-1\"";
    const std::string end = " Lfo2B_Retrigger=\"0\" Lfo2B_RetriggerCC=\"-1\"/>";

    EXPECT_EQ (text.substr (0, start.size()), start);
    // The subtraction below is unsigned and would wrap around if the text were shorter than the
    // expected end.
    ASSERT_GE (text.size(), end.size());
    EXPECT_EQ (text.substr (text.size() - end.size()), end);

    for (const auto* expected : { " FilterCut=\"1\" FilterCutCC=\"-1\" ", " DrillSize=\"0.137931034\" ",
                                  " MetalizerTime=\"0.130434781\" ", " Lfo1A_Rate=\"0.223606795\" ",
                                  " DrillRatio=\"0.5\" ", " Lfo1_Morph=\"0.5\" " })
        EXPECT_NE (text.find (expected), std::string::npos) << expected;

    // The preset name plus a value and a controller for each of 85 parameters: 1 + 2 * 85 = 171.
    EXPECT_EQ (countOf (text, "=\""), 171);
    EXPECT_EQ (text.find_first_of ("\r\n"), std::string::npos);
}

TEST_F (StateChunkTest, RestoresEveryValueControllerAndName)
{
    // A fixed seed, so a failure repeats with the same values on the next run.
    juce::Random random (42);

    for (int i = 0; i < numParameters; ++i)
    {
        processor->parameters[i]->setValue (random.nextFloat());
        // Every third parameter stays unlearned at -1; the others get a controller in 0..127.
        processor->parameters[i]->midiCC.store (i % 3 == 0 ? -1 : random.nextInt (128));
    }

    // The name holds the characters that need escaping inside an attribute, and one beyond ASCII.
    processor->setCurrentPresetName (juce::CharPointer_UTF8 ("Bass & \"Drums\" <caf\xc3\xa9>"));

    std::vector<float> values;
    std::vector<int> controllers;

    for (int i = 0; i < numParameters; ++i)
    {
        values.push_back (valueOf (i));
        controllers.push_back (controllerOf (i));
    }

    juce::MemoryBlock block;
    processor->getStateInformation (block);

    const auto text = chunkText();
    // The accented letter is written as a numeric reference, which keeps this name plain ASCII in
    // the text.
    EXPECT_NE (text.find ("PresetName=\"Bass &amp; &quot;Drums&quot; &lt;caf&#233;&gt;\""), std::string::npos) << text.substr (0, 80);

    reopen();
    processor->setStateInformation (block.getData(), (int) block.getSize());

    for (int i = 0; i < numParameters; ++i)
    {
        // Compared exactly: the printed decimal must lead back to the same float, not to a near
        // one.
        EXPECT_EQ (valueOf (i), values[(size_t) i]) << i;
        EXPECT_EQ (controllerOf (i), controllers[(size_t) i]) << i;
    }

    EXPECT_EQ (processor->getCurrentPresetName(), juce::String (juce::CharPointer_UTF8 ("Bass & \"Drums\" <caf\xc3\xa9>")));
}

TEST_F (StateChunkTest, EveryNumberTheWriterPrintsReadsBackBitForBit)
{
    // Floats from 0 to 1 by their bit patterns, subnormals and exponent forms included,
    // and the values just below 1.
    for (juce::uint32 bits = 0; bits <= 0x3f800000u; bits += bits < 0x3f7fff00u ? 4093u : 1u)
    {
        // The step of 4093 is odd, so the low bits of the pattern vary along the way as well as
        // the exponent.
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        const auto text = XmlText::formatNumber ((double) value);
        const auto back = XmlText::readFloat (text);

        // Compares bits, since == would accept -0 for 0.
        ASSERT_EQ (std::memcmp (&back, &value, sizeof (value)), 0) << text << " from bits " << bits;
    }
}

TEST_F (StateChunkTest, ReadsDocumentsItDidNotWriteByTheRules)
{
    struct Row
    {
        const char* label;
        std::string text;
        float filterCut;      // expected afterwards; FilterCut starts at 0.5 with controller 9
        int filterCutCC;
        // UTF-8 bytes; a single space is expected when the attribute is absent. The last row
        // splits its literal before AB because a hex escape would swallow both letters as digits.
        const char* presetName;
    };

    // Numbers are read by prefix: " 0.5e-1xyz" gives 0.05 and " +12x" gives 12. Text without a
    // number, nan included, gives 0, which is in range and so replaces the value, while 1.5 and
    // infinity leave 0.5 standing. Controllers are not refused but saturate at the limits of int.
    // An absent controller becomes -1, replacing the 9.
    const Row rows[] =
    {
        { "tag and names in any case, first match wins",
          "<quellarn_state presetname=\"a\" filtercut=\"0.25\" FilterCut=\"0.75\" FILTERCUTcc=\"12\"/>", 0.25f, 12, "a" },
        { "declaration before the element",
          "<?xml version=\"1.0\"?>\n<QUELLARN_STATE FilterCut=\"0.125\" PresetName=\"b\"/>", 0.125f, -1, "b" },
        { "missing attributes take the defaults", "<QUELLARN_STATE/>", 0.5f, -1, " " },
        { "out of range keeps the value", "<QUELLARN_STATE FilterCut=\"1.5\"/>", 0.5f, -1, " " },
        { "not a number reads 0", "<QUELLARN_STATE FilterCut=\"abc\" FilterCutCC=\"abc\"/>", 0.0f, 0, " " },
        { "nan is not a number", "<QUELLARN_STATE FilterCut=\"nan\"/>", 0.0f, -1, " " },
        { "a number prefix counts", "<QUELLARN_STATE FilterCut=\" 0.5e-1xyz\" FilterCutCC=\" +12x\"/>", 0.05f, 12, " " },
        { "infinity is out of range", "<QUELLARN_STATE FilterCut=\"1e999\" FilterCutCC=\"-99999999999\"/>", 0.5f, std::numeric_limits<int>::min(), " " },
        { "a controller of 10,000 digits saturates", "<QUELLARN_STATE FilterCutCC=\"" + std::string (10000, '9') + "\"/>",
          0.5f, std::numeric_limits<int>::max(), " " },
        { "the first of two equal names wins", "<QUELLARN_STATE FilterCut=\"0.25\" FilterCut=\"0.75\"/>", 0.25f, -1, " " },
        { "single quotes, white space around =",
          "<QUELLARN_STATE PresetName = 'a\"b' FilterCut\t=\r\n'0.25'/>", 0.25f, -1, "a\"b" },
        { "attributes over several lines",
          "<QUELLARN_STATE\r\n    PresetName=\"c\"\r\n\tFilterCut=\"0.125\"\r\n    FilterCutCC=\"7\"\r\n/>", 0.125f, 7, "c" },
        { "BOM, declaration and comments around the element",
          "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- by hand -->\r\n"
          "<QUELLARN_STATE FilterCut=\"0.375\"/>\r\n<!-- end -->\r\n", 0.375f, -1, " " },
        { "end tag with white space", "<QUELLARN_STATE FilterCut=\"0.75\">\r\n </QUELLARN_STATE >", 0.75f, -1, " " },
        { "named entities and character references",
          "<QUELLARN_STATE PresetName=\"&lt;&amp;&gt;&quot;&apos;&#233;&#x41;&#0000000066;&#x1F600;\"/>", 0.5f, -1,
          "<&>\"'\xc3\xa9" "AB\xf0\x9f\x98\x80" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        // Set again for each row so none depends on the one before. No row expects controller 9 or
        // the name "unchanged", so a document that was ignored as a whole would fail.
        processor->parameters[FilterCut]->setValue (0.5f);
        processor->parameters[FilterCut]->midiCC.store (9);
        processor->setCurrentPresetName ("unchanged");

        setChunk (makeChunk (row.text));

        EXPECT_EQ (valueOf (FilterCut), row.filterCut);
        EXPECT_EQ (controllerOf (FilterCut), row.filterCutCC);
        EXPECT_EQ (processor->getCurrentPresetName(), juce::String (juce::CharPointer_UTF8 (row.presetName)));
    }

    // A length field beyond the data: the text is cut at the data's end and still whole.
    setChunk (makeChunk ("<QUELLARN_STATE FilterCut=\"0.375\"/>", 1000, false));
    // The last row left 0.5, so 0.375 can only come from this chunk.
    EXPECT_EQ (valueOf (FilterCut), 0.375f);
}

TEST_F (StateChunkTest, TellsTheHostEveryParameterWithTheValueItHolds)
{
    processor->parameters[FilterCut]->setValue (0.5f);
    setChunk (makeChunk ("<QUELLARN_STATE FilterCut=\"1.5\" FilterRes=\"0.25\"/>"));

    // One event per parameter, including those the document does not mention. An assertion,
    // because the loop indexes the events.
    ASSERT_EQ (host.events.size(), (size_t) numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (host.events[(size_t) i].kind, HostRecorder::change);
        EXPECT_EQ (host.events[(size_t) i].index, i);
        EXPECT_EQ (host.events[(size_t) i].value, valueOf (i));
    }

    // The refused 1.5 is not passed on; the host hears the value that was kept.
    EXPECT_EQ (host.events[FilterCut].value, 0.5f);
    EXPECT_EQ (host.events[FilterRes].value, 0.25f);
}

TEST_F (StateChunkTest, LeavesLearningRequestsAndTheDisplayAlone)
{
    processor->setParameterFromEditor (DrillRatio, 0.75f, true);
    processor->parameters[FilterCut]->learnArmed.store (true);
    processor->midiLearnActive.store (true);
    processor->clearMidiMapRequested.store (true);

    setChunk (makeChunk ("<QUELLARN_STATE DrillRatio=\"0.25\"/>"));

    EXPECT_EQ (valueOf (DrillRatio), 0.25f);
    EXPECT_TRUE (processor->parameters[FilterCut]->learnArmed.load());
    EXPECT_TRUE (processor->midiLearnActive.load());
    EXPECT_TRUE (processor->clearMidiMapRequested.load());
    // The display still shows the editor's 0.75 as "1.50 ", although the parameter itself now
    // holds 0.25.
    EXPECT_EQ (processor->getLastParameterName(), "DrillRatio");
    EXPECT_EQ (processor->getLastParameterText(), "1.50 ");
}
