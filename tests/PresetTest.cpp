/*
 * Checks how the processor saves, lists, proposes and loads preset files in a temporary home
 * folder. savePresetAs turns the parameter values into XML bytes, and loadPreset turns a file's
 * bytes back into values and a name. The list is a snapshot of the folder, taken when a processor
 * starts and again by savePresetAs, even when that saves nothing. Files written by hand therefore
 * need a reopen() or such a call before they are listed, whereas loadPreset takes a file directly.
 */
#include "ProcessorFixture.h"
#include "PersistenceHelpers.h"

#include <vector>

#include <sys/stat.h>

namespace
{
    class PresetTest  : public ProcessorTest
    {
    protected:
        juce::File presetFile (const std::string& name) const
        {
            return juce::File ((home.presetFolder() / name).string());
        }

        // Splits at CR LF alone, so a bare LF stays inside its line. Text that ends in CR LF gives
        // an empty last entry: "a\r\nb\r\n" becomes "a", "b" and "".
        std::vector<std::string> linesOf (const std::string& bytes) const
        {
            std::vector<std::string> lines;
            size_t start = 0;

            for (auto pos = bytes.find ("\r\n"); pos != std::string::npos; pos = bytes.find ("\r\n", start))
            {
                lines.push_back (bytes.substr (start, pos - start));
                start = pos + 2;
            }

            lines.push_back (bytes.substr (start));
            return lines;
        }
    };
}

TEST_F (PresetTest, SavingTheDefaultsAsInitWritesTheKnownBytes)
{
    EXPECT_TRUE (processor->savePresetAs (presetFile ("Init.qvp")));

    const auto bytes = readBytes (home.presetFolder() / "Init.qvp");
    const auto lines = linesOf (bytes);

    // Stops the test here if there are too few lines, since the fixed indices below would run past
    // the end.
    ASSERT_GT (lines.size(), 6u);
    EXPECT_EQ (lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ (lines[1], "");
    EXPECT_EQ (lines[2], " ");
    // Nine significant digits are enough to bring back the same float; 0.666666687 is the float
    // nearest to two thirds.
    EXPECT_EQ (lines[3], "<QUELLARN_PRESET PresetName=\"Init\" FxSeqRate=\"0.666666687\" FxSeqLength=\"1\" FxSeqRandom=\"0\"");
    // The indent is as wide as "<QUELLARN_PRESET", 16 characters, and the extra space is the one
    // that stands before each attribute.
    EXPECT_EQ (lines[4], std::string (16, ' ') + " FxSeqStep0=\"0\" FxSeqStep1=\"0\" FxSeqStep2=\"0\" FxSeqStep3=\"0\" FxSeqStep4=\"0\"");

    // Ends with the closing of the element and one CR LF; every continuation line is
    // indented, and nothing but CR LF ends a line.
    EXPECT_EQ (lines.back(), "");
    EXPECT_EQ (lines[lines.size() - 2].substr (lines[lines.size() - 2].size() - 2), "/>");
    EXPECT_EQ (countOf (bytes, "\n"), countOf (bytes, "\r\n"));

    // rfind with position 0 can match at the start alone, so a result of 0 means "begins with".
    // The bound leaves out the empty last entry.
    for (size_t i = 4; i + 1 < lines.size(); ++i)
        EXPECT_EQ (lines[i].rfind (std::string (16, ' ') + " ", 0), 0u) << lines[i];

    EXPECT_EQ (countOf (bytes, "=\""), 88);  // the declaration's two, then 86 attributes
    EXPECT_NE (bytes.find (" FilterCut=\"1\""), std::string::npos);
    // No attribute name ends in CC, so controller assignments stay out of the preset.
    EXPECT_EQ (bytes.find ("CC="), std::string::npos);
}

TEST_F (PresetTest, ChosenFileNamesBecomePresetFiles)
{
    struct Row { const char* chosen; const char* written; const char* name; };
    // The last extension is replaced, so "c.d.e" becomes "c.d.qvp". One that already reads qvp in
    // some case is kept as typed, and a name without one gets it added. The preset's name is the
    // written file's name without its extension.
    const Row rows[] = { { "My.Preset", "My.qvp", "My" },
                         { "Bass.QVP", "Bass.QVP", "Bass" },
                         { "a.txt", "a.qvp", "a" },
                         { "b", "b.qvp", "b" },
                         { "c.d.e", "c.d.qvp", "c.d" } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.chosen);
        // Cleared for each row, so the check below proves that this save set it.
        processor->presetListChanged.store (false);
        processor->savePresetAs (presetFile (row.chosen));

        EXPECT_TRUE (std::filesystem::exists (home.presetFolder() / row.written));
        EXPECT_EQ (processor->getCurrentPresetName(), row.name);
        EXPECT_TRUE (processor->getPresetNames().contains (row.name));
        EXPECT_TRUE (processor->presetListChanged.load());
    }

    EXPECT_FALSE (std::filesystem::exists (home.presetFolder() / "My.Preset"));
}

TEST_F (PresetTest, CancelledDialogWritesNothingButRelists)
{
    // "x" is no preset, yet the file is listed: listing goes by file name and does not read the
    // contents.
    writeBytes (home.presetFolder() / "Added.qvp", "x");
    processor->presetListChanged.store (false);

    EXPECT_FALSE (processor->savePresetAs (juce::File()));

    EXPECT_EQ (processor->getPresetNames(), juce::StringArray ("Added"));
    EXPECT_TRUE (processor->presetListChanged.load());
    EXPECT_EQ (processor->getCurrentPresetName(), "Init");
}

TEST_F (PresetTest, LoadingRestoresValuesAndNameButNoControllers)
{
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    juce::Random random (7);

    for (int i = 0; i < numParameters; ++i)
        processor->parameters[i]->setValue (random.nextFloat());

    // Read back from the parameters instead of keeping the random numbers, so the comparison is
    // with what was really stored.
    std::vector<float> saved;

    for (int i = 0; i < numParameters; ++i)
        saved.push_back (valueOf (i));

    const juce::String name (juce::CharPointer_UTF8 ("R&B caf\xc3\xa9"));
    processor->savePresetAs (presetFile (name.toStdString() + ".qvp"));

    const auto bytes = readBytes (home.presetFolder() / (name.toStdString() + ".qvp"));
    // The ampersand is escaped, and the two UTF-8 bytes c3 a9 come out as the one character 233.
    // The file's own name keeps both characters as they are.
    EXPECT_NE (bytes.find ("PresetName=\"R&amp;B caf&#233;\""), std::string::npos);

    reopen();
    // Set on the new processor, whose values cannot be left over from before the save. The events
    // are then cleared so that the later count covers the load alone.
    processor->parameters[FilterCut]->midiCC.store (33);
    host.events.clear();

    EXPECT_TRUE (processor->loadPreset (presetFile (name.toStdString() + ".qvp")));

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (valueOf (i), saved[(size_t) i]) << i;

    EXPECT_EQ (processor->getCurrentPresetName(), name);
    EXPECT_EQ (controllerOf (FilterCut), 33);

    // The host hears of every parameter, without gestures.
    ASSERT_EQ (host.events.size(), (size_t) numParameters);
    // A gesture would add begin and end events and push the count above one per parameter.
    EXPECT_EQ (host.events.front().kind, HostRecorder::change);
}

TEST_F (PresetTest, LoadingFollowsTheReadingRules)
{
    struct Row { const char* label; std::string text; float filterCut; float filterRes; const char* name; };
    // Both parameters start at 0.125, so that number in a row means "left alone". In the rejected
    // row "-0.5" leaves FilterCut at 0.125, while "inf" sets FilterRes to 0. The values are exact
    // in binary, so they can be compared without a tolerance.
    const Row rows[] =
    {
        { "tag in another case", "<quellarn_preset PresetName=\"x\" FilterCut=\"0.25\" FilterRes=\"0.5\"/>", 0.25f, 0.5f, "x" },
        { "missing FilterCut keeps it", "<QUELLARN_PRESET PresetName=\"y\" FilterRes=\"0.75\"/>", 0.125f, 0.75f, "y" },
        { "missing name is one space", "<QUELLARN_PRESET FilterCut=\"0.5\"/>", 0.5f, 0.125f, " " },
        { "rejected and unreadable values", "<QUELLARN_PRESET FilterCut=\"-0.5\" FilterRes=\"inf\"/>", 0.125f, 0.0f, " " },
        { "a byte order mark first", "\xef\xbb\xbf<QUELLARN_PRESET FilterCut=\"0.375\"/>", 0.375f, 0.125f, " " },
        { "written by another program",
          "<?xml version='1.0'?>\n<!-- exported -->\n<QUELLARN_PRESET PresetName='Pad &amp; Lead'\n\tFilterCut = '0.25'\n\tFilterRes=\"0.75\">\n</QUELLARN_PRESET>\n",
          0.25f, 0.75f, "Pad & Lead" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        processor->parameters[FilterCut]->setValue (0.125f);
        processor->parameters[FilterRes]->setValue (0.125f);
        writeBytes (home.presetFolder() / "rules.qvp", row.text);

        // True even for the row with rejected values: the result speaks for the file, not for each
        // value in it.
        EXPECT_TRUE (processor->loadPreset (presetFile ("rules.qvp")));
        EXPECT_EQ (valueOf (FilterCut), row.filterCut);
        EXPECT_EQ (valueOf (FilterRes), row.filterRes);
        EXPECT_EQ (processor->getCurrentPresetName(), row.name);
    }
}

TEST_F (PresetTest, ListsPresetsSortedIgnoringCaseAndPicksByNumber)
{
    // Written out of order and in mixed case. Plain byte order would give A, D, b, c, e.
    // "notes.txt" and "qvp", which has no dot, must stay out, as must the folder made below.
    for (const auto* name : { "b.qvp", "A.QVP", "c.Qvp", "e.qvp", "D.qvp", "notes.txt", "qvp" })
        writeBytes (home.presetFolder() / name, "<QUELLARN_PRESET/>");

    std::filesystem::create_directories (home.presetFolder() / "folder.qvp");
    reopen();

    const auto& list = processor->presetList;
    EXPECT_EQ (processor->getPresetNames(), juce::StringArray ({ "A", "b", "c", "D", "e" }));

    struct Row { int index; const char* file; };
    // An index past the end gives the last preset, so 5 and 100 both give e.qvp; -1 gives an empty
    // File.
    const Row rows[] = { { 0, "A.QVP" }, { 2, "c.Qvp" }, { 4, "e.qvp" }, { 5, "e.qvp" }, { 100, "e.qvp" }, { -1, nullptr } };

    for (const auto& row : rows)
        EXPECT_EQ (list.getPresetFile (row.index), row.file != nullptr ? presetFile (row.file) : juce::File()) << row.index;
}

TEST_F (PresetTest, EmptyFolderSelectsNothing)
{
    EXPECT_TRUE (std::filesystem::is_directory (home.presetFolder()));
    EXPECT_TRUE (processor->getPresetNames().isEmpty());
    // With no presets there is no last one to fall back on, so any index here gives an empty File,
    // which loadPreset then refuses without touching the name.
    EXPECT_EQ (processor->presetList.getPresetFile (0), juce::File());
    EXPECT_EQ (processor->presetList.getPresetFile (7), juce::File());

    EXPECT_FALSE (processor->loadPreset (processor->presetList.getPresetFile (7)));
    EXPECT_EQ (processor->getCurrentPresetName(), "Init");
}

TEST_F (PresetTest, ProgramChangeToAFifoOrFolderLoadsNothingAndNeverBlocks)
{
    // A FIFO in the preset folder would block the audio thread's read until a writer came.
    ASSERT_EQ (mkfifo ((home.presetFolder() / "pipe.qvp").c_str(), 0600), 0);
    std::filesystem::create_directories (home.presetFolder() / "folder.qvp");
    processor->setParameter (FilterMorph, 0.25f);

    // The call runs on the test's own thread, so a blocking read would show as a hang and not as a
    // failed check.
    for (const auto* name : { "pipe.qvp", "folder.qvp" })
    {
        EXPECT_FALSE (processor->loadPreset (presetFile (name))) << name;
        EXPECT_EQ (processor->getParameter (FilterMorph), 0.25f) << name;
    }
}

TEST_F (PresetTest, ProposedFileStaysInThePresetFolder)
{
    struct Row { const char* name; const char* proposed; };
    // Slashes are dropped and the rest is kept, so "../x" becomes "..x". Where nothing usable
    // remains, as with "/", ".." or a single space, the proposal falls back to Init.
    const Row rows[] = { { "Init", "Init.qvp" }, { "../x", "..x.qvp" }, { "a/b", "ab.qvp" },
                         { "/etc/passwd", "etcpasswd.qvp" }, { "", "Init.qvp" }, { " ", "Init.qvp" },
                         { "..", "Init.qvp" }, { "/", "Init.qvp" }, { "~", "~.qvp" } };

    for (const auto& row : rows)
        EXPECT_EQ (processor->presetList.getPresetPath (row.name), presetFile (row.proposed)) << row.name;
}

TEST (PresetFolderTest, NoHomeMeansNoFolder)
{
    // The working directory moves into the empty scratch folder, so a file written to a relative
    // path would land there and be noticed. HOME is emptied after TemporaryHome is made and before
    // the processor starts.
    TemporaryHome scratch;
    const auto previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path (scratch.path);
    setenv ("HOME", "", 1);

    {
        // The inner scope destroys the processor before the folder is checked, so anything written
        // on destruction counts too. The controller set below gives it a changed setting by then.
        QuellarnAudioProcessor processor;
        EXPECT_TRUE (processor.presetList.getFolder().isEmpty());
        EXPECT_EQ (processor.presetList.getPresetPath ("Init"), juce::File());
        processor.parameters[0]->midiCC.store (5);
    }

    // Restored before scratch is destroyed, so that later tests do not start in its folder.
    std::filesystem::current_path (previousDirectory);
    EXPECT_TRUE (std::filesystem::is_empty (scratch.path));
}
