#pragma once

#include "BackgroundComponent.h"
#include "DWSequencerComponent.h"
#include "DrillerComponent.h"
#include "FilterComponent.h"
#include "FxSequencerComponent.h"
#include "Lfo1Component.h"
#include "Lfo2Component.h"
#include "MetalizerComponent.h"
#include "MidiComponent.h"
#include "ParameterDisplayComponent.h"
#include "PresetComponent.h"
#include "QuellarnLook.h"
#include "ReducerComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class QuellarnAudioProcessor;

/** The plug-in's window: the look-and-feel, the background and the eleven panels at
    fixed fractions of its size, resized by its corner at a fixed aspect ratio. Its size
    is stored in the processor on every change and when it closes. */
class QuellarnAudioProcessorEditor  : public juce::AudioProcessorEditor
{
public:
    explicit QuellarnAudioProcessorEditor (QuellarnAudioProcessor& owner);
    ~QuellarnAudioProcessorEditor() override;

    void resized() override;

private:
    std::array<std::pair<juce::Component*, juce::Rectangle<float>>, 12> layout() noexcept;

    QuellarnAudioProcessor* processor;
    QuellarnLook look;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    juce::ComponentBoundsConstrainer constrainer;
    ClickFocus clickFocus { *this };
    BackgroundComponent backgroundComponent;
    FxSequencerComponent fxSequencerComponent;
    DWSequencerComponent dwSequencerComponent;
    Lfo1Component lfo1Component;
    Lfo2Component lfo2Component;
    FilterComponent filterComponent;
    DrillerComponent drillerComponent;
    MetalizerComponent metalizerComponent;
    ReducerComponent reducerComponent;
    PresetComponent presetComponent;
    ParameterDisplayComponent parameterDisplayComponent;
    MidiComponent midiComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellarnAudioProcessorEditor)
};
