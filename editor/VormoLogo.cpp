/*
 * Draws the mark from fractions of the component's size: resized rebuilds the triangle paths, and
 * paint fills them together with bars placed anew each time.
 */
#include "VormoLogo.h"

#include "PanelBase.h"

namespace
{
    struct Bar { float x, width; };

    constexpr Bar bars[] = { { 0.06f, 0.04f }, { 0.14f, 0.01f }, { 0.18f, 0.01f },
                             { 0.81f, 0.01f }, { 0.85f, 0.01f }, { 0.89f, 0.02f } };
}

VormoLogo::VormoLogo()
{
    // Changing the size calls resized(), which builds the paths for the first time.
    setSize (200, 200);
}

void VormoLogo::resized()
{
    const auto at = [this] (float fx, float fy)   { return proportionalPoint (fx, fy, getWidth(), getHeight()); };

    const auto rebuild = [] (juce::Path& path, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
    {
        // Without this, each resize would add another triangle to the earlier ones.
        path.clear();
        path.startNewSubPath (a);
        path.lineTo (b);
        path.lineTo (c);
        path.closeSubPath();
    };

    rebuild (upperTriangle, at (0.3f, 0.1f), at (0.7f, 0.1f), at (0.5f, 0.5f));
    rebuild (lowerTriangle, at (0.5f, 0.6f), at (0.62f, 0.9f), at (0.38f, 0.9f));
}

void VormoLogo::paint (juce::Graphics& g)
{
    g.setColour (QuellarnPalette::accent);

    for (const auto& bar : bars)
        g.fillRect (proportionalBounds ({ bar.x, 0.1f, bar.width, 0.8f }, getWidth(), getHeight()));

    g.fillPath (upperTriangle);
    g.fillPath (lowerTriangle);
}
