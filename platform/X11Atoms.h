#pragma once

/*  JUCE 7 looks up the atoms a window manager makes (WM_STATE, WM_PROTOCOLS ...) without
    creating them, once, when its X connection opens, and then passes the missing ones to
    the server as None. On a display without a window manager each editor open and every
    resize step then raises BadAtom errors, and a host without an X error handler of its
    own is ended by Xlib's default one. Creating the atoms first spares both.
*/

#if defined (__linux__)

/** Creates, on the display JUCE will open, the atoms JUCE uses without creating them.
    Call it before JUCE's entry opens its X connection; it costs one round trip, does
    nothing without an X server, and needs no X library linked into the plug-in. */
void createWindowManagerAtoms() noexcept;

#else

inline void createWindowManagerAtoms() noexcept {}

#endif
