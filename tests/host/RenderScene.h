#pragma once

#include "VstHost.h"

#include <vector>

/** Renders a fixed scene through a loaded plug-in, as a host would: a set of parameters
    away from their defaults, a playing 128 BPM transport and 24 blocks of 512 samples of
    a deterministic stereo input at 44100 Hz. Returns each block's channel 0 and then its
    channel 1, block after block. Every build of the plug-in must render it alike. */
std::vector<float> renderScene (VstHost& host);

/** The scene's length in samples per channel. */
constexpr int renderSceneLength = 24 * 512;
