#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "Driller.h"
#include "Lfo.h"
#include "Metalizer.h"
#include "PluginParameter.h"
#include "PreFilter.h"
#include "PresetList.h"
#include "Reducer.h"
#include "StepSequencer.h"

#include <atomic>
#include <memory>

/** The plug-in: owns the 85 parameters and the whole audio engine, and answers the host. */
class QuellarnAudioProcessor  : public juce::AudioProcessor
{
public:
    QuellarnAudioProcessor();
    ~QuellarnAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

   JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    int getNumParameters() override;
    float getParameter (int index) override;
    void setParameter (int index, float newValue) override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
   JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    bool silenceInProducesSilenceOut() const override   { return false; }
    double getTailLengthSeconds() const override        { return 0.0; }
    bool acceptsMidi() const override                   { return true; }
    bool producesMidi() const override                  { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                     { return true; }

    int getNumPrograms() override                       { return 0; }
    int getCurrentProgram() override                    { return 0; }
    void setCurrentProgram (int) override               {}
    const juce::String getProgramName (int) override    { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** The editor's way in: a change gesture for the host, the last-touched display,
        and MIDI learn or unlearn while those are switched on. */
    void setParameterFromEditor (int index, float newValue, bool fromEditor);
    void setTouchOscMidiMapping();
    juce::String getLastParameterName() const;
    juce::String getLastParameterText() const;

    /** Program changes and learned controllers; called by processBlock per message. */
    void handleMidiMessage (const juce::MidiMessage& message);

    /** Loads a preset file; a file that is not a preset changes nothing. */
    bool loadPreset (const juce::File& file);
    void showPresetFolder();
    juce::String getCurrentPresetName() const;
    juce::StringArray getPresetNames() const;

    /** Stores the editor's size for the next window and the next instance. */
    void setLastEditorSize (float width, float height);

    //==============================================================================
    juce::OwnedArray<PluginParameter> parameters;

    /** The rate everything is set up for; changed only by prepareToPlay. */
    double sampleRate = 44100.0;
    float hostBpm = 120.0f;
    float denormalOffset = 1.0e-25f;
    juce::Random random;

    StepSequencer fxSequencer;
    float fxStepValues[16] = {};
    int fxSeqRateIndex = 11;
    int fxSeqLength = 16;
    bool fxSeqRandom = false;

    StepSequencer dwSequencer;
    float dwStepValues[16] = {};
    int dwSeqRateIndex = 11;
    int dwSeqLength = 16;
    bool dwSeqRandom = false;

    juce::OwnedArray<Lfo> lfos;
    int lfoWave[4] = {};
    float lfoRateHz[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    bool lfoSync[4] = {};
    int lfoSyncedRate[4] = { 7, 7, 7, 7 };
    bool lfoRetrigger[4] = {};
    float lfo1Morph = 0.0f, lfo2MorphPosition = 0.0f, lfo2MorphDepth = 0.0f;

    juce::OwnedArray<PreFilter> preFilters;
    float filterMorph = 0.0f;    int filterMorphModSrc = 0;    float filterMorphModDepth = 0.0f;
    float filterCut = 11000.0f;  int filterCutModSrc = 0;      float filterCutModDepth = 0.0f;
    float filterRes = 0.0f;      int filterResModSrc = 0;      float filterResModDepth = 0.0f;

    juce::OwnedArray<Driller> drillers;
    int drillSize = 4;           int drillSizeModSrc = 0;      float drillSizeModDepth = 0.0f;
    float drillRatio = 1.0f;     int drillRatioModSrc = 0;     float drillRatioModDepth = 0.0f;

    juce::OwnedArray<Metalizer> metalizers;
    float metalizerTime = 10.0f;     int metalizerTimeModSrc = 0;  float metalizerTimeModDepth = 0.0f;
    float metalizerFeedback = 0.4f;  int metalizerFeedModSrc = 0;  float metalizerFeedModDepth = 0.0f;

    juce::OwnedArray<Reducer> reducers;
    int reduction = 1;           int reductionModSrc = 0;      float reductionModDepth = 0.0f;

    /** The modulation sources of the current sample, -1..1; the LFO panels poll them. */
    std::atomic<float> lfo1Output { 0.0f }, lfo1AOutput { 0.0f }, lfo1BOutput { 0.0f },
                       lfo2Output { 0.0f }, lfo2AOutput { 0.0f }, lfo2BOutput { 0.0f };

    // Working values of the current sample, per channel.
    float drySample[2] = {}, filteredSample[2] = {},
          drillerInput[2] = {}, drillerOutput[2] = {},
          metalizerInput[2] = {}, metalizerOutput[2] = {},
          reducerInput[2] = {}, reducerOutput[2] = {};

    PresetList presetList;
    juce::StringArray presetNames;
    juce::String currentPresetName { "Init" };
    std::atomic<bool> presetListChanged { true };
    std::atomic<bool> randomPresetRequested { false };
    juce::String lastParameterName, lastParameterText;
    std::atomic<bool> midiLearnActive { false }, midiUnlearnActive { false };
    std::atomic<bool> clearMidiMapRequested { false }, presetChangeRequested { false };
    std::atomic<int> requestedPresetIndex { 0 };

    std::unique_ptr<juce::PropertiesFile> settingsFile;
    float lastEditorWidth = 1000.0f, lastEditorHeight = 600.0f;

private:
    void setupParameters();
    void prepareSequencers();
    void openPresetList();
    void openSettingsFile();
    void storeSettingsOnClose();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellarnAudioProcessor)
};
