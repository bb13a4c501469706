#include "Parameters.h"

#include <cmath>
#include <cstdio>

namespace
{
    /** snprintf that always leaves a terminated text in the capacity bytes at text and
        gives the length it left. */
    template <typename... Args>
    std::size_t printInto (char* text, std::size_t capacity, const char* format, Args... args) noexcept
    {
        const auto wanted = std::snprintf (text, capacity, format, args...);

        if (wanted < 0)
        {
            text[0] = 0;
            return 0;
        }

        return std::min ((std::size_t) wanted, capacity - 1);
    }

    std::size_t writeTwoDecimals (double value, char* text, std::size_t capacity) noexcept
    {
        // What juce::String (double) gives for these, which is also what %g gives.
        if (! std::isfinite (value))
            return printInto (text, capacity, "%g", value);

        // A double times 100 is exact in long double, so the tie test sees the true value.
        const auto hundredths = std::round (static_cast<long double> (value) * 100.0L);
        const auto magnitude = static_cast<long long> (std::fabs (hundredths));
        const auto* sign = hundredths < 0 ? "-" : "";

        return printInto (text, capacity, "%s%lld.%02lld", sign, magnitude / 100, magnitude % 100);
    }

    template <std::size_t size>
    const char* listText (const char* const (&texts)[size], int n) noexcept
    {
        return juce::isPositiveAndBelow (n, (int) size) ? texts[n] : "";
    }
}

juce::String formatTwoDecimals (double value)
{
    char text[48];
    writeTwoDecimals (value, text, sizeof (text));
    return text;
}

std::size_t writeParameterValueText (const ParameterRow& row, float realValue,
                                     char* text, std::size_t capacity) noexcept
{
    std::size_t length = 0;

    if (! row.isInteger)
    {
        length = writeTwoDecimals (static_cast<double> (realValue), text, capacity);
    }
    else
    {
        const auto n = static_cast<int> (realValue);

        switch (row.textRule)
        {
            case TextRule::SyncedRate: return printInto (text, capacity, "%s", listText (syncedRateTexts, n));
            case TextRule::Switch:     return printInto (text, capacity, "%s", listText (switchTexts, n));
            case TextRule::FxStep:     return printInto (text, capacity, "%s", listText (fxStepEffectTexts, n));
            case TextRule::Wave:       return printInto (text, capacity, "%s", listText (lfoWaveTexts, n));
            case TextRule::ModSource:  return printInto (text, capacity, "%s", listText (modSourceTexts, n));
            case TextRule::Integer:
            case TextRule::Decimal:    break;
        }

        length = printInto (text, capacity, "%d", n);
    }

    return length + printInto (text + length, capacity - length, " %s", row.label);
}

juce::String parameterValueText (const ParameterRow& row, float realValue)
{
    // Roomier than any row needs, so that even a value outside the row's range shows whole.
    char text[64];
    writeParameterValueText (row, realValue, text, sizeof (text));
    return juce::String::fromUTF8 (text);
}
