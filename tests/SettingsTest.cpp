/*
 * Checks how the processor keeps controller numbers and the editor size in a settings file. The
 * file is read when a processor is constructed and written when it is destroyed, so the tests
 * write it before making an instance and look at it after closing one. Inner scopes and unique_ptr
 * resets fix the moment of closing. Several instances share the one file, and what it holds in the
 * end depends on the order in which they close.
 */
#include "ProcessorFixture.h"
#include "PersistenceHelpers.h"

#include <map>

namespace
{
    class SettingsTest  : public testing::Test
    {
    protected:
        // The values go into the document unescaped, so callers pass complete VALUE elements with
        // XML-safe text.
        void writeSettings (const std::string& values)
        {
            writeBytes (home.settingsFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>" + values + "</PROPERTIES>\n");
        }

        /** The file's keys and values, read as the framework's properties format. */
        std::map<std::string, std::string> storedSettings() const
        {
            // Stays empty when the text does not parse or has another root element; at() on a
            // missing key then throws and fails the test.
            std::map<std::string, std::string> stored;
            const auto xml = juce::parseXML (juce::String (readBytes (home.settingsFile())));

            if (xml != nullptr && xml->hasTagName ("PROPERTIES"))
                for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                    stored[value->getStringAttribute ("name").toStdString()] = value->getStringAttribute ("val").toStdString();

            return stored;
        }

        // A fixture member, so it is set up before the processors in a test body and outlives
        // them, including what they write on closing.
        TemporaryHome home;
    };
}

TEST_F (SettingsTest, WithoutAFileNothingIsLearnedAndTheEditorOpensAtItsDefault)
{
    {
        QuellarnAudioProcessor processor;

        for (auto* parameter : processor.parameters)
            EXPECT_EQ (parameter->midiCC.load(), -1);

        EXPECT_EQ (processor.lastEditorWidth, 1000.0f);
        EXPECT_EQ (processor.lastEditorHeight, 600.0f);
        EXPECT_FALSE (std::filesystem::exists (home.settingsFile()));

        processor.parameters[FilterCut]->midiCC.store (20);
    }

    // The processor is gone by now and has written its file. Controllers that were not learned are
    // stored too, as -1, but no editor size, since none was set.
    const auto stored = storedSettings();
    EXPECT_EQ (stored.size(), 85u);
    EXPECT_EQ (stored.at ("FilterCutCC"), "20");
    EXPECT_EQ (stored.at ("FxSeqRateCC"), "-1");
    EXPECT_EQ (stored.at ("Lfo2B_RetriggerCC"), "-1");
}

TEST_F (SettingsTest, ReadsControllersAndSizeWithCaseSensitiveKeys)
{
    // Text that is no number reads as controller 0, not as the unlearned -1, and the spaces around
    // 7 are skipped. Keys in the wrong case count as absent, so FilterMorph stays at -1 and the
    // height at 600, while the valid width is still taken.
    writeSettings ("<VALUE name=\"FilterCutCC\" val=\"20\"/>"
                   "<VALUE name=\"FilterResCC\" val=\"abc\"/>"
                   "<VALUE name=\"filtermorphcc\" val=\"30\"/>"
                   "<VALUE name=\"DrillSizeCC\" val=\" 7 \"/>"
                   "<VALUE name=\"LastWidth\" val=\"1234.5\"/>"
                   "<VALUE name=\"lastheight\" val=\"900\"/>");

    QuellarnAudioProcessor processor;
    EXPECT_EQ (processor.parameters[FilterCut]->midiCC.load(), 20);
    EXPECT_EQ (processor.parameters[FilterRes]->midiCC.load(), 0);
    EXPECT_EQ (processor.parameters[FilterMorph]->midiCC.load(), -1);
    EXPECT_EQ (processor.parameters[DrillSize]->midiCC.load(), 7);
    EXPECT_EQ (processor.lastEditorWidth, 1234.5f);
    EXPECT_EQ (processor.lastEditorHeight, 600.0f);
}

TEST_F (SettingsTest, OnlyASaneStoredSizeIsTaken)
{
    struct Row { const char* width; const char* height; float expectedWidth, expectedHeight; };
    // Both sides must lie in 1..16384, ends included. One bad side discards the pair: 800 with an
    // infinite height gives 1000 x 600, not 800 x 600.
    const Row rows[] = { { "5000", "100", 5000.0f, 100.0f },
                         { "1", "16384", 1.0f, 16384.0f },
                         { "0", "600", 1000.0f, 600.0f },
                         { "abc", "600", 1000.0f, 600.0f },
                         { "nan", "600", 1000.0f, 600.0f },
                         { "800", "inf", 1000.0f, 600.0f },
                         { "800", "1e999", 1000.0f, 600.0f },
                         { "-800", "600", 1000.0f, 600.0f },
                         { "16385", "600", 1000.0f, 600.0f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.width << " x " << row.height);
        // Written anew before the processor is made; the previous row's instance is already closed
        // and cannot write over it.
        writeSettings (std::string ("<VALUE name=\"LastWidth\" val=\"") + row.width + "\"/>"
                       + "<VALUE name=\"LastHeight\" val=\"" + row.height + "\"/>");

        QuellarnAudioProcessor processor;
        EXPECT_EQ (processor.lastEditorWidth, row.expectedWidth);
        EXPECT_EQ (processor.lastEditorHeight, row.expectedHeight);
    }
}

TEST_F (SettingsTest, StoresTheEditorSizeAsPlainNumbers)
{
    {
        QuellarnAudioProcessor processor;
        processor.setLastEditorSize (1000.0f, 600.0f);
        processor.setLastEditorSize (1234.5f, 743.0f);
        EXPECT_EQ (processor.lastEditorWidth, 1234.5f);
    }

    const auto stored = storedSettings();
    EXPECT_EQ (stored.at ("LastWidth"), "1234.5");
    EXPECT_EQ (stored.at ("LastHeight"), "743");

    QuellarnAudioProcessor next;
    EXPECT_EQ (next.lastEditorWidth, 1234.5f);
    EXPECT_EQ (next.lastEditorHeight, 743.0f);
}

TEST_F (SettingsTest, TheInstanceClosedLastDecides)
{
    auto a = std::make_unique<QuellarnAudioProcessor>();
    auto b = std::make_unique<QuellarnAudioProcessor>();

    a->parameters.getUnchecked (FilterCut)->midiCC.store (20);
    a.reset();
    EXPECT_EQ (storedSettings().at ("FilterCutCC"), "20");

    // An instance made after A closed reads A's map; B, open all along, does not.
    QuellarnAudioProcessor c;
    EXPECT_EQ (c.parameters[FilterCut]->midiCC.load(), 20);

    b->parameters.getUnchecked (FilterRes)->midiCC.store (5);
    b.reset();

    // B writes its whole map without merging: its own -1 for FilterCut replaces the 20 that A
    // stored.
    const auto stored = storedSettings();
    EXPECT_EQ (stored.at ("FilterCutCC"), "-1");
    EXPECT_EQ (stored.at ("FilterResCC"), "5");
}

TEST_F (SettingsTest, ClosingAnUnchangedInstanceWritesNothing)
{
    {
        // With no file yet, even an untouched instance writes one on closing.
        QuellarnAudioProcessor first;
    }

    ASSERT_TRUE (std::filesystem::exists (home.settingsFile()));

    {
        QuellarnAudioProcessor unchanged;
        // Removed while the instance is open, so a write on closing would show as a file that
        // exists again.
        std::filesystem::remove (home.settingsFile());
    }

    EXPECT_FALSE (std::filesystem::exists (home.settingsFile()));
}
