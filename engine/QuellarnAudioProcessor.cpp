/*
 * Builds the plug-in and connects it to the host: it creates the parameters and the engine's
 * objects, sets their rates, and answers the host's questions about channels and parameters. The
 * constructor fills the owned arrays that the other methods index without checking for missing
 * objects. prepareToPlay then passes on a changed sample rate and clears the running state before
 * a stream starts. Parameter calls are checked against the index range and work on normalised
 * values, while the display text uses the real value.
 */
#include "QuellarnAudioProcessor.h"

#include "QuellarnAudioProcessorEditor.h"

#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Two of each channel effect exist whatever the layout, so a change between mono and stereo
    // needs no allocation.
    constexpr int numChannelObjects = 2;

    // Above this a rate is taken for a host's mistake rather than a real stream.
    constexpr double maximumSampleRate = 1.0e6;
}

QuellarnAudioProcessor::QuellarnAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The records have to exist before setupParameters, which indexes them. Their order is the
    // parameter index used by the host and by the table.
    for (int i = 0; i < numParameters; ++i)
        parameters.add (new PluginParameter());

    setupParameters();

    for (int i = 0; i < 4; ++i)
        lfos.add (new Lfo());

    for (int channel = 0; channel < numChannelObjects; ++channel)
    {
        preFilters.add (new PreFilter());
        drillers.add (new Driller());
        metalizers.add (new Metalizer());
        reducers.add (new Reducer());
    }

    prepareSequencers();
    openPresetList();
    openSettingsFile();
}

QuellarnAudioProcessor::~QuellarnAudioProcessor()
{
    // Runs while the members are still alive; they are destroyed only after this body.
    storeSettingsOnClose();
}

void QuellarnAudioProcessor::setupParameters()
{
    for (int i = 0; i < numParameters; ++i)
    {
        // Row i describes parameter i, so reordering the table changes which parameter a host
        // index refers to.
        const auto& row = parameterTable[i];
        parameters[i]->setup (row.minimum, row.maximum, row.defaultValue, row.isInteger,
                              row.name, row.label, row.squaredLaw);
    }
}

void QuellarnAudioProcessor::prepareSequencers()
{
    for (auto* sequencer : { &fxSequencer, &dwSequencer })
    {
        // Given here because prepareToPlay skips the rate when it equals the initial 44100.
        sequencer->setSampleRate (sampleRate);
        sequencer->setTempo (120.0f);
    }

    for (int k = 0; k < 16; ++k)
    {
        fxSequencer.setStepValue (k, 0.0f);
        dwSequencer.setStepValue (k, 0.0f);
        fxStepValues[k] = 0.0f;
        dwStepValues[k] = 0.0f;
    }
}

//==============================================================================
const juce::String QuellarnAudioProcessor::getName() const
{
    return "Quellarn";
}

void QuellarnAudioProcessor::prepareToPlay (double newRate, int)
{
    // A host may report no rate at all; the engine's formulas need a positive finite one.
    if (! (std::isfinite (newRate) && newRate > 0.0))
        newRate = 44100.0;
    else if (newRate > maximumSampleRate)
        newRate = sampleRate;

    // Only a changed rate is passed on. This relies on the objects starting out at the rate
    // sampleRate starts with, as PreFilter does with its own 44100. The reducers are given no rate
    // at all.
    if (newRate != sampleRate)
    {
        sampleRate = newRate;

        fxSequencer.setSampleRate (newRate);
        dwSequencer.setSampleRate (newRate);

        for (int channel = 0; channel < numChannelObjects; ++channel)
        {
            preFilters[channel]->setSampleRate (newRate);
            drillers[channel]->setSampleRate (newRate);
            metalizers[channel]->setSampleRate (newRate);
        }

        for (auto* lfo : lfos)
            lfo->setSampleRate (newRate);
    }

    // The resets stand outside the rate test, so a stream restarted at the same rate also begins
    // without the tail of the last one.
    fxSequencer.resetPosition();
    dwSequencer.resetPosition();

    for (auto* lfo : lfos)
        lfo->reset();

    for (int channel = 0; channel < numChannelObjects; ++channel)
    {
        preFilters[channel]->reset();
        drillers[channel]->reset();
        metalizers[channel]->reset();
        reducers[channel]->reset();
    }
}

void QuellarnAudioProcessor::releaseResources()
{
}

bool QuellarnAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    // Equal sets rule out mono in with stereo out. A disabled bus is neither mono nor stereo, so
    // it is refused too.
    return input == output
        && (input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo());
}

//==============================================================================
const juce::String QuellarnAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String QuellarnAudioProcessor::getOutputChannelName (int channelIndex) const
{
    // Hosts count from 0, the names from 1.
    return juce::String (channelIndex + 1);
}

bool QuellarnAudioProcessor::isInputChannelStereoPair (int) const   { return true; }
bool QuellarnAudioProcessor::isOutputChannelStereoPair (int) const  { return true; }

//==============================================================================
int QuellarnAudioProcessor::getNumParameters()
{
    return numParameters;
}

float QuellarnAudioProcessor::getParameter (int index)
{
    // The test covers negative indices as well; an index out of range reads as 0.
    return juce::isPositiveAndBelow (index, numParameters) ? parameters[index]->normalisedValue() : 0.0f;
}

void QuellarnAudioProcessor::setParameter (int index, float newValue)
{
    // Stores without telling the host. A value outside 0..1 is dropped by setValue, and the old
    // one stays.
    if (juce::isPositiveAndBelow (index, numParameters))
        parameters[index]->setValue (newValue);
}

const juce::String QuellarnAudioProcessor::getParameterName (int index)
{
    return juce::isPositiveAndBelow (index, numParameters) ? parameters[index]->getName() : juce::String();
}

const juce::String QuellarnAudioProcessor::getParameterText (int index)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return {};

    // The index check above guards both the table and the array, which share their order.
    return parameterValueText (parameterTable[index], parameters[index]->realValue());
}

//==============================================================================
juce::AudioProcessorEditor* QuellarnAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor, which keeps a reference to this processor and so
    // must be deleted before it.
    return new QuellarnAudioProcessorEditor (*this);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// The framework's plug-in client creates every instance through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuellarnAudioProcessor();
}
