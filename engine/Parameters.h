#pragma once

#include <juce_core/juce_core.h>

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

enum ParameterIndex
{
   #define QUELLARN_PARAMETER_INDEX(name, ...) name,
    QUELLARN_PARAMETERS (QUELLARN_PARAMETER_INDEX)
   #undef QUELLARN_PARAMETER_INDEX
    numParameters
};

enum class ModSource
{
    None, Lfo1, Lfo1A, Lfo1B, Lfo2, Lfo2A, Lfo2B
};

enum class LfoWave
{
    Sine, Square, SawUp, SawDown, Triangle, SampleAndHold
};

enum class FxStepEffect
{
    None, Driller, Metalizer, Reducer
};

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
    Decimal,     // two decimals, a blank, the label
    Integer,     // the truncated value, a blank, the label
    SyncedRate,
    Switch,
    FxStep,
    Wave,
    ModSource
};

struct ParameterRow
{
    const char* name;
    const char* label;
    float minimum, maximum, defaultValue;
    bool isInteger, squaredLaw;
    TextRule textRule;
};

/** The table above as data, indexed by ParameterIndex. */
extern const ParameterRow parameterTable[numParameters];

constexpr int numSyncedRates = 18;
constexpr int numModSources = 7;
constexpr int numLfoWaves = 6;
constexpr int numFxStepEffects = 4;

extern const char* const syncedRateTexts[numSyncedRates];
extern const char* const modSourceTexts[numModSources];
extern const char* const lfoWaveTexts[numLfoWaves];
extern const char* const fxStepEffectTexts[numFxStepEffects];

/** Formats a value with exactly two decimals, rounding half away from zero
    (juce::String (double, 2) rounds ties to even).
*/
juce::String formatTwoDecimals (double value);

/** The value text of a parameter whose table row is `row`, at a real value. */
juce::String parameterValueText (const ParameterRow& row, float realValue);
