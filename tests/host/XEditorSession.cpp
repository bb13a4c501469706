/*
 * Plays the host for a plug-in editor on X: it maps a plain window, has the plug-in open its
 * editor inside, and then keeps the editor alive through idle, which alternates plug-in ticks with
 * emptying the event queue. A corner drag is put together from the other methods: the size gives
 * the start point, the window's first child is the target, and idling between mouse events gives
 * the plug-in time to act on them.
 */
#include "XEditorSession.h"
#include "XMouse.h"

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
    // The editor is closed while the window that holds it still exists, because destroying a
    // window in X also destroys its children.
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

void XEditorSession::dragCornerTowards (int width, int height)
{
    int fromWidth = 0, fromHeight = 0;

    if (! editorSize (fromWidth, fromHeight))
        return;

    const auto target = XMouse::pluginWindow (display, window);
    // Presses 4 pixels inside the corner and keeps that offset: an 800 by 500 editor dragged
    // towards 700 by 400 goes from 796, 496 to 696, 396.
    const int fromX = fromWidth - 4, fromY = fromHeight - 4;
    const int toX = fromX + width - fromWidth, toY = fromY + height - fromHeight;

    XMouse::send (display, target, ButtonPress, fromX, fromY, 0);
    idle (100);

    for (int step = 1; step <= 10; ++step)
    {
        XMouse::send (display, target, MotionNotify, fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10, Button1Mask);
        idle (50);
    }

    XMouse::send (display, target, ButtonRelease, toX, toY, Button1Mask);
    idle (300);
}
