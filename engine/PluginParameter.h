#pragma once

#include "Parameters.h"

#include <atomic>

/** One host parameter. The normalised value 0..1 is the single source of truth: it is
    stored atomically and the real value is derived from it on every read, so no reader
    can see a real value that belongs to another store than the normalised one.
*/
class PluginParameter
{
public:
    PluginParameter() = default;

    /** Gives the record its table row; stores the default as the value. */
    void setup (float minimum, float maximum, float defaultValue, bool isInteger,
                juce::String name, juce::String label, bool squaredLaw);

    /** Stores a normalised value; a value outside 0..1 (or NaN) is ignored.
        Returns whether it was stored. */
    bool setValue (float newValue) noexcept;

    /** The stored value 0..1. */
    float normalisedValue() const noexcept   { return value.load (std::memory_order_relaxed); }

    /** The value in the parameter's own unit, scaled from v (v² for square-law ones). */
    float realValue() const noexcept         { return realValueFor (normalisedValue()); }

    /** An integer parameter's choice, count or switch: the real value truncated. */
    int integerValue() const noexcept        { return static_cast<int> (realValue()); }

    float realValueFor (float normalised) const noexcept;

    juce::String getName() const             { return name; }
    juce::String getLabel() const            { return label; }

    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultNormalised = 0.0f;
    bool isInteger = false;

    /** Learned MIDI controller, -1 for none. */
    std::atomic<int> midiCC { -1 };
    /** Armed to learn the next incoming controller. */
    std::atomic<bool> learnArmed { false };

    bool squaredLaw = false;

private:
    std::atomic<float> value { 0.0f };
    juce::String name { "Parameter" };
    juce::String label;
};
