/*
 * Applies moves from the editor and from MIDI controllers to the parameters, both through
 * setParameterFromEditor, which wraps the change in a host gesture and records its name and text
 * for display. In learn mode an editor move arms a parameter, and the next control change binds
 * its number to whatever is armed. Bindings, flags and gesture counts are atomics, since
 * controllers arrive on the audio thread.
 */
#include "QuellarnAudioProcessor.h"

#include <cstdio>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

void QuellarnAudioProcessor::setParameterFromEditor (int index, float newValue, bool fromEditor)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    // Gestures nest by count: inside a drag begun with beginEditorGesture the count goes 1, 2, 1,
    // so the host sees no extra begin or end.
    openGesture (index);
    setParameterTellingHost (index, newValue);
    closeGesture (index);

    // Fixed storage rather than strings: learned controllers come through here on the
    // audio thread, which must not allocate.
    TouchedParameter touched;
    const auto& row = parameterTable[index];
    std::snprintf (touched.name, sizeof (touched.name), "%s", row.name);
    writeParameterValueText (row, parameters.getUnchecked (index)->realValue(), touched.text, sizeof (touched.text));
    lastParameter.set (touched);

    // Controller moves pass false. Otherwise a bound controller moved while learning would arm its
    // own parameter for the next one.
    if (fromEditor)
    {
        auto& parameter = *parameters.getUnchecked (index);

        if (midiLearnActive.load())
            parameter.learnArmed.store (true);

        if (midiUnlearnActive.load())
            parameter.midiCC.store (-1);
    }
}

void QuellarnAudioProcessor::beginEditorGesture (int index)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        openGesture (index);
}

void QuellarnAudioProcessor::endEditorGesture (int index)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        closeGesture (index);
}

void QuellarnAudioProcessor::openGesture (int index)
{
    if (openGestures[(size_t) index].fetch_add (1) == 0)
        beginParameterChangeGesture (index);
}

void QuellarnAudioProcessor::closeGesture (int index)
{
    // A plain decrement could take an unmatched close to -1, and the next open would then not find
    // 0 and not tell the host. The loop stops at 0 instead.
    auto& count = openGestures[(size_t) index];
    auto open = count.load();

    while (open > 0 && ! count.compare_exchange_weak (open, open - 1))
    {
    }

    // Here open is the count before this call: 1 means the last gesture closed, 0 that none was
    // open.
    if (open == 1)
        endParameterChangeGesture (index);
}

void QuellarnAudioProcessor::setParameterTellingHost (int index, float newValue)
{
    setParameter (index, newValue);
    // Read back after the store, so listeners get the value the parameter really holds.
    sendParamChangeMessageToListeners (index, getParameter (index));
}

void QuellarnAudioProcessor::handleMidiMessage (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    if (data == nullptr || size < 2)
        return;

    const auto status = data[0] & 0xf0;

    if (status == 0xc0)
    {
        // The index goes in before the flag, so whoever sees the flag finds the matching index.
        requestedPresetIndex.store (data[1]);
        presetChangeRequested.store (true);
        return;
    }

    if (status != 0xb0 || size < 3)
        return;

    const int controller = data[1];
    const auto value = (float) data[2] / 127.0f;
    const auto learning = midiLearnActive.load();

    for (int i = 0; i < numParameters; ++i)
    {
        auto& parameter = *parameters.getUnchecked (i);

        // Binding comes before the match below, so the message that teaches a controller also sets
        // the value. Several armed parameters all take the same controller.
        if (learning && parameter.learnArmed.load())
        {
            parameter.midiCC.store (controller);
            parameter.learnArmed.store (false);
        }

        if (parameter.midiCC.load() == controller)
            setParameterFromEditor (i, value, false);
    }
}

void QuellarnAudioProcessor::clearMidiMap() noexcept
{
    for (auto* parameter : parameters)
        parameter->midiCC.store (-1);
}

void QuellarnAudioProcessor::setTouchOscMidiMapping()
{
    for (int i = 0; i < numParameters; ++i)
        parameters.getUnchecked (i)->midiCC.store (i + 10);

    // One control drives whichever rate an LFO uses.
    const std::pair<ParameterIndex, ParameterIndex> syncedFollowsFree[] =
    {
        { Lfo1A_SyncedRate, Lfo1A_Rate },
        { Lfo1B_SyncedRate, Lfo1B_Rate },
        { Lfo2A_SyncedRate, Lfo2A_Rate },
        { Lfo2B_SyncedRate, Lfo2B_Rate }
    };

    // Must follow the loop above, which gave each its own number: Lfo1A_SyncedRate (index 66) goes
    // from 76 to 75, the number of Lfo1A_Rate.
    for (const auto& [synced, freeRate] : syncedFollowsFree)
        parameters.getUnchecked (synced)->midiCC.store (freeRate + 10);
}

QuellarnAudioProcessor::LastParameter QuellarnAudioProcessor::getLastParameter() const
{
    // One snapshot keeps name and text from the same change; calling the two getters below
    // separately may mix two changes.
    const auto touched = lastParameter.get();
    return { juce::String::fromUTF8 (touched.name), juce::String::fromUTF8 (touched.text) };
}

juce::String QuellarnAudioProcessor::getLastParameterName() const
{
    return getLastParameter().name;
}

juce::String QuellarnAudioProcessor::getLastParameterText() const
{
    return getLastParameter().text;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
