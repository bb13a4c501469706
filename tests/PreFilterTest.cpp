/*
 * Checks a filter whose output morphs from low-pass over band-pass to high-pass. Settings are
 * checked through the getters, and signals are run one sample at a time by process(), which
 * refreshes the coefficients, advances the state and reads the blended output. morphedOutput() can
 * then be read again at other morph positions without advancing the filter. The signal tests look
 * at gain, bounded peaks, decay and recovery from non-finite input.
 */
#include "PreFilter.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    constexpr float lowPass = 0.0f, bandPass = 0.5f, highPass = 1.0f;

    class PreFilterTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            filter.setCutoff (1000.0f);
            filter.setResonance (0.0f);
        }

        // One sample as the processor runs it: coefficients, passes, morph.
        float process (PreFilter& f, float x, float morph)
        {
            f.updateCoefficients();
            f.processSample ((double) x);
            return f.morphedOutput (morph);
        }

        float peakOver (PreFilter& f, const std::vector<float>& input)
        {
            float peak = 0.0f;

            for (float x : input)
            {
                // Advance the state once per sample, then read all three corners from that same
                // state. The state stays in f between calls, so a later call continues where this
                // one ended.
                process (f, x, lowPass);

                for (float m : { lowPass, bandPass, highPass })
                    peak = std::max (peak, std::abs (f.morphedOutput (m)));
            }

            return peak;
        }

        PreFilter filter;
    };
}

TEST_F (PreFilterTest, FrequencyCoefficientFromCutoffAndRate)
{
    struct Row { double sampleRate; float cutoff; double frequency; double tolerance; };

    // The sine argument uses fc / 2 fs instead of fc / fs, as a filter run twice per sample works
    // at double the rate.
    const Row rows[] =
    {
        { 44100.0, 20.0f, 0.00142476, 1.0e-7 },    // 2 sin (pi fc / 2 fs)
        { 44100.0, 1000.0f, 0.0712227, 1.0e-6 },
        { 44100.0, 11000.0f, 0.763724, 1.0e-5 },
        { 48000.0, 11000.0f, 0.704494, 1.0e-5 },
    };

    for (const auto& row : rows)
    {
        PreFilter f;
        EXPECT_EQ (f.getFrequency(), 0.0) << "no cutoff before the first block";
        f.setSampleRate (row.sampleRate);
        f.setCutoff (row.cutoff);
        EXPECT_NEAR (f.getFrequency(), row.frequency, row.tolerance) << row.cutoff << " Hz at " << row.sampleRate;
    }
}

TEST_F (PreFilterTest, OutOfRangeSettingsAreIgnored)
{
    const double frequency = filter.getFrequency();

    // Ignored means that the earlier setting stays, with no clamping: 20000 Hz must not turn into
    // the highest allowed cutoff.
    for (float hz : { 0.0f, -5.0f, 20000.0f, std::numeric_limits<float>::quiet_NaN() })
        filter.setCutoff (hz);
    for (double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN() })
        filter.setSampleRate (rate);
    EXPECT_EQ (filter.getFrequency(), frequency);

    // Damping is 2 - resonance, so 1.4 gives 0.6. The float 1.4f is not exactly 1.4, hence the
    // tolerance.
    filter.setResonance (1.4f);
    EXPECT_NEAR (filter.getDamping(), 0.6, 1.0e-7);

    for (float r : { -0.1f, 2.1f, std::numeric_limits<float>::quiet_NaN() })
        filter.setResonance (r);
    EXPECT_NEAR (filter.getDamping(), 0.6, 1.0e-7);
    EXPECT_EQ (filter.getBaseResonance(), 1.4f);

    // The top of the range is still accepted. Anything above it would make the damping negative.
    filter.setResonance (2.0f);
    EXPECT_EQ (filter.getDamping(), 0.0);
}

TEST_F (PreFilterTest, FirstSampleAndMorphCorners)
{
    // From silence a unit sample leaves low 0, band = frequency, high 1 after both passes;
    // the morph fades linearly low -> band -> high.
    process (filter, 1.0f, lowPass);
    const auto f = (float) filter.getFrequency();

    EXPECT_EQ (filter.morphedOutput (0.0f), 0.0f);
    EXPECT_NEAR (filter.morphedOutput (0.25f), f / 2.0f, 1.0e-7f);
    EXPECT_NEAR (filter.morphedOutput (0.5f), f, 1.0e-7f);
    EXPECT_NEAR (filter.morphedOutput (0.75f), 0.5f + f / 2.0f, 1.0e-7f);
    EXPECT_EQ (filter.morphedOutput (1.0f), 1.0f);

    // A reset restarts from silence and keeps the cutoff.
    filter.reset();
    process (filter, 1.0f, lowPass);
    // Leftover state would move this value away from f, and a lost cutoff would make it 0.
    EXPECT_NEAR (filter.morphedOutput (bandPass), f, 1.0e-7f);
}

TEST_F (PreFilterTest, CornersAreLowBandAndHighPass)
{
    struct Row { float morph; float dcGain; float topGain; };

    // DC settles at the low-pass output only; a tone 20 times the cutoff passes the
    // high-pass output only.
    const Row rows[] = { { lowPass, 1.0f, 0.0f }, { bandPass, 0.0f, 0.0f }, { highPass, 0.0f, 1.0f } };

    for (const auto& row : rows)
    {
        PreFilter dc, tone;
        dc.setCutoff (500.0f);
        tone.setCutoff (500.0f);

        // 44100 samples let the output settle, and only the last one is compared.
        float dcOut = 0.0f;
        for (int n = 0; n < 44100; ++n)
            dcOut = process (dc, 0.25f, row.morph);

        float tonePeak = 0.0f;
        const auto sine = TestSignals::sine (44100, 10000.0, 44100.0, 0.25f);
        for (size_t n = 0; n < sine.size(); ++n)
        {
            const float y = process (tone, sine[n], row.morph);
            // The first half still holds the onset of the tone, which would raise the peak even at
            // corners that block it.
            if (n > 22050)
                tonePeak = std::max (tonePeak, std::abs (y));
        }

        EXPECT_NEAR (dcOut, 0.25f * row.dcGain, 0.01f) << "morph " << row.morph;
        EXPECT_NEAR (tonePeak, 0.25f * row.topGain, 0.03f) << "morph " << row.morph;
    }
}

TEST_F (PreFilterTest, LoudSquareStaysBoundedAndDecays)
{
    struct Row { float amplitude; float resonance; };
    const Row rows[] = { { 2.0f, 0.0f }, { 2.0f, 1.4f }, { 10.0f, 0.0f }, { 10.0f, 1.4f } };

    for (const auto& row : rows)
    {
        PreFilter f;   // the first block sets the default cutoff, 11000 Hz
        f.setCutoff (11000.0f);
        f.setResonance (row.resonance);

        const float loud = peakOver (f, TestSignals::square (22050, row.amplitude, 441));
        EXPECT_LE (loud, 2.5f * row.amplitude) << "amplitude " << row.amplitude << ", resonance " << row.resonance;

        // The result is dropped on purpose: these 4410 zeros only give the filter time to ring out
        // before the next 100 are measured.
        peakOver (f, std::vector<float> (4410, 0.0f));
        EXPECT_LT (peakOver (f, std::vector<float> (100, 0.0f)), 1.0e-9f)
            << "amplitude " << row.amplitude << ", resonance " << row.resonance << " still rings";
    }
}

TEST_F (PreFilterTest, NonFiniteSampleDoesNotPoisonLaterOutput)
{
    const auto input = TestSignals::noise (2000);

    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        PreFilter f, fresh;
        f.setCutoff (3000.0f);
        fresh.setCutoff (3000.0f);

        // Fill f with state first, otherwise a return to silence would not show.
        for (size_t n = 0; n < 1000; ++n)
            process (f, input[n], 0.3f);

        EXPECT_EQ (process (f, bad, 0.3f), 0.0f) << "the state restarts from silence";

        // From there on it runs exactly as a filter started from silence.
        for (size_t n = 1000; n < input.size(); ++n)
            ASSERT_EQ (process (f, input[n], 0.3f), process (fresh, input[n], 0.3f)) << bad << " at " << n;
    }
}
