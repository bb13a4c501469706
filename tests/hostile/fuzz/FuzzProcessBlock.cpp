#include "FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <limits>
#include <utility>

/*  The fuzz input is a script of host actions: prepare at a rate, set parameters (also to
    values outside 0..1), move the play head, set requests and learned controllers, and
    play blocks of any size whose samples and MIDI events come from the input.
*/
namespace
{
    float hostileFloat (FuzzedDataProvider& in)
    {
        constexpr float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f, 1.0e-40f,
                                       -1.0e-42f, 0.0f, -0.0f, 1.0f, -1.0f, 1.5f, -0.5f };

        switch (in.ConsumeIntegralInRange (0, 2))
        {
            case 0:  return specials[in.ConsumeIntegralInRange<size_t> (0, std::size (specials) - 1)];
            case 1:  return in.ConsumeFloatingPointInRange (-1.0f, 1.0f);
            default: return in.ConsumeFloatingPoint<float>();
        }
    }

    void playBlock (QuellarnAudioProcessor& p, FuzzedDataProvider& in, std::int64_t& position)
    {
        const int numChannels = p.getTotalNumInputChannels();
        const int numSamples = in.ConsumeIntegralInRange (0, 1024);
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        Hostile::fillSine (buffer, position);

        for (int n = in.ConsumeIntegralInRange (0, 16); n > 0 && numSamples > 0; --n)
            buffer.setSample (in.ConsumeIntegralInRange (0, numChannels - 1),
                              in.ConsumeIntegralInRange (0, numSamples - 1), hostileFloat (in));

        juce::MidiBuffer midi;

        for (int n = in.ConsumeIntegralInRange (0, 8); n > 0; --n)
        {
            const auto bytes = in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<size_t> (1, 4));

            if (! bytes.empty())
                midi.addEvent (bytes.data(), (int) bytes.size(), in.ConsumeIntegralInRange (-4, numSamples + 4));
        }

        p.processBlock (buffer, midi);

        // The script's own timeline wraps rather than overflow.
        position = position > std::numeric_limits<std::int64_t>::max() - numSamples ? 0 : position + numSamples;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzedDataProvider in (data, size);
    auto& p = Fuzz::processor();
    Fuzz::resetToDefaults (p);

    // Every script starts with the host switching the plug-in on, at any rate and
    // layout, so an input plays the same whatever ran before it.
    constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 8000.0, 0.0, -1.0,
                                 std::numeric_limits<double>::quiet_NaN(), 1.0e7 };
    const double rate = rates[in.ConsumeIntegralInRange<size_t> (0, std::size (rates) - 1)];
    const int channels = in.ConsumeBool() ? 1 : 2;
    p.setPlayConfigDetails (channels, channels, rate, 512);
    p.prepareToPlay (rate, in.ConsumeIntegralInRange (0, 4096));

    // Preparing clears seconds of effect buffers, more work than a script of blocks:
    // a script switches on again at most once.
    auto preparedAgain = false;

    Hostile::TestPlayHead playHead;
    playHead.set (120.0, 0);
    p.setPlayHead (&playHead);
    std::int64_t position = 0;

    for (int action = 0; action < 64 && in.remaining_bytes() > 0; ++action)
    {
        switch (in.ConsumeIntegralInRange (0, 6))
        {
            case 0:
                p.setParameter (in.ConsumeIntegralInRange (-2, 90), hostileFloat (in));
                break;

            case 1:
                p.setParameterFromEditor (in.ConsumeIntegralInRange (0, 84), hostileFloat (in), in.ConsumeBool());
                break;

            case 2:
                if (in.ConsumeBool())
                    playHead.info = {};
                else
                    playHead.set (in.ConsumeBool() ? (double) hostileFloat (in) : in.ConsumeFloatingPointInRange (1.0, 300.0),
                                  position = in.ConsumeIntegral<std::int64_t>());
                break;

            case 3:
                p.requestedPresetIndex = in.ConsumeIntegral<int>();
                p.presetChangeRequested = in.ConsumeBool();
                p.clearMidiMapRequested = in.ConsumeBool();
                p.randomPresetRequested = in.ConsumeBool();
                break;

            case 4:
                p.parameters[in.ConsumeIntegralInRange (0, 84)]->midiCC = in.ConsumeIntegralInRange (-3, 130);
                p.midiLearnActive = in.ConsumeBool();
                p.midiUnlearnActive = in.ConsumeBool();
                break;

            case 5:
            {
                const double newRate = rates[in.ConsumeIntegralInRange<size_t> (0, std::size (rates) - 1)];

                if (! std::exchange (preparedAgain, true))
                    p.prepareToPlay (newRate, 512);

                break;
            }

            default:
                playBlock (p, in, position);
                break;
        }
    }

    p.setPlayHead (nullptr);
    Fuzz::checkAfterInput (p, true);
    return 0;
}
