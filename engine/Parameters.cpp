#include "Parameters.h"

#include <cmath>

const ParameterRow parameterTable[numParameters] =
{
   #define QUELLARN_PARAMETER_ROW(name, label, minimum, maximum, defaultValue, isInteger, squaredLaw, rule) \
    { #name, label, minimum, maximum, defaultValue, isInteger, squaredLaw, TextRule::rule },
    QUELLARN_PARAMETERS (QUELLARN_PARAMETER_ROW)
   #undef QUELLARN_PARAMETER_ROW
};

// Row 16 is the dotted 1/128 but has no text of its own.
const char* const syncedRateTexts[numSyncedRates] =
{
    "8 bars", "4 bars", "2 bars", "1 bar", "1/2D", "1/2", "1/4D", "1/4", "1/8D",
    "1/8", "1/16D", "1/16", "1/32D", "1/32", "1/64D", "1/64", "1/128", "1/128"
};

const char* const modSourceTexts[numModSources] =
{
    "None", "LFO 1", "LFO 1A", "LFO 1B", "LFO 2", "LFO 2A", "LFO 2B"
};

const char* const lfoWaveTexts[numLfoWaves] = { "Sin", "Sqr", "Saw U", "Saw D", "Tri", "S&H" };

const char* const fxStepEffectTexts[numFxStepEffects] = { "No", "Dr", "Mt", "Rd" };

juce::String formatTwoDecimals (double value)
{
    if (! std::isfinite (value))
        return juce::String (value);

    // A double times 100 is exact in long double, so the tie test sees the true value.
    const auto hundredths = std::round (static_cast<long double> (value) * 100.0L);
    const auto magnitude = static_cast<long long> (std::fabs (hundredths));
    const auto* sign = hundredths < 0 ? "-" : "";

    char text[48];
    std::snprintf (text, sizeof (text), "%s%lld.%02lld", sign, magnitude / 100, magnitude % 100);
    return text;
}

namespace
{
    juce::String listText (const char* const* texts, int size, int n)
    {
        return juce::isPositiveAndBelow (n, size) ? juce::String (texts[n]) : juce::String();
    }
}

juce::String parameterValueText (const ParameterRow& row, float realValue)
{
    const juce::String label (row.label);

    if (! row.isInteger)
        return formatTwoDecimals (static_cast<double> (realValue)) + " " + label;

    const auto n = static_cast<int> (realValue);

    switch (row.textRule)
    {
        case TextRule::SyncedRate: return listText (syncedRateTexts, numSyncedRates, n);
        case TextRule::Switch:     return n == 0 ? "Off" : (n == 1 ? "On" : "");
        case TextRule::FxStep:     return listText (fxStepEffectTexts, numFxStepEffects, n);
        case TextRule::Wave:       return listText (lfoWaveTexts, numLfoWaves, n);
        case TextRule::ModSource:  return listText (modSourceTexts, numModSources, n);
        case TextRule::Integer:
        case TextRule::Decimal:    break;
    }

    return juce::String (n) + " " + label;
}
