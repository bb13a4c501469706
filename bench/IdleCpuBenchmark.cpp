// What an open editor costs while nobody touches it: loads the plug-in file as a host
// does, calls the host idle at 50 Hz and prints the whole process's CPU share, with no
// editor and with the editor open at 1000 x 600 and at 1992 x 1200.
//     QuellarnIdleBenchmark PLUGIN.so [--seconds S] [--runs N] [--audio]
// Needs an X display (Xvfb will do). --audio also runs 512-sample blocks at 44.1 kHz on
// a thread of their own, as a host with its transport stopped does, so the LFOs move.
// Prints figures only; it never fails on them.

#include "VstHost.h"
#include "XEditorSession.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    struct Case
    {
        const char* name;
        int width, height;      // 0 x 0: no editor
    };

    constexpr Case cases[] { { "no editor", 0, 0 }, { "1000 x 600", 1000, 600 }, { "1992 x 1200", 1992, 1200 } };

    // Counted, not fatal: the figures are wanted even from a plug-in that raises them.
    std::atomic<long> xErrors { 0 };

    int countXError (Display*, XErrorEvent*)
    {
        ++xErrors;
        return 0;
    }

    double processCpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    std::string loadAverage()
    {
        std::ifstream file ("/proc/loadavg");
        std::string one, five, fifteen;
        file >> one >> five >> fifteen;
        return one + " " + five + " " + fifteen;
    }

    /** Blocks of silence at the pace of real time, until stopped. */
    class AudioThread
    {
    public:
        explicit AudioThread (VstHost& h) : host (h)
        {
            host.resume (sampleRate, blockSize);
            thread = std::thread ([this] { run(); });
        }

        ~AudioThread()
        {
            running = false;
            thread.join();
            host.suspend();
        }

    private:
        static constexpr double sampleRate = 44100.0;
        static constexpr int blockSize = 512;

        void run()
        {
            std::vector<std::vector<float>> inputs (2, std::vector<float> (blockSize)), outputs = inputs;
            const auto period = std::chrono::duration<double> (blockSize / sampleRate);
            auto next = std::chrono::steady_clock::now();

            while (running)
            {
                host.process (inputs, outputs);
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
                std::this_thread::sleep_until (next);
            }
        }

        VstHost& host;
        std::atomic<bool> running { true };
        std::thread thread;
    };

    /** A fresh home folder per instance: no stored editor size carries over. */
    std::string freshHome (const std::string& base, int number)
    {
        const auto home = base + "/home" + std::to_string (number);
        std::system (("mkdir -p '" + home + "'").c_str());
        setenv ("HOME", home.c_str(), 1);
        return home;
    }

    /** The CPU share in percent of one core over the measured time, or -1 when the
        editor did not open at the size asked for. */
    double measure (const char* pluginPath, Display* display, const Case& c, int seconds, bool withAudio, int& shownWidth, int& shownHeight)
    {
        VstHost host (pluginPath);

        if (host.effect() == nullptr)
            return -1.0;

        std::unique_ptr<AudioThread> audio;

        if (withAudio)
            audio = std::make_unique<AudioThread> (host);

        XEditorSession session (host, display);
        shownWidth = shownHeight = 0;

        if (c.width > 0)
        {
            if (! session.open())
                return -1.0;

            session.idle (500);
            session.editorSize (shownWidth, shownHeight);

            if (shownWidth != c.width || shownHeight != c.height)
            {
                session.dragCornerTowards (c.width, c.height);
                session.editorSize (shownWidth, shownHeight);
            }
        }

        session.idle (1000);

        const auto wallStart = std::chrono::steady_clock::now();
        const auto cpuStart = processCpuSeconds();
        session.idle (seconds * 1000);
        const auto cpu = processCpuSeconds() - cpuStart;
        const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();

        session.close();
        return 100.0 * cpu / wall;
    }
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s PLUGIN.so [--seconds S] [--runs N] [--audio]\n", argv[0]);
        return 2;
    }

    int seconds = 10, runs = 3;
    bool withAudio = false;

    for (int i = 2; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::max (1, std::atoi (argv[++i]));
        else if (std::strcmp (argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max (1, std::atoi (argv[++i]));
        else if (std::strcmp (argv[i], "--audio") == 0)
            withAudio = true;
    }

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "no X display (run under xvfb-run)\n");
        return 1;
    }

    XSetErrorHandler (countXError);

    char base[] = "/tmp/quellarn-idle-XXXXXX";

    if (mkdtemp (base) == nullptr)
        return 1;

    std::printf ("CPU share of the whole process, %% of one core over %d s, host idle at 50 Hz%s\n",
                 seconds, withAudio ? ", audio running" : ", no audio");
    std::printf ("load average before: %s (%u cores)\n", loadAverage().c_str(), std::thread::hardware_concurrency());

    int instance = 0;

    for (const auto& c : cases)
    {
        std::printf ("%-12s", c.name);

        for (int run = 0; run < runs; ++run)
        {
            freshHome (base, ++instance);
            int width = 0, height = 0;
            const auto share = measure (argv[1], display, c, seconds, withAudio, width, height);

            if (share < 0.0 || (c.width > 0 && (width != c.width || height != c.height)))
                std::printf ("  (failed: editor %d x %d)", width, height);
            else
                std::printf ("  %6.2f", share);

            std::fflush (stdout);
        }

        std::printf ("\n");
    }

    std::printf ("load average after: %s\n", loadAverage().c_str());
    std::printf ("X errors raised: %ld\n", xErrors.load());
    XCloseDisplay (display);
    std::system (("rm -rf '" + std::string (base) + "'").c_str());
    return 0;
}
