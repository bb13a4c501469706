#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "Driller.h"
#include "HandOver.h"
#include "Lfo.h"
#include "Metalizer.h"
#include "PluginParameter.h"
#include "PreFilter.h"
#include "PresetList.h"
#include "Reducer.h"
#include "StepSequencer.h"

#include <array>
#include <atomic>
#include <cstdint>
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
    /** The editor's way in: a change gesture for the host around the new value (0..1),
        the last-touched display, and, when fromEditor is true, MIDI learn or unlearn
        while those are switched on. Learned controllers come in with fromEditor false.
        Inside an editor gesture of the same parameter the change is sent as part of it. */
    void setParameterFromEditor (int index, float newValue, bool fromEditor);

    /** A drag on an editor widget: one host change gesture from the mouse-down to the
        mouse-up, which every change of the parameter in between joins. Gestures of one
        parameter nest; the host sees the outermost begin and end. An end without a
        begin does nothing. */
    void beginEditorGesture (int index);
    void endEditorGesture (int index);

    /** Gives every parameter a controller from the fixed TouchOsc map. */
    void setTouchOscMidiMapping();

    /** Forgets every learned controller; processBlock calls it to serve the CLEAR request. */
    void clearMidiMap() noexcept;

    struct LastParameter
    {
        juce::String name, text;
    };

    /** The name and value text of the parameter last set through setParameterFromEditor,
        both from the same change; the strings are built on the calling thread. */
    LastParameter getLastParameter() const;
    juce::String getLastParameterName() const;
    juce::String getLastParameterText() const;

    /** Program changes (a preset request) and control changes (learning, learned
        controllers), on any channel; called by processBlock per message. */
    void handleMidiMessage (const juce::MidiMessage& message);

    /** Loads a preset file; a file that is not a preset changes nothing and gives false. */
    bool loadPreset (const juce::File& file);

    /** Opens the save dialog and returns at once; the preset is written when it closes.
        While a save dialog is open this does nothing. */
    void savePreset();

    /** What closing the save dialog does: writes the preset to the chosen file (with the
        preset extension put in place of another), unless chosenFile is juce::File(), and
        relists the preset folder in either case. Returns whether a file was written. */
    bool savePresetAs (const juce::File& chosenFile);

    void showPresetFolder();
    juce::String getCurrentPresetName() const;
    void setCurrentPresetName (const juce::String& newName);
    juce::StringArray getPresetNames() const;

    /** Stores the editor's size in pixels for the next window and the next instance. */
    void setLastEditorSize (float width, float height);

    //==============================================================================
    juce::OwnedArray<PluginParameter> parameters;

    /** The rate everything is set up for; changed only by prepareToPlay. */
    double sampleRate = 44100.0;
    /** The tempo in bpm of the current block; the last valid one when the host gives none. */
    float hostBpm = 120.0f;
    /** Where a block continues on the timeline, in samples, when the host gives no position. */
    std::int64_t nextBlockPosition = 0;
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

    PresetList presetList;
    /** The names the preset box shows; message thread only. */
    juce::StringArray presetNames;
    /** Written by the audio thread (program changes), the editor and host states. */
    HandOver<juce::String> currentPresetName { "Init" };
    std::atomic<bool> presetListChanged { true };
    std::atomic<bool> randomPresetRequested { false };

    /** The parameter display's pair in fixed storage, handed over together: learned
        controllers write it on the audio thread, which must not allocate. */
    struct TouchedParameter
    {
        char name[parameterNameCapacity] = {};
        char text[valueTextCapacity] = {};
    };

    HandOver<TouchedParameter> lastParameter;
    std::atomic<bool> midiLearnActive { false }, midiUnlearnActive { false };
    std::atomic<bool> clearMidiMapRequested { false }, presetChangeRequested { false };
    std::atomic<int> requestedPresetIndex { 0 };

    std::unique_ptr<juce::PropertiesFile> settingsFile;
    float lastEditorWidth = 1000.0f, lastEditorHeight = 600.0f;

private:
    void takeSnapshot() noexcept;
    void setBlockValues() noexcept;
    void setupParameters();
    void prepareSequencers();
    void openPresetList();
    void openSettingsFile();
    void storeSettingsOnClose();

    /** Stores a value (ignored outside 0..1) and tells the host the value now held. */
    void setParameterTellingHost (int index, float newValue);

    /** The host's change gesture of a parameter, counted so that a change made while one
        is open joins it; the count lets the audio and message threads share it. */
    void openGesture (int index);
    void closeGesture (int index);
    std::array<std::atomic<int>, numParameters> openGestures {};

    /** Takes every parameter's value from a preset or host state element, and with
        controllers also every learned controller; then the preset name. */
    void applyDocument (const juce::XmlElement& element, bool withControllers);

    /** Writes a preset or host state element: the preset name, then every parameter's
        value, and with controllers each one's learned controller after it. */
    void writeDocumentElement (juce::OutputStream& out, const char* tag,
                               const juce::String& presetName, bool withControllers);

    void writePresetFile (const juce::File& file, const juce::String& name);
    void askBeforeReplacing (const juce::File& chosenFile);

    std::unique_ptr<juce::FileChooser> saveChooser;
    /** From savePreset until the dialog (or its question about replacing) has closed. */
    bool saveDialogOpen = false;

    // Lets a dialog's late callback find out that the processor is gone.
    std::shared_ptr<int> lifetimeToken = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellarnAudioProcessor)
};
