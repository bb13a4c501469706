#pragma once

#include "QuellarnLogo.h"
#include "VormoLogo.h"

#include <memory>

/** Paints the whole window behind the panels (dark fill, faint frames, top glow, the
    hairlines between the rows of panels, the glow behind the parameter display) and
    carries the two logos. */
class BackgroundComponent  : public juce::Component
{
public:
    BackgroundComponent();
    ~BackgroundComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<VormoLogo> vormoLogo;
    std::unique_ptr<QuellarnLogo> quellarnLogo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundComponent)
};
