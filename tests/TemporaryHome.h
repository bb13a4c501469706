#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#if defined (_WIN32)
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #include <windows.h>
 #include <shlobj.h>
#endif

/** Points HOME at a fresh empty folder while it lives, so whatever a plug-in instance
    reads and writes under the user's home (presets, settings) stays inside the test.
    Make it before the processor, so the processor sees it. Uses nothing of JUCE, so the
    host-level tests can use it too.

    On Windows no variable moves the application-data folder, where the product keeps
    its files: the product's folder there is set aside instead, and put back after. */
class TemporaryHome
{
public:
   #if defined (_WIN32)
    TemporaryHome()
    {
        wchar_t appData[MAX_PATH] {};

        if (SUCCEEDED (SHGetFolderPathW (nullptr, CSIDL_APPDATA, nullptr, 0, appData)))
            path = appData;

        std::error_code ignored;
        std::filesystem::rename (productFolder(), setAside(), ignored);
    }

    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all (productFolder(), ignored);
        std::filesystem::rename (setAside(), productFolder(), ignored);
    }
   #else
    TemporaryHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellarn-home-XXXXXX").string();

        if (mkdtemp (pattern.data()) != nullptr)
            path = pattern;

        if (const char* old = std::getenv ("HOME"))
            previous = old;

        setenv ("HOME", path.c_str(), 1);
    }

    ~TemporaryHome()
    {
        if (previous)
            setenv ("HOME", previous->c_str(), 1);
        else
            unsetenv ("HOME");

        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }
   #endif

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    std::filesystem::path path;

   #if defined (_WIN32)
    /** Where the product keeps its presets and its settings on Windows. */
    std::filesystem::path presetFolder() const   { return productFolder() / "Presets" / "Quellarn"; }
   #else
    /** Where the product keeps its presets and its settings on Linux. */
    std::filesystem::path presetFolder() const   { return path / ".Vormo_Patchex" / "Presets" / "Quellarn"; }
   #endif
    std::filesystem::path settingsFile() const   { return productFolder() / "Quellarn.prefs"; }

private:
    std::filesystem::path productFolder() const  { return path / "Vormo_Patchex"; }
    std::filesystem::path setAside() const       { return path / "Vormo_Patchex.set-aside-by-test"; }

    std::optional<std::string> previous;
};
