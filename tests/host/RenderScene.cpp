#include "RenderScene.h"

#include <cstdint>
#include <string>
#include <utility>

namespace
{
    int parameterIndex (VstHost& host, const std::string& name)
    {
        for (int i = 0; i < host.effect()->numParams; ++i)
            if (host.parameterName (i) == name)
                return i;

        return -1;
    }

    // Normalised values chosen so that every block of the chain and every kind of
    // parameter (choice, count, switch, square law) is away from its default.
    const std::pair<const char*, float> sceneParameters[] =
    {
        { "FxSeqRate", 0.5f }, { "FxSeqLength", 0.5f },
        { "FxSeqStep0", 0.0f }, { "FxSeqStep1", 0.4f }, { "FxSeqStep2", 0.7f }, { "FxSeqStep3", 1.0f },
        { "FxSeqStep4", 0.4f }, { "FxSeqStep5", 0.7f }, { "FxSeqStep6", 1.0f }, { "FxSeqStep7", 0.0f },
        { "DWSeqStep0", 1.0f }, { "DWSeqStep1", 0.75f }, { "DWSeqStep2", 0.5f }, { "DWSeqStep3", 0.25f },
        { "FilterMorph", 0.4f }, { "FilterCut", 0.6f }, { "FilterRes", 0.5f },
        { "FilterCutModSrc", 0.25f }, { "FilterCutModDepth", 0.6f },
        { "DrillSize", 0.3f }, { "DrillRatio", 0.7f }, { "DrillRatioModSrc", 0.9f }, { "DrillRatioModDepth", 0.5f },
        { "MetalizerTime", 0.2f }, { "MetalizerFeedback", 0.7f }, { "MetalizerTimeModSrc", 0.4f }, { "MetalizerTimeModDepth", 0.3f },
        { "Reduction", 0.3f }, { "ReductionModSrc", 0.75f }, { "ReductionModDepth", 0.4f },
        { "Lfo1_Morph", 0.3f }, { "Lfo1A_Wave", 0.7f }, { "Lfo1A_Rate", 0.4f },
        { "Lfo1B_Wave", 0.5f }, { "Lfo1B_Sync", 1.0f }, { "Lfo1B_SyncedRate", 0.6f },
        { "Lfo2_Morph_Mod", 0.5f }, { "Lfo2A_Wave", 0.2f }, { "Lfo2A_Rate", 0.6f }, { "Lfo2B_Wave", 0.4f },
    };

    // A sine and a fixed-seed noise, different per channel, so no block sees silence.
    // Made with additions and multiplications alone: the sine functions of the two
    // systems' maths libraries differ in the last bit, which would differ the input.
    struct SceneInput
    {
        float next (size_t channel) noexcept
        {
            auto& osc = oscillators[channel];
            const auto sine = osc.current;
            const auto next = 2.0 * osc.cosine * osc.current - osc.previous;
            osc.previous = osc.current;
            osc.current = next;

            noise = noise * 1664525u + 1013904223u;
            const auto white = static_cast<float> (noise >> 8) / 16777216.0f - 0.5f;
            return 0.4f * static_cast<float> (sine) + 0.2f * white;
        }

        // sin (n w) by the recurrence s[n + 1] = 2 cos (w) s[n] - s[n - 1], started at
        // s[0] = sin (phase), s[-1] = sin (phase - w), with w = 0.031 and 0.047 rad.
        struct Oscillator { double cosine, current, previous; };
        Oscillator oscillators[2] = { { 0.99951954, 0.0, -0.03099504 },
                                      { 0.99889570, 0.96355819, 0.94992631 } };
        uint32_t noise = 12345u;
    };
}

std::vector<float> renderScene (VstHost& host)
{
    for (const auto& [name, value] : sceneParameters)
        host.setParameter (parameterIndex (host, name), value);

    host.timeInfo.tempo = 128.0;
    host.timeInfo.timeSigNumerator = 4;
    host.timeInfo.timeSigDenominator = 4;
    host.timeInfo.flags = kVstTempoValid | kVstTransportPlaying | kVstPpqPosValid | kVstTimeSigValid;
    host.resume (44100.0, 512);

    constexpr int blockSize = 512;
    std::vector<float> rendered;
    SceneInput input;

    for (int start = 0; start < renderSceneLength; start += blockSize)
    {
        std::vector<std::vector<float>> inputs (2, std::vector<float> (blockSize));
        std::vector<std::vector<float>> outputs (2, std::vector<float> (blockSize));

        for (int i = 0; i < blockSize; ++i)
            for (size_t c = 0; c < 2; ++c)
                inputs[c][static_cast<size_t> (i)] = input.next (c);

        host.timeInfo.samplePos = start;
        host.timeInfo.ppqPos = start / 44100.0 * 128.0 / 60.0;
        host.process (inputs, outputs);

        for (const auto& channel : outputs)
            rendered.insert (rendered.end(), channel.begin(), channel.end());
    }

    host.suspend();
    return rendered;
}
