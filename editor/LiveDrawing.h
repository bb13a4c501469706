#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a panel's live drawing (a bar or a marker that follows the engine) last put on
    the screen, so that a poll tick repaints only the pixels that would now change.

    paint draws from the engine's value at paint time, which may already differ from the
    value the tick saw; so the record is what paint drew, and only a paint whose clip took
    in both the old and the new drawing leaves the screen known.
*/
class LiveDrawing
{
public:
    /** From the owner's paint, with the area it drew (empty for nothing). */
    void painted (const juce::Component& owner, const juce::Graphics& g, juce::Rectangle<int> drawn) noexcept
    {
        // What lay outside the owner (a drawing from before a resize) is not on screen.
        const auto refreshed = onScreen.getUnion (drawn).getIntersection (owner.getLocalBounds());
        known = refreshed.isEmpty() || g.getClipBounds().contains (refreshed);
        onScreen = drawn;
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
