#include "QuellarnAudioProcessor.h"

// Placeholder: the preset library lands with its own work.
void QuellarnAudioProcessor::openPresetList() {}
