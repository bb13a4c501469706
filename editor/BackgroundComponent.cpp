/*
 * Makes the two logos as children, places them by fractions of the current size and paints
 * everything that lies behind the panels. Resizing moves just the logos, because paint() works out
 * its gradients and rectangles anew from the width and height. Painting goes from back to front,
 * so later shapes cover or tint the earlier ones.
 */
#include "BackgroundComponent.h"

#include "PanelBase.h"

using namespace QuellarnPalette;

BackgroundComponent::BackgroundComponent()
    : juce::Component ("Background Component")
{
    vormoLogo = std::make_unique<VormoLogo>();
    addAndMakeVisible (*vormoLogo);
    quellarnLogo = std::make_unique<QuellarnLogo>();
    addAndMakeVisible (*quellarnLogo);
    // Both logos must exist by now: the change of size calls resized() at once, and that uses them
    // without a null check.
    setSize (1000, 600);

    // Its gradients are the costliest pixels of the window, and every repaint of a
    // transparent panel above would render them again: they are drawn once per size
    // into an image, which the framework drops when the size changes.
    setOpaque (true);
    setBufferedToImage (true);
}

BackgroundComponent::~BackgroundComponent()
{
    vormoLogo.reset();
    quellarnLogo.reset();
}

void BackgroundComponent::resized()
{
    vormoLogo->setBounds (proportionalBounds ({ 0.9f, 0.89f, 0.06f, 0.1f }, getWidth(), getHeight()));
    quellarnLogo->setBounds (proportionalBounds ({ 0.82f, 0.0f, 0.15f, 0.05f }, getWidth(), getHeight()));
}

void BackgroundComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto at = [w, h] (float fx, float fy)     { return proportionalPoint (fx, fy, w, h); };
    const auto area = [w, h] (float fx, float fy, float fw, float fh)
    {
        return proportionalBounds ({ fx, fy, fw, fh }, w, h);
    };

    // The component is marked opaque, so this fill has to cover every pixel; the shapes that
    // follow leave gaps between them.
    g.fillAll (dark);

    // The frames' borders stay 30 pixels at every size; only their places scale.
    constexpr float frameOffsets[][2] = { { 0.3f, 0.3f }, { 0.15f, 0.3f }, { 0.15f, 0.0f }, { 0.3f, 0.0f },
                                          { 0.15f, 0.15f }, { 0.0f, 0.3f }, { 0.0f, 0.0f } };

    for (const auto& offset : frameOffsets)
    {
        // Each frame spans 0.7 of the window both ways, so an offset of 0.3 ends it at the far
        // edge (0.3 + 0.7 = 1). The radial gradient is centred on the window, not on the frame.
        g.setGradientFill (juce::ColourGradient (frameCentre, at (0.5f, 0.5f), clearAccent, at (1.0f, 1.0f), true));
        g.drawRect (area (offset[0], offset[1], 0.7f, 0.7f), 30);
    }

    g.setGradientFill (juce::ColourGradient (topGlow, at (0.0f, 0.0f), clearAccent, at (0.0f, 0.04f), false));
    g.fillRect (area (0.0f, 0.0f, 1.0f, 0.04f));

    struct Hairline { float x, y, width; juce::Colour atP, atQ; };
    const Hairline hairlines[] = { { 0.52f, 0.57f, 0.45f, accent, hairlineFaint },
                                   { 0.02f, 0.57f, 0.5f, hairlineFaint, accent },
                                   { 0.02f, 0.87f, 0.5f, hairlineFaint, accent },
                                   { 0.52f, 0.87f, 0.45f, accent, hairlineFaint } };

    for (const auto& line : hairlines)
    {
        // The gradient runs between the same two window points for all four lines, so a line shows
        // just the stretch of it that it crosses.
        g.setGradientFill (juce::ColourGradient (line.atP, at (0.02f, 0.57f), line.atQ, at (1.0f, 0.7f), false));
        g.fillRect (area (line.x, line.y, line.width, 0.01f));
    }

    g.setGradientFill (juce::ColourGradient (displayGlow, at (0.52f, 0.94f), clearAccent, at (0.63f, 0.94f), true));
    g.fillRoundedRectangle (area (0.41f, 0.89f, 0.22f, 0.1f).toFloat(), 8.0f);
}
