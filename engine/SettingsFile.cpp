#include "QuellarnAudioProcessor.h"

// Placeholder: the settings file lands with its own work.
void QuellarnAudioProcessor::openSettingsFile() {}
void QuellarnAudioProcessor::storeSettingsOnClose() {}

void QuellarnAudioProcessor::setLastEditorSize (float width, float height)
{
    lastEditorWidth = width;
    lastEditorHeight = height;
}
