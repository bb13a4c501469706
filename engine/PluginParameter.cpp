/*
 * Keeps a parameter's value normalised to 0..1 and converts it to real units through the range and
 * curve given to setup.
 */
#include "PluginParameter.h"

#include <cmath>

void PluginParameter::setup (float newMinimum, float newMaximum, float defaultValue, bool newIsInteger,
                             juce::String newName, juce::String newLabel, bool newSquaredLaw)
{
    minimum = newMinimum;
    maximum = newMaximum;
    name = std::move (newName);
    label = std::move (newLabel);
    isInteger = newIsInteger;
    squaredLaw = newSquaredLaw;

    if (minimum <= defaultValue && defaultValue <= maximum)
    {
        defaultNormalised = (defaultValue - minimum) / (maximum - minimum);

        // Undoes the squaring in realValueFor: 5 in 0..20 is 0.25, stored as 0.5.
        if (squaredLaw)
            defaultNormalised = std::sqrt (defaultNormalised);
    }

    value.store (defaultNormalised);
}

bool PluginParameter::setValue (float newValue) noexcept
{
    // Negating the range test also refuses NaN, for which every comparison is false; the old value
    // then stays.
    if (! (newValue >= 0.0f && newValue <= 1.0f))
        return false;

    value.exchange (newValue);
    return true;
}

float PluginParameter::realValueFor (float normalised) const noexcept
{
    const auto f = squaredLaw ? normalised * normalised : normalised;
    return (maximum - minimum) * f + minimum;
}
