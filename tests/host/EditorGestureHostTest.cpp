// The editor opened through the plug-in file in a window of this host on an X display,
// driven with mouse events as the X server delivers them; what the host is told about
// parameter changes is what a host recording automation works from. Skips without a
// display (ctest runs it under xvfb-run).

#include "StateChunkBytes.h"
#include "VstHost.h"
#include "../TemporaryHome.h"

#include <gtest/gtest.h>

// After the test framework, whose names Xlib's macros (None, Bool) would replace.
#include "XEditorSession.h"
#include "XMouse.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
    constexpr int fxSeqStep0 = 3, filterCut = 41;

    // Where the widgets sit in the editor at 1000 x 600: the cutoff knob of the filter
    // panel (140, 374, 60, 45) and the first FX step slider (45, 45, 20, 105).
    constexpr int cutoffX = 170, cutoffY = 396;
    constexpr int stepX = 55, stepTopY = 48;

    // The real VST 2.4 numbers of what the plug-in tells the host.
    constexpr int automate = 0, beginEdit = 43, endEdit = 44;

    int ignoreXError (Display*, XErrorEvent*)   { return 0; }

    class EditorGestureHostTest  : public testing::Test
    {
    protected:
        void SetUp() override
        {
            display = XOpenDisplay (nullptr);

            if (display == nullptr)
                GTEST_SKIP() << "no X display";

            XSetErrorHandler (ignoreXError);

            ASSERT_NE (host.effect(), nullptr) << "could not load " << QUELLARN_PLUGIN_PATH;
            host.resume (44100.0, 512);
            host.setParameter (filterCut, 0.5f);

            session = std::make_unique<XEditorSession> (host, display);
            ASSERT_TRUE (session->open());
            session->idle (300);
            pluginWindow = XMouse::pluginWindow (display, session->hostWindow());
            ASSERT_NE (pluginWindow, 0u) << "the editor made no window";
            host.calls.clear();
        }

        void TearDown() override
        {
            if (display == nullptr)
                return;

            session.reset();
            XCloseDisplay (display);
        }

        void mouse (int type, int x, int y)
        {
            XMouse::send (display, pluginWindow, type, x, y, type == ButtonPress ? 0u : (unsigned int) Button1Mask);
            session->idle (40);
        }

        /** A press, a drag up in steps of 5 pixels, and (unless released is false) a
            release where the drag ended. */
        void drag (int x, int y, int pixelsUp, bool released = true)
        {
            mouse (ButtonPress, x, y);

            for (int moved = 5; moved <= pixelsUp; moved += 5)
                mouse (MotionNotify, x, y - moved);

            if (released)
                mouse (ButtonRelease, x, y - pixelsUp);
        }

        struct Gesture
        {
            int begins = 0, ends = 0;
            std::vector<float> values;
            bool inOrder = true;     // every value between a begin and an end
        };

        /** The host calls about one parameter since the last look, as gestures. */
        Gesture takeCallsFor (int index)
        {
            Gesture seen;
            bool open = false;

            for (const auto& call : host.calls)
            {
                if (call.index != index)
                    continue;

                if (call.opcode == beginEdit)
                {
                    seen.inOrder = seen.inOrder && ! open;
                    open = true;
                    ++seen.begins;
                }
                else if (call.opcode == endEdit)
                {
                    seen.inOrder = seen.inOrder && open;
                    open = false;
                    ++seen.ends;
                }
                else if (call.opcode == automate)
                {
                    seen.inOrder = seen.inOrder && open;
                    seen.values.push_back (call.opt);
                }
            }

            host.calls.clear();
            return seen;
        }

        TemporaryHome home;
        VstHost host { QUELLARN_PLUGIN_PATH };
        Display* display = nullptr;
        std::unique_ptr<XEditorSession> session;
        Window pluginWindow = 0;
    };
}

TEST_F (EditorGestureHostTest, AKnobDragIsOneGestureAndAClickOrAControllerOneChangeEach)
{
    // 50 pixels up, the last 20 of them above the knob, and released there.
    drag (cutoffX, cutoffY, 50);
    const auto knob = takeCallsFor (filterCut);
    EXPECT_EQ (knob.begins, 1);
    EXPECT_EQ (knob.ends, 1);
    EXPECT_TRUE (knob.inOrder);
    ASSERT_GE (knob.values.size(), 5u) << "the drag moved the knob in steps";
    EXPECT_NEAR (knob.values.back(), 0.7f, 1.0e-6f) << "1/250 of the range per pixel";

    for (size_t i = 1; i < knob.values.size(); ++i)
        EXPECT_GT (knob.values[i], knob.values[i - 1]);

    // A click at the top of a step slider: its highest position, "Rd".
    mouse (ButtonPress, stepX, stepTopY);
    mouse (ButtonRelease, stepX, stepTopY);
    const auto step = takeCallsFor (fxSeqStep0);
    EXPECT_EQ (step.begins, 1);
    EXPECT_EQ (step.ends, 1);
    EXPECT_TRUE (step.inOrder);
    EXPECT_EQ (step.values, std::vector<float> { 1.0f });
    EXPECT_EQ (host.parameterText (fxSeqStep0), "Rd");

    // A learned controller, given through the host's state: controller 20 at 0.
    host.setChunk (StateChunkBytes::chunkAround ("<QUELLARN_STATE FilterCutCC=\"20\"/>"));
    host.calls.clear();

    host.sendMidi ({ { 0, { 0xb0, 20, 0 } } });
    std::vector<std::vector<float>> inputs (2, std::vector<float> (512, 0.0f)), outputs = inputs;
    host.process (inputs, outputs);
    const auto controller = takeCallsFor (filterCut);
    EXPECT_EQ (controller.begins, 1);
    EXPECT_EQ (controller.ends, 1);
    EXPECT_TRUE (controller.inOrder);
    EXPECT_EQ (controller.values, std::vector<float> { 0.0f });
}

TEST_F (EditorGestureHostTest, ClosingTheEditorMidDragEndsTheGesture)
{
    drag (cutoffX, cutoffY, 20, false);
    session->close();

    const auto knob = takeCallsFor (filterCut);
    EXPECT_EQ (knob.begins, 1);
    EXPECT_EQ (knob.ends, 1);
    EXPECT_TRUE (knob.inOrder);
    EXPECT_FALSE (knob.values.empty());
}
