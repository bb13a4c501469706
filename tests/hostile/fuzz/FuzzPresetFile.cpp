#include "FuzzSupport.h"

// A preset file with any content, as a user may drop one on the preset panel.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = Fuzz::processor();
    Fuzz::resetToDefaults (p);

    static const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fuzz.qvp");
    file.replaceWithData (data, size);
    p.loadPreset (file.getFullPathName());
    Fuzz::checkAfterInput (p);
    return 0;
}
