#include "X11Atoms.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <cstdlib>
#include <iterator>

namespace
{
    // Only these: JUCE uses them unchecked. The window-manager hints it checks against
    // None first (_NET_WM_STATE, _NET_WM_WINDOW_TYPE ...) must keep telling it whether a
    // window manager is there.
    const char* const atomNames[] { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE" };

    /** Xlib, opened at run time as JUCE opens it, so a plug-in loads where there is none. */
    class Xlib
    {
    public:
        Xlib()
        {
            for (const auto* name : { "libX11.so.6", "libX11.so" })
                if ((library = dlopen (name, RTLD_LAZY | RTLD_LOCAL)) != nullptr)
                    break;

            if (library == nullptr)
                return;

            openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (library, "XOpenDisplay"));
            internAtoms = reinterpret_cast<decltype (internAtoms)> (dlsym (library, "XInternAtoms"));
            closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (library, "XCloseDisplay"));
        }

        ~Xlib()
        {
            if (library != nullptr)
                dlclose (library);
        }

        Xlib (const Xlib&) = delete;
        Xlib& operator= (const Xlib&) = delete;

        bool isComplete() const noexcept   { return openDisplay != nullptr && internAtoms != nullptr && closeDisplay != nullptr; }

        void* library = nullptr;
        Display* (*openDisplay) (const char*) = nullptr;
        Status (*internAtoms) (Display*, char**, int, Bool, Atom*) = nullptr;
        int (*closeDisplay) (Display*) = nullptr;
    };
}

void createWindowManagerAtoms() noexcept
{
    Xlib xlib;

    if (! xlib.isComplete())
        return;

    // The display JUCE opens: $DISPLAY, or :0.0 without one.
    const auto* displayName = std::getenv ("DISPLAY");
    auto* display = xlib.openDisplay (displayName != nullptr && *displayName != 0 ? displayName : ":0.0");

    if (display == nullptr)
        return;

    Atom atoms[std::size (atomNames)] {};
    xlib.internAtoms (display, const_cast<char**> (atomNames), (int) std::size (atomNames), False, atoms);

    // Atoms outlive the connection: they stay until the server resets.
    xlib.closeDisplay (display);
}
