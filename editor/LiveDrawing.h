#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a panel's live drawing (a bar or a marker that follows the engine) last put on
    the screen, so that a poll tick repaints only the pixels that would now change.

    paint draws from the engine's value at paint time, which may already differ from the
    value the tick saw; so the record is what paint drew, and a paint whose clip took in
    only part of the old and the new drawing leaves the screen unknown until a paint takes
    in the drawing's whole band.
*/
class LiveDrawing
{
public:
    /** From the owner's paint, with the area it drew (empty for nothing) and `band`,
        every pixel the drawing may take. */
    void painted (const juce::Component& owner, const juce::Graphics& g, juce::Rectangle<int> drawn,
                  juce::Rectangle<int> band) noexcept
    {
        // What lay outside the owner (a drawing from before a resize) is not on screen.
        const auto bounds = owner.getLocalBounds();
        const auto clip = g.getClipBounds();
        const auto refreshed = (known ? onScreen.getUnion (drawn) : band.getUnion (onScreen).getUnion (drawn))
                                   .getIntersection (bounds);

        // A paint of some other part of the owner leaves the drawing as it was.
        if ((known && drawn == onScreen) || ! clip.intersects (refreshed))
            return;

        known = clip.contains (refreshed);
        onScreen = known ? drawn : onScreen.getUnion (drawn);
    }

    /** From a tick: what to repaint for the drawing that the engine's value asks for now,
        within `band`, every pixel the drawing may take; empty when nothing changes. */
    juce::Rectangle<int> areaToRepaint (juce::Rectangle<int> now, juce::Rectangle<int> band) const noexcept
    {
        if (! known)
            return band.getUnion (onScreen).getUnion (now);

        return now == onScreen ? juce::Rectangle<int>() : onScreen.getUnion (now);
    }

private:
    juce::Rectangle<int> onScreen;
    bool known = false;
};
