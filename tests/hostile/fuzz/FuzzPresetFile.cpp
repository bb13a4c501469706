#include "FuzzSupport.h"

#include <cstdio>

// A preset file with any content, as a user may drop one on the preset panel.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = Fuzz::processor();
    Fuzz::resetToDefaults (p);

    // Overwritten in place: the framework's safe replacement writes a temporary file and
    // renames it, which costs more than reading the preset.
    static const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fuzz.qvp");

    if (auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb"))
    {
        std::fwrite (data, 1, size, out);
        std::fclose (out);
    }

    p.loadPreset (file);
    Fuzz::checkAfterInput (p, false);
    return 0;
}
