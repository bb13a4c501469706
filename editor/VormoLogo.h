#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's mark: six vertical bars and two triangles. */
class VormoLogo  : public juce::Component
{
public:
    VormoLogo();
    ~VormoLogo() override = default;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Path upperTriangle, lowerTriangle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VormoLogo)
};
