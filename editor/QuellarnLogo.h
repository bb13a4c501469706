#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The product's wordmark: "Quellarn" in block letters between two bars, drawn as
    one-pixel outlines of grid cells. */
class QuellarnLogo  : public juce::Component
{
public:
    QuellarnLogo();
    ~QuellarnLogo() override = default;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuellarnLogo)
};
