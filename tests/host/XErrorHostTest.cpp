// The editor on an X server without a window manager, through the plug-in file as a
// host loads it. Each test runs in a server of its own (see CMakeLists.txt), so no atom
// is there before the plug-in's first look-up.

// GoogleTest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "VstHost.h"
#include "XEditorSession.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace
{
    std::map<int, int> errorsByRequest;

    int countError (Display*, XErrorEvent* error)
    {
        ++errorsByRequest[error->request_code];
        return 0;
    }

    std::string describe (const std::map<int, int>& errors)
    {
        std::ostringstream text;

        for (const auto& [request, count] : errors)
            text << count << " on request " << request << "; ";

        return text.str();
    }

    /** Opens the editor, drags it to both limits, closes it, and opens and closes it once more. */
    void openResizeAndClose (Display* display)
    {
        VstHost host (QUELLARN_PLUGIN_PATH);
        ASSERT_NE (host.effect(), nullptr);

        for (int opening = 0; opening < 2; ++opening)
        {
            XEditorSession session (host, display);
            ASSERT_TRUE (session.open());
            session.idle (300);

            if (opening == 0)
            {
                session.dragCornerTowards (700, 400);
                session.dragCornerTowards (2100, 1300);

                int width = 0, height = 0;
                ASSERT_TRUE (session.editorSize (width, height));
                EXPECT_EQ (width, 1992);
                EXPECT_EQ (height, 1200);
            }

            session.close();
        }

        XSync (display, False);
    }
}

TEST (XErrorHost, OpeningResizingAndClosingTheEditorRaisesNoXError)
{
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr) << "needs an X display";

    XSetErrorHandler (countError);
    openResizeAndClose (display);

    EXPECT_TRUE (errorsByRequest.empty()) << describe (errorsByRequest);
    XCloseDisplay (display);
}

TEST (XErrorHost, AHostWithXlibsDefaultErrorHandlerSurvivesTheEditor)
{
    // Xlib's default handler ends the process on the first error, so the run is a child's:
    // a fresh process, which has loaded nothing before.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            auto* display = XOpenDisplay (nullptr);

            if (display == nullptr)
                std::exit (2);

            openResizeAndClose (display);
            XCloseDisplay (display);
            std::exit (::testing::Test::HasFailure() ? 3 : 0);
        },
        ::testing::ExitedWithCode (0), "");
}
