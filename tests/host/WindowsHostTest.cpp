// What only the Windows build can show: the editor embedded in a host's Win32 window,
// the product's files under the application-data folder, and the rendered scene
// compared with the Linux build's rendering of it. Runs under Wine in CI
// (tools/windows/test.sh).
#include "RenderScene.h"
#include "../TemporaryHome.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
    // A plain top-level window, as a host makes to hold a plug-in's editor.
    class HostWindow
    {
    public:
        HostWindow()
        {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW (nullptr);
            windowClass.lpszClassName = className;
            RegisterClassW (&windowClass);

            handle = CreateWindowExW (0, className, L"Quellarn test host", WS_OVERLAPPEDWINDOW,
                                      0, 0, 1200, 800, nullptr, nullptr, windowClass.hInstance, nullptr);
        }

        ~HostWindow()
        {
            if (handle != nullptr)
                DestroyWindow (handle);
        }

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

        HWND handle = nullptr;

    private:
        static constexpr const wchar_t* className = L"QuellarnTestHostWindow";
    };

    // Hosts keep the message loop running while an editor is open; so does the test.
    void pumpMessages (VstHost& host, int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 10)
        {
            MSG message;

            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }

            host.dispatch (effEditIdle);
            Sleep (10);
        }
    }

    constexpr int filterCut = 41;

    std::string readText (const std::filesystem::path& path)
    {
        std::ifstream file (path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<float> readFloats (const char* path)
    {
        std::vector<float> samples;

        if (auto* file = std::fopen (path, "rb"))
        {
            float buffer[1024];

            for (size_t n; (n = std::fread (buffer, sizeof (float), 1024, file)) > 0;)
                samples.insert (samples.end(), buffer, buffer + n);

            std::fclose (file);
        }

        return samples;
    }
}

TEST (WindowsEditor, OpensInTheHostsWindowAt1000By600)
{
    VstHost host { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (host.effect(), nullptr);

    HostWindow window;
    ASSERT_NE (window.handle, nullptr);

    host.dispatch (effEditOpen, 0, 0, window.handle);
    pumpMessages (host, 300);

    ERect* rect = nullptr;
    host.dispatch (effEditGetRect, 0, 0, &rect);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->right - rect->left, 1000);
    EXPECT_EQ (rect->bottom - rect->top, 600);

    // The editor really is a child of the host's window, at that size.
    auto* child = GetWindow (window.handle, GW_CHILD);
    ASSERT_NE (child, nullptr);
    RECT client {};
    GetClientRect (child, &client);
    EXPECT_EQ (client.right - client.left, 1000);
    EXPECT_EQ (client.bottom - client.top, 600);

    host.dispatch (effEditClose);
    pumpMessages (host, 50);
    EXPECT_EQ (GetWindow (window.handle, GW_CHILD), nullptr);
}

// The Linux build's rendering of the scene comes from tools/windows/test.sh, which runs
// the Linux render tool first and names its file here.
TEST (WindowsRender, MatchesTheLinuxBuildSampleForSample)
{
    const char* linuxRender = std::getenv ("QUELLARN_LINUX_RENDER");

    if (linuxRender == nullptr)
        GTEST_SKIP() << "QUELLARN_LINUX_RENDER names no Linux rendering to compare with";

    const auto expected = readFloats (linuxRender);
    ASSERT_EQ (expected.size(), static_cast<size_t> (2 * renderSceneLength)) << linuxRender;

    VstHost host { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (host.effect(), nullptr);
    const auto rendered = renderScene (host);
    ASSERT_EQ (rendered.size(), expected.size());

    size_t differing = 0, first = 0;
    float largest = 0.0f;

    for (size_t i = 0; i < rendered.size(); ++i)
    {
        if (rendered[i] != expected[i])
        {
            if (differing++ == 0)
                first = i;

            largest = std::max (largest, std::abs (rendered[i] - expected[i]));
        }
    }

    EXPECT_EQ (differing, 0u) << "first at sample " << first << ", largest difference " << largest;
}

TEST (WindowsFiles, PresetFolderLiesUnderApplicationData)
{
    TemporaryHome home;
    ASSERT_FALSE (home.path.empty());

    VstHost host { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (host.effect(), nullptr);
    EXPECT_TRUE (std::filesystem::is_directory (home.presetFolder())) << home.presetFolder();
}

TEST (WindowsFiles, ListsPresetsWhateverTheCaseOfTheExtension)
{
    TemporaryHome home;
    ASSERT_FALSE (home.path.empty());

    ASSERT_TRUE (std::filesystem::create_directories (home.presetFolder()));

    // Saved by hand as a Windows user might, with the extension in capitals; the text
    // file beside it is no preset.
    std::ofstream (home.presetFolder() / "Wine Lead.QVP") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n"
                                                            "<QUELLARN_PRESET PresetName=\"Wine Lead\" FilterCut=\"0.25\"/>\r\n";
    std::ofstream (home.presetFolder() / "Notes.txt") << "<QUELLARN_PRESET FilterCut=\"0.75\"/>";

    VstHost host { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (host.effect(), nullptr);
    ASSERT_EQ (host.parameterName (filterCut), "FilterCut");
    host.resume (44100.0, 64);

    // Program change 5 past the end of a one-preset list selects that preset; the
    // request is served at the next block's start.
    std::vector<std::vector<float>> inputs (2, std::vector<float> (64)), outputs = inputs;
    host.sendMidi ({ { 0, { 0xc0, 5 } } });
    host.process (inputs, outputs);
    host.process (inputs, outputs);

    EXPECT_EQ (host.getParameter (filterCut), 0.25f);
    host.suspend();
}

TEST (WindowsFiles, SettingsLieUnderApplicationData)
{
    TemporaryHome home;
    ASSERT_FALSE (home.path.empty());

    {
        VstHost host { QUELLARN_PLUGIN_PATH };
        ASSERT_NE (host.effect(), nullptr);
    }

    // The first instance to close writes the controller map it started without.
    const auto settings = readText (home.settingsFile());
    EXPECT_NE (settings.find ("<PROPERTIES>"), std::string::npos) << home.settingsFile();
    EXPECT_NE (settings.find ("name=\"FilterCutCC\" val=\"-1\""), std::string::npos) << settings;
}
