#include "QuellarnAudioProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

void QuellarnAudioProcessor::setParameterFromEditor (int index, float newValue, bool fromEditor)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    beginParameterChangeGesture (index);
    setParameterTellingHost (index, newValue);
    endParameterChangeGesture (index);

    lastParameter.set ({ getParameterName (index), getParameterText (index) });

    if (fromEditor)
    {
        auto& parameter = *parameters.getUnchecked (index);

        if (midiLearnActive.load())
            parameter.learnArmed.store (true);

        if (midiUnlearnActive.load())
            parameter.midiCC.store (-1);
    }
}

void QuellarnAudioProcessor::setParameterTellingHost (int index, float newValue)
{
    setParameter (index, newValue);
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

    for (const auto& [synced, freeRate] : syncedFollowsFree)
        parameters.getUnchecked (synced)->midiCC.store (freeRate + 10);
}

QuellarnAudioProcessor::LastParameter QuellarnAudioProcessor::getLastParameter() const
{
    return lastParameter.get();
}

juce::String QuellarnAudioProcessor::getLastParameterName() const
{
    return lastParameter.read ([] (const LastParameter& p) { return p.name; });
}

juce::String QuellarnAudioProcessor::getLastParameterText() const
{
    return lastParameter.read ([] (const LastParameter& p) { return p.text; });
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
