#pragma once

#include "VstHost.h"

#include <X11/Xlib.h>

/** The plug-in's editor shown in a window of the host's own on an X display, driven as a
    host drives it: effEditIdle at 50 Hz with the X events drained in between, and the
    resize corner dragged with synthesized mouse events. Nothing of JUCE is used. */
class XEditorSession
{
public:
    /** Creates and maps the host's window (large enough for the largest editor) on an
        open display; the editor is not opened yet. */
    XEditorSession (VstHost&, Display*);
    ~XEditorSession();

    XEditorSession (const XEditorSession&) = delete;
    XEditorSession& operator= (const XEditorSession&) = delete;

    /** effEditOpen into the host's window; false when the plug-in refuses. */
    bool open();

    /** effEditClose; does nothing when the editor is not open. */
    void close();

    /** Calls effEditIdle every 20 ms for the time given, draining the host's X events. */
    void idle (int milliseconds);

    /** The editor's size from effEditGetRect; false when it gives none. */
    bool editorSize (int& width, int& height);

    /** Drags the editor's bottom-right corner in ten steps by as much as would take it to
        the size given (the editor's own limits still apply). */
    void dragCornerTowards (int width, int height);

    Window hostWindow() const noexcept   { return window; }

private:
    VstHost& host;
    Display* display;
    Window window = 0;
    bool isOpen = false;
};
