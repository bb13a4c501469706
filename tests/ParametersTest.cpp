/*
 * Pins down the processor's parameter table as seen through its index-based calls. A hand-written
 * table is compared with a fresh processor for names, defaults and texts, and further tests store
 * values and read back the text or the number. Stored values are normalised to 0 to 1, while
 * texts, realValue() and integerValue() use the parameter's own scale. Each test that needs a
 * processor builds its own, so no value carries over from one test to the next.
 */
#include "QuellarnAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// JUCE marks the index-based parameter calls of AudioProcessor as deprecated. These tests consist
// largely of such calls, so the warning stays off until the matching END macro at the bottom.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    struct DefaultRow
    {
        // Written as a number instead of an enum name, so that moving or inserting a parameter
        // makes the rows after it fail.
        int index;
        const char* name;
        // Position within the range, from 0 to 1. For Lfo1A_Rate, 0.2236068 squared is 0.05, and
        // 0.05 of 20 Hz is the 1.00 Hz shown.
        float defaultNormalised;
        const char* text;
    };

    // Names, defaults and texts at the defaults, written out by hand.
    const DefaultRow defaultRows[] =
    {
        { 0, "FxSeqRate", 2.0f / 3.0f, "1/16" },
        { 1, "FxSeqLength", 1.0f, "16 steps" },
        { 2, "FxSeqRandom", 0.0f, "Off" },
        { 3, "FxSeqStep0", 0.0f, "No" },
        { 18, "FxSeqStep15", 0.0f, "No" },
        { 19, "DWSeqRate", 2.0f / 3.0f, "1/16" },
        { 20, "DWSeqLength", 1.0f, "16 steps" },
        { 21, "DWSeqRandom", 0.0f, "Off" },
        { 22, "DWSeqStep0", 0.0f, "0.00 " },
        { 37, "DWSeqStep15", 0.0f, "0.00 " },
        { 38, "FilterMorph", 0.0f, "0.00 %" },
        { 39, "FilterMorphModSrc", 0.0f, "None" },
        { 40, "FilterMorphModDepth", 0.0f, "0.00 %" },
        { 41, "FilterCut", 1.0f, "11000.00 Hz" },
        { 42, "FilterCutModSrc", 0.0f, "None" },
        { 43, "FilterCutModDepth", 0.0f, "0.00 %" },
        { 44, "FilterRes", 0.0f, "0.00 %" },
        { 45, "FilterResModSrc", 0.0f, "None" },
        { 46, "FilterResModDepth", 0.0f, "0.00 %" },
        { 47, "DrillSize", 4.0f / 29.0f, "5 Ms" },
        { 48, "DrillSizeModSrc", 0.0f, "None" },
        { 49, "DrillSizeModDepth", 0.0f, "0.00 %" },
        { 50, "DrillRatio", 0.5f, "1.00 " },
        { 51, "DrillRatioModSrc", 0.0f, "None" },
        { 52, "DrillRatioModDepth", 0.0f, "0.00 %" },
        { 53, "MetalizerTime", 9.0f / 69.0f, "10.00 Ms" },
        { 54, "MetalizerTimeModSrc", 0.0f, "None" },
        { 55, "MetalizerTimeModDepth", 0.0f, "0.00 %" },
        { 56, "MetalizerFeedback", 0.0f, "0.00 %" },
        { 57, "MetalizerFeedModSrc", 0.0f, "None" },
        { 58, "MetalizerFeedModDepth", 0.0f, "0.00 %" },
        { 59, "Reduction", 0.0f, "1 " },
        { 60, "ReductionModSrc", 0.0f, "None" },
        { 61, "ReductionModDepth", 0.0f, "0.00 %" },
        { 62, "Lfo1_Morph", 0.5f, "50.00 %" },
        { 63, "Lfo1A_Wave", 0.0f, "Sin" },
        { 64, "Lfo1A_Sync", 0.0f, "Off" },
        { 65, "Lfo1A_Rate", 0.2236068f, "1.00 Hz" },
        { 66, "Lfo1A_SyncedRate", 7.0f / 17.0f, "1/4" },
        { 67, "Lfo1A_Retrigger", 0.0f, "Off" },
        { 68, "Lfo1B_Wave", 0.0f, "Sin" },
        { 69, "Lfo1B_Sync", 0.0f, "Off" },
        { 70, "Lfo1B_Rate", 0.2236068f, "1.00 Hz" },
        { 71, "Lfo1B_SyncedRate", 7.0f / 17.0f, "1/4" },
        { 72, "Lfo1B_Retrigger", 0.0f, "Off" },
        { 73, "Lfo2_Morph_Mod", 0.0f, "0.00 %" },
        { 74, "Lfo2_Morph", 0.5f, "50.00 %" },
        { 75, "Lfo2A_Wave", 0.0f, "Sin" },
        { 76, "Lfo2A_Sync", 0.0f, "Off" },
        { 77, "Lfo2A_Rate", 0.2236068f, "1.00 Hz" },
        { 78, "Lfo2A_SyncedRate", 7.0f / 17.0f, "1/4" },
        { 79, "Lfo2A_Retrigger", 0.0f, "Off" },
        { 80, "Lfo2B_Wave", 0.0f, "Sin" },
        { 81, "Lfo2B_Sync", 0.0f, "Off" },
        { 82, "Lfo2B_Rate", 0.2236068f, "1.00 Hz" },
        { 83, "Lfo2B_SyncedRate", 7.0f / 17.0f, "1/4" },
        { 84, "Lfo2B_Retrigger", 0.0f, "Off" },
    };

    struct TextRow
    {
        int index;
        float value;
        const char* text;
    };

    // A choice is picked by cutting off the fraction: 0.9999 * 3 is 2.9997, so FxSeqStep0 stays on
    // item 2, Mt, and reaches Rd only at 1.0. FilterCut follows a squared curve: at 0.5 it gives
    // 20 + 0.25 * 10980, which is 2765 Hz.
    const TextRow textRows[] =
    {
        { FilterCut, 0.5f, "2765.00 Hz" },
        { FxSeqStep0, 1.0f / 3.0f, "Dr" },
        { FxSeqStep0, 0.9999f, "Mt" },
        { FxSeqStep0, 1.0f, "Rd" },
        { FilterCutModSrc, 0.5f, "LFO 1B" },
        { Lfo1A_SyncedRate, 16.0f / 17.0f, "1/128" },
        { Lfo1A_SyncedRate, 1.0f, "1/128" },
        { Lfo1A_Wave, 1.0f, "S&H" },
        { DrillRatio, 0.0625f, "0.13 " },   // a tie, rounded away from zero
        { FxSeqRate, 0.0f, "1/4" },
        { FxSeqRate, 1.0f, "1/32" },
        { Reduction, 1.0f, "40 " },
        { Lfo1A_Rate, 1.0f, "20.00 Hz" },
        { FxSeqRandom, 1.0f, "On" },
    };
}

TEST (Parameters, EveryRowHasItsNameDefaultAndText)
{
    QuellarnAudioProcessor processor;
    ASSERT_EQ (processor.getNumParameters(), 85);
    // Both step sequences have 16 rows but list only the first and last, which leaves out 14 each,
    // 28 in all.
    ASSERT_EQ (std::size (defaultRows), 85u - 28u);   // the step rows in between are sampled

    for (const auto& row : defaultRows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (processor.getParameterName (row.index), row.name);
        // The table's fractions may differ from the stored default in the last bits, but the
        // current value of a new processor must equal that default exactly.
        EXPECT_FLOAT_EQ (processor.parameters[row.index]->defaultNormalised, row.defaultNormalised);
        EXPECT_EQ (processor.getParameter (row.index), processor.parameters[row.index]->defaultNormalised);
        EXPECT_EQ (processor.getParameterText (row.index), row.text);
    }

    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ (processor.getParameterName (3 + k), "FxSeqStep" + juce::String (k));
        EXPECT_EQ (processor.getParameterName (22 + k), "DWSeqStep" + juce::String (k));
    }
}

TEST (Parameters, DefaultsComeBackAsTheirRealValues)
{
    QuellarnAudioProcessor processor;
    EXPECT_EQ (processor.parameters[FilterCut]->realValue(), 11000.0f);
    EXPECT_EQ (processor.parameters[DrillSize]->integerValue(), 5);
    EXPECT_EQ (processor.parameters[FxSeqRate]->integerValue(), 11);
    EXPECT_EQ (processor.parameters[Lfo1A_SyncedRate]->integerValue(), 7);
    EXPECT_NEAR (processor.parameters[Lfo2B_Rate]->realValue(), 1.0f, 1.0e-6f);
}

TEST (Parameters, TextsFollowTheStoredValue)
{
    QuellarnAudioProcessor processor;

    for (const auto& row : textRows)
    {
        SCOPED_TRACE (juce::String (row.index) + " at " + juce::String (row.value));
        processor.setParameter (row.index, row.value);
        EXPECT_EQ (processor.getParameterText (row.index), row.text);
    }
}

TEST (Parameters, StoresOnlyValuesWithinZeroToOne)
{
    QuellarnAudioProcessor processor;
    // NaN fails every ordered comparison, so a check that only asks for value < 0 or value > 1
    // would let it in.
    const float rejected[] = { -0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity() };

    for (auto value : rejected)
    {
        // Start from 0.25 each time: a value clamped instead of rejected would read back as 0 or
        // 1, not 0.25.
        processor.setParameter (FilterMorph, 0.25f);
        processor.setParameter (FilterMorph, value);
        EXPECT_EQ (processor.getParameter (FilterMorph), 0.25f) << value;
    }

    processor.setParameter (FilterMorph, 0.0f);
    EXPECT_EQ (processor.getParameter (FilterMorph), 0.0f);
    processor.setParameter (FilterMorph, 1.0f);
    EXPECT_EQ (processor.getParameter (FilterMorph), 1.0f);
    EXPECT_EQ (processor.getParameterText (FilterMorph), "100.00 %");
}

TEST (Parameters, IndicesOutsideTheTableAreHarmless)
{
    QuellarnAudioProcessor processor;

    // The table has 85 rows, 0 to 84, so -1 and 85 are the nearest indices outside it.
    for (int index : { -1, 85, 1000 })
    {
        processor.setParameter (index, 0.5f);
        EXPECT_EQ (processor.getParameter (index), 0.0f);
        EXPECT_TRUE (processor.getParameterName (index).isEmpty());
        EXPECT_TRUE (processor.getParameterText (index).isEmpty());
    }
}

TEST (Parameters, TwoDecimalsRoundHalfAwayFromZero)
{
    // 0.125 is exact in binary and so a real tie, and -0.125 shows that ties go away from zero and
    // not simply upwards. 1.005 is no tie: the nearest double lies just below it, which gives
    // 1.00. 0.99999994 carries over into the whole number.
    const std::pair<double, const char*> cases[] =
    {
        { 0.125, "0.13" }, { 0.375, "0.38" }, { -0.125, "-0.13" }, { 2.5, "2.50" },
        { 0.0, "0.00" }, { 11000.0, "11000.00" }, { 1.005, "1.00" }, { 0.99999994, "1.00" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (formatTwoDecimals (value), text) << value;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
