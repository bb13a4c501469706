#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

/** Points HOME at a fresh empty folder while it lives, so whatever a plug-in instance
    reads and writes under the user's home (presets, settings) stays inside the test.
    Make it before the processor, so the processor sees it. Uses nothing of JUCE, so the
    host-level tests can use it too. */
class TemporaryHome
{
public:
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

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    std::filesystem::path path;

    /** Where the product keeps its presets and its settings on Linux. */
    std::filesystem::path presetFolder() const   { return path / ".Vormo_Patchex" / "Presets" / "Quellarn"; }
    std::filesystem::path settingsFile() const   { return path / "Vormo_Patchex" / "Quellarn.prefs"; }

private:
    std::optional<std::string> previous;
};
