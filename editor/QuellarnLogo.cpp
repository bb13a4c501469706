#include "QuellarnLogo.h"

#include "PanelBase.h"

namespace
{
    /** One stroke of the lettering: a column of the grid (0..17, each 0.05 of the width),
        a row of the letter band (0..4, each 0.05 of the height, from 0.35 down) and a
        height of 1, 3 or 5 rows. */
    struct Stroke { int column, row, rows; };

    // Q u e l l a r n; solid and segmented columns alternate where letters meet.
    constexpr Stroke lettering[] = {
        { 0, 0, 5 }, { 1, 0, 1 }, { 1, 4, 1 }, { 2, 0, 3 }, { 2, 4, 1 },
        { 3, 2, 3 }, { 4, 4, 1 }, { 5, 2, 1 }, { 5, 3, 1 }, { 5, 4, 1 },
        { 6, 2, 3 }, { 7, 2, 1 }, { 7, 3, 1 }, { 7, 4, 1 },
        { 8, 0, 5 },
        { 10, 0, 5 },
        { 11, 2, 1 }, { 11, 3, 1 }, { 11, 4, 1 }, { 12, 2, 3 },
        { 13, 2, 1 }, { 13, 3, 1 }, { 13, 4, 1 }, { 14, 2, 1 },
        { 15, 2, 3 }, { 16, 2, 1 }, { 17, 2, 3 }
    };

    constexpr float cell = 0.05f;
}

QuellarnLogo::QuellarnLogo()
    : juce::Component ("Quellarn logo")
{
    setSize (200, 150);
}

void QuellarnLogo::paint (juce::Graphics& g)
{
    const auto outline = [this, &g] (float x, float y, float w, float h)
    {
        g.drawRect (proportionalBounds ({ x, y, w, h }, getWidth(), getHeight()), 1);
    };

    g.setColour (QuellarnPalette::accent);
    outline (0.0f, 0.3f, 0.9f, cell);
    outline (0.0f, 0.6f, 0.9f, cell);

    for (const auto& stroke : lettering)
        outline (cell * (float) stroke.column, cell * (float) (7 + stroke.row), cell, cell * (float) stroke.rows);
}
