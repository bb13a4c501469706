#include "XEditorSession.h"

#include <chrono>
#include <thread>

namespace
{
    constexpr int hostWindowWidth = 2100, hostWindowHeight = 1300;
    constexpr auto idlePeriod = std::chrono::milliseconds (20);
}

XEditorSession::XEditorSession (VstHost& h, Display* d)
    : host (h), display (d)
{
    window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0,
                                  hostWindowWidth, hostWindowHeight, 0, 0, 0);
    XMapWindow (display, window);
    XSync (display, False);
}

XEditorSession::~XEditorSession()
{
    close();
    XDestroyWindow (display, window);
    XSync (display, False);
}

bool XEditorSession::open()
{
    isOpen = host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window)) != 0;
    return isOpen;
}

void XEditorSession::close()
{
    if (! isOpen)
        return;

    host.dispatch (effEditClose);
    isOpen = false;
    idle (100);
}

void XEditorSession::idle (int milliseconds)
{
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds (milliseconds);

    // Ticks at fixed times, not fixed gaps, so the rate stays 50 Hz however long a tick takes.
    for (auto next = start; next < end; next += idlePeriod)
    {
        host.dispatch (effEditIdle);

        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }

        std::this_thread::sleep_until (next + idlePeriod);
    }
}

bool XEditorSession::editorSize (int& width, int& height)
{
    ERect* rect = nullptr;
    host.dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr)
        return false;

    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return width > 0 && height > 0;
}

Window XEditorSession::pluginWindow() const
{
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && count > 0)
        found = children[0];

    if (children != nullptr)
        XFree (children);

    return found;
}

void XEditorSession::sendMouse (Window target, int type, int x, int y, unsigned int state)
{
    XEvent event {};

    if (type == MotionNotify)
        event.xmotion = { MotionNotify, 0, True, display, target, DefaultRootWindow (display), 0, CurrentTime,
                          x, y, x, y, state, NotifyNormal, True };
    else
        event.xbutton = { type, 0, True, display, target, DefaultRootWindow (display), 0, CurrentTime,
                          x, y, x, y, state, Button1, True };

    XSendEvent (display, target, True, type == MotionNotify ? PointerMotionMask : ButtonPressMask | ButtonReleaseMask, &event);
    XFlush (display);
}

void XEditorSession::dragCornerTowards (int width, int height)
{
    int fromWidth = 0, fromHeight = 0;

    if (! editorSize (fromWidth, fromHeight))
        return;

    const auto target = pluginWindow();
    const int fromX = fromWidth - 4, fromY = fromHeight - 4;
    const int toX = fromX + width - fromWidth, toY = fromY + height - fromHeight;

    sendMouse (target, ButtonPress, fromX, fromY, 0);
    idle (100);

    for (int step = 1; step <= 10; ++step)
    {
        sendMouse (target, MotionNotify, fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10, Button1Mask);
        idle (50);
    }

    sendMouse (target, ButtonRelease, toX, toY, Button1Mask);
    idle (300);
}
