#pragma once

// Mouse events for a plug-in editor's window on an X display, sent the way the X server
// delivers a person's: for the host-level editor tests and tools that drive the editor.
// Include it after any header whose names Xlib's macros (None, Bool) would replace.

#include <X11/Xlib.h>

namespace XMouse
{
    /** The plug-in's own window inside the host's, where its mouse events go; 0 if none. */
    inline Window pluginWindow (Display* display, Window parent)
    {
        Window root = 0, parentOfParent = 0, found = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) != 0 && count > 0)
            found = children[0];

        if (children != nullptr)
            XFree (children);

        return found;
    }

    /** A ButtonPress or ButtonRelease of button 1, or a MotionNotify, at a position in the
        target's pixels, with the buttons of state held. */
    inline void send (Display* display, Window target, int type, int x, int y, unsigned int state)
    {
        XEvent event {};

        if (type == MotionNotify)
        {
            event.xmotion = { MotionNotify, 0, True, display, target, DefaultRootWindow (display), 0, CurrentTime,
                              x, y, x, y, state, NotifyNormal, True };
        }
        else
        {
            event.xbutton = { type, 0, True, display, target, DefaultRootWindow (display), 0, CurrentTime,
                              x, y, x, y, state, Button1, True };
        }

        XSendEvent (display, target, True, type == MotionNotify ? PointerMotionMask : ButtonPressMask | ButtonReleaseMask, &event);
        XFlush (display);
    }
}
