#include "FuzzSupport.h"

// The host's state chunk, as any project file may hold it.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = Fuzz::processor();
    Fuzz::resetToDefaults (p);
    p.setStateInformation (data, (int) size);
    Fuzz::checkAfterInput (p, false);
    return 0;
}
