/*
 * Describes the plugin's parameters once, as a macro list, and expands that list into both the
 * ParameterIndex enum and parameterTable, so an index and its row cannot drift apart. Stepped
 * parameters get their words from the text lists, which are indexed by the truncated real value
 * and so must keep the order of the matching enums. ParameterTextSizes walks the same table and
 * lists at compile time to size fixed text buffers. The functions declared at the end turn a row
 * and a real value into display text, either in the caller's memory or as a juce::String.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstddef>
#include <string>

/*  The 85 host parameters, in index order, as one table:
    X (name, unit label, minimum, maximum, default, integer, square law, text rule).
    The index order, names, ranges and defaults are persistent: presets, host states
    and the settings file key on the names, hosts automate by index.
*/
#define QUELLARN_PARAMETERS(X) \
    X (FxSeqRate,             "",        7,    13,    11, true , false, SyncedRate) \
    X (FxSeqLength,           "steps",   1,    16,    16, true , false, Integer) \
    X (FxSeqRandom,           "",        0,     1,     0, true , false, Switch) \
    X (FxSeqStep0,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep1,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep2,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep3,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep4,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep5,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep6,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep7,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep8,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep9,            "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep10,           "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep11,           "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep12,           "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep13,           "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep14,           "",        0,     3,     0, true , false, FxStep) \
    X (FxSeqStep15,           "",        0,     3,     0, true , false, FxStep) \
    X (DWSeqRate,             "",        7,    13,    11, true , false, SyncedRate) \
    X (DWSeqLength,           "steps",   1,    16,    16, true , false, Integer) \
    X (DWSeqRandom,           "",        0,     1,     0, true , false, Switch) \
    X (DWSeqStep0,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep1,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep2,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep3,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep4,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep5,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep6,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep7,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep8,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep9,            "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep10,           "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep11,           "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep12,           "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep13,           "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep14,           "",        0,     1,     0, false, false, Decimal) \
    X (DWSeqStep15,           "",        0,     1,     0, false, false, Decimal) \
    X (FilterMorph,           "%",       0,   100,     0, false, false, Decimal) \
    X (FilterMorphModSrc,     "",        0,     6,     0, true , false, ModSource) \
    X (FilterMorphModDepth,   "%",       0,   100,     0, false, false, Decimal) \
    X (FilterCut,             "Hz",     20, 11000, 11000, false, true , Decimal) \
    X (FilterCutModSrc,       "",        0,     6,     0, true , false, ModSource) \
    X (FilterCutModDepth,     "%",       0,   100,     0, false, false, Decimal) \
    X (FilterRes,             "%",       0,   100,     0, false, false, Decimal) \
    X (FilterResModSrc,       "",        0,     6,     0, true , false, ModSource) \
    X (FilterResModDepth,     "%",       0,   100,     0, false, false, Decimal) \
    X (DrillSize,             "Ms",      1,    30,     5, true , false, Integer) \
    X (DrillSizeModSrc,       "",        0,     6,     0, true , false, ModSource) \
    X (DrillSizeModDepth,     "%",       0,   100,     0, false, false, Decimal) \
    X (DrillRatio,            "",        0,     2,     1, false, false, Decimal) \
    X (DrillRatioModSrc,      "",        0,     6,     0, true , false, ModSource) \
    X (DrillRatioModDepth,    "%",       0,   100,     0, false, false, Decimal) \
    X (MetalizerTime,         "Ms",      1,    70,    10, false, false, Decimal) \
    X (MetalizerTimeModSrc,   "",        0,     6,     0, true , false, ModSource) \
    X (MetalizerTimeModDepth, "%",       0,   100,     0, false, false, Decimal) \
    X (MetalizerFeedback,     "%",       0,   100,     0, false, false, Decimal) \
    X (MetalizerFeedModSrc,   "",        0,     6,     0, true , false, ModSource) \
    X (MetalizerFeedModDepth, "%",       0,   100,     0, false, false, Decimal) \
    X (Reduction,             "",        1,    40,     1, true , false, Integer) \
    X (ReductionModSrc,       "",        0,     6,     0, true , false, ModSource) \
    X (ReductionModDepth,     "%",       0,   100,     0, false, false, Decimal) \
    X (Lfo1_Morph,            "%",       0,   100,    50, false, false, Decimal) \
    X (Lfo1A_Wave,            "",        0,     5,     0, true , false, Wave) \
    X (Lfo1A_Sync,            "",        0,     1,     0, true , false, Switch) \
    X (Lfo1A_Rate,            "Hz",      0,    20,     1, false, true , Decimal) \
    X (Lfo1A_SyncedRate,      "",        0,    17,     7, true , false, SyncedRate) \
    X (Lfo1A_Retrigger,       "",        0,     1,     0, true , false, Switch) \
    X (Lfo1B_Wave,            "",        0,     5,     0, true , false, Wave) \
    X (Lfo1B_Sync,            "",        0,     1,     0, true , false, Switch) \
    X (Lfo1B_Rate,            "Hz",      0,    20,     1, false, true , Decimal) \
    X (Lfo1B_SyncedRate,      "",        0,    17,     7, true , false, SyncedRate) \
    X (Lfo1B_Retrigger,       "",        0,     1,     0, true , false, Switch) \
    X (Lfo2_Morph_Mod,        "%",       0,   100,     0, false, false, Decimal) \
    X (Lfo2_Morph,            "%",       0,   100,    50, false, false, Decimal) \
    X (Lfo2A_Wave,            "",        0,     5,     0, true , false, Wave) \
    X (Lfo2A_Sync,            "",        0,     1,     0, true , false, Switch) \
    X (Lfo2A_Rate,            "Hz",      0,    20,     1, false, true , Decimal) \
    X (Lfo2A_SyncedRate,      "",        0,    17,     7, true , false, SyncedRate) \
    X (Lfo2A_Retrigger,       "",        0,     1,     0, true , false, Switch) \
    X (Lfo2B_Wave,            "",        0,     5,     0, true , false, Wave) \
    X (Lfo2B_Sync,            "",        0,     1,     0, true , false, Switch) \
    X (Lfo2B_Rate,            "Hz",      0,    20,     1, false, true , Decimal) \
    X (Lfo2B_SyncedRate,      "",        0,    17,     7, true , false, SyncedRate) \
    X (Lfo2B_Retrigger,       "",        0,     1,     0, true , false, Switch)

// An unscoped enum, so that its names convert to int for indexing and arithmetic, as in freeRate +
// 10 for the MIDI mapping. Values run from 0 (FxSeqRate) to 84 (Lfo2B_Retrigger); inserting a row
// in the middle shifts every index after it.
enum ParameterIndex
{
   // Takes the first column only; the variadic part swallows the other seven.
   #define QUELLARN_PARAMETER_INDEX(name, ...) name,
    // Each expansion ends in a comma, so numParameters follows the last row and equals the number
    // of rows.
    QUELLARN_PARAMETERS (QUELLARN_PARAMETER_INDEX)
   #undef QUELLARN_PARAMETER_INDEX
    numParameters
};

// The numbers are the real values of the ModSrc parameters, 0..6, and also index modSourceTexts
// and ModulationSources::values, so a new source has to be added in all of these and in
// numModSources.
enum class ModSource
{
    None, Lfo1, Lfo1A, Lfo1B, Lfo2, Lfo2A, Lfo2B
};

// Real values 0..5 of the Wave parameters, in the order of lfoWaveTexts.
enum class LfoWave
{
    Sine, Square, SawUp, SawDown, Triangle, SampleAndHold
};

// Real values 0..3 of the FxSeqStep parameters, in the order of fxStepEffectTexts: 2 is Metalizer
// and shows as "Mt".
enum class FxStepEffect
{
    None, Driller, Metalizer, Reducer
};

// From the half note down, each dotted length stands just before its plain one. The LFO rows use
// the whole span 0..17, while the two sequencer rates are held to 7..13, Quarter to ThirtySecond,
// with 11 (Sixteenth) as default.
enum class SyncedRate
{
    EightBars, FourBars, TwoBars, OneBar,
    HalfDotted, Half, QuarterDotted, Quarter,
    EighthDotted, Eighth, SixteenthDotted, Sixteenth,
    ThirtySecondDotted, ThirtySecond, SixtyFourthDotted, SixtyFourth,
    OneTwentyEighthDotted, OneTwentyEighth
};

/** How a parameter's value text is built from its real value. */
enum class TextRule
{
    // The blank is written even when the label is empty, so DrillRatio at 1 gives "1.00 " with a
    // trailing blank.
    Decimal,     // two decimals, a blank, the label
    // Truncated, not rounded: DrillSize at 5.9 shows "5 Ms".
    Integer,     // the truncated value, a blank, the label
    // This rule and those below look the truncated value up in a text list and add no label; a
    // number outside the list gives an empty text.
    SyncedRate,
    Switch,
    FxStep,
    Wave,
    ModSource
};

// parameterTable fills the fields by position, so their order has to match the braces in
// QUELLARN_PARAMETER_ROW. Plain pointers to literals keep the table constexpr and readable without
// allocation.
struct ParameterRow
{
    // The enumerator's own spelling, made by the # operator, so renaming an enumerator also
    // changes the key that presets and settings use.
    const char* name;
    const char* label;
    // In real units such as Hz or percent, not the normalised 0..1 that hosts and MIDI controllers
    // send.
    float minimum, maximum, defaultValue;
    // With squaredLaw the normalised value is squared before scaling, which gives low values more
    // travel: an LFO rate of 0..20 Hz stands at 5 Hz, not 10, when the control is halfway.
    bool isInteger, squaredLaw;
    // Consulted for integer rows only; any other row is written with two decimals whatever it says
    // here.
    TextRule textRule;
};

/** The table above as data, indexed by ParameterIndex. */
inline constexpr ParameterRow parameterTable[numParameters] =
{
   #define QUELLARN_PARAMETER_ROW(name, label, minimum, maximum, defaultValue, isInteger, squaredLaw, rule) \
    { #name, label, minimum, maximum, defaultValue, isInteger, squaredLaw, TextRule::rule },
    QUELLARN_PARAMETERS (QUELLARN_PARAMETER_ROW)
   #undef QUELLARN_PARAMETER_ROW
};

// These counts size the text lists below and have to follow the enums by hand. A list with too
// many entries does not compile, but one with too few is filled up with null pointers.
constexpr int numSyncedRates = 18;
// Counts None as well, so source numbers index arrays of this size directly, without subtracting
// 1.
constexpr int numModSources = 7;
constexpr int numLfoWaves = 6;
constexpr int numFxStepEffects = 4;

// Row 16 is the dotted 1/128 but has no text of its own.
inline constexpr const char* syncedRateTexts[numSyncedRates] =
{
    "8 bars", "4 bars", "2 bars", "1 bar", "1/2D", "1/2", "1/4D", "1/4", "1/8D",
    "1/8", "1/16D", "1/16", "1/32D", "1/32", "1/64D", "1/64", "1/128", "1/128"
};

inline constexpr const char* modSourceTexts[numModSources] =
{
    "None", "LFO 1", "LFO 1A", "LFO 1B", "LFO 2", "LFO 2A", "LFO 2B"
};

inline constexpr const char* lfoWaveTexts[numLfoWaves] = { "Sin", "Sqr", "Saw U", "Saw D", "Tri", "S&H" };

inline constexpr const char* fxStepEffectTexts[numFxStepEffects] = { "No", "Dr", "Mt", "Rd" };

// Sized by its own entries, 0 for off and 1 for on.
inline constexpr const char* switchTexts[] = { "Off", "On" };

/*  How long names and value texts can get, worked out from the table, so that fixed
    storage (which the audio thread fills without allocating) holds every one whole. */
namespace ParameterTextSizes
{
    // In bytes, without the terminating zero. char_traits is used because its length can run at
    // compile time, which std::strlen does not promise.
    constexpr std::size_t length (const char* text) noexcept
    {
        return std::char_traits<char>::length (text);
    }

    // Takes the array by reference so that its size is deduced; a plain pointer would lose it.
    template <std::size_t size>
    constexpr std::size_t longest (const char* const (&texts)[size]) noexcept
    {
        std::size_t n = 0;

        for (const auto* text : texts)
            n = std::max (n, length (text));

        return n;
    }

    // Expects n of 0 or more. Starting at 1 makes 0 count as one digit; 11001 is divided four
    // times and gives 5.
    constexpr std::size_t decimalDigits (long long n) noexcept
    {
        std::size_t digits = 1;

        for (; n >= 10; n /= 10)
            ++digits;

        return digits;
    }

    /** The longest text a row gives for any real value in its range. */
    constexpr std::size_t longestValueText (const ParameterRow& row) noexcept
    {
        // The limit farther from zero has the most digits, whichever end of the range it is.
        const auto magnitude = std::max (row.minimum < 0 ? -row.minimum : row.minimum,
                                         row.maximum < 0 ? -row.maximum : row.maximum);
        // Room for a minus sign, needed only if a range reaches below zero; the present rows all
        // start at 0 or above.
        const std::size_t sign = row.minimum < 0 ? 1 : 0;
        // The 1 is the blank before the label, which is there even if the label is empty.
        const auto withLabel = 1 + length (row.label);

        // The 3 is the point and two decimals. FilterCut gives 5 digits of 11001, plus 3, plus 3
        // for " Hz", so 11, the length of "11000.00 Hz".
        if (! row.isInteger)   // one more whole digit, in case the value rounds up to it
            return sign + decimalDigits ((long long) magnitude + 1) + 3 + withLabel;

        // Mirrors the switch in writeParameterValueText and must change with it, or the capacity
        // below may be too small and texts get cut.
        switch (row.textRule)
        {
            case TextRule::SyncedRate: return longest (syncedRateTexts);
            case TextRule::Switch:     return longest (switchTexts);
            case TextRule::FxStep:     return longest (fxStepEffectTexts);
            case TextRule::Wave:       return longest (lfoWaveTexts);
            case TextRule::ModSource:  return longest (modSourceTexts);
            case TextRule::Integer:
            case TextRule::Decimal:    break;
        }

        // FxSeqLength gives 2 digits for 16 plus 6 for " steps", so 8.
        return sign + decimalDigits ((long long) magnitude) + withLabel;
    }

    // At present 21, from MetalizerTimeModDepth and MetalizerFeedModDepth.
    constexpr std::size_t longestName() noexcept
    {
        std::size_t n = 0;

        for (const auto& row : parameterTable)
            n = std::max (n, length (row.name));

        return n;
    }

    // At present 11, set by FilterCut; a wider range or longer label in the table raises it
    // without further edits.
    constexpr std::size_t longestValueText() noexcept
    {
        std::size_t n = 0;

        for (const auto& row : parameterTable)
            n = std::max (n, longestValueText (row));

        return n;
    }
}

/** Bytes that hold any parameter's name, or any value text, with its terminating zero. */
constexpr std::size_t parameterNameCapacity = ParameterTextSizes::longestName() + 1;
// 12 bytes with the present table. A value outside its row's range can need more, and is then cut
// to fit by writeParameterValueText.
constexpr std::size_t valueTextCapacity = ParameterTextSizes::longestValueText() + 1;

// Both travel in a hand-over slot that is copied whole on every learned controller.
static_assert (parameterNameCapacity <= 32 && valueTextCapacity <= 32,
               "a parameter's name and value text are meant to stay short");

/** Formats a value with exactly two decimals, rounding half away from zero
    (juce::String (double, 2) rounds ties to even).
*/
juce::String formatTwoDecimals (double value);

/** Writes the value text of a parameter whose table row is `row`, at a real value, into
    text (capacity bytes, at least 1), cut to fit and zero-terminated; allocates nothing.
    Returns the length written. */
std::size_t writeParameterValueText (const ParameterRow& row, float realValue,
                                     char* text, std::size_t capacity) noexcept;

/** The value text of a parameter whose table row is `row`, at a real value. */
juce::String parameterValueText (const ParameterRow& row, float realValue);
