#pragma once

#include <vector>

/** A feedback comb filter: a ring of 100 ms holds input plus scaled feedback, and a
    fractional delay is read from it with linear interpolation. The loop gain is at most
    0.96, so the comb always decays.

    Per sample the processor may overwrite the delay and feedback in use
    (setModulatedDelay, setModulatedFeedback) before processSample.
*/
class Metalizer
{
public:
    /** A zeroed ring of 4410 samples, a delay of a tenth of the rate, no feedback. */
    explicit Metalizer (double initialSampleRate = 44100.0);

    /** Sample rate in Hz; rescales the ring to keep 100 ms and empties it. A rate that is
        not a positive finite number is ignored. Not for the audio thread. */
    void setSampleRate (double newSampleRate);

    /** Base delay in milliseconds (1..70), kept within 1 sample..the ring. */
    void setTime (float milliseconds) noexcept;

    /** Base feedback, normalised 0..1; also the feedback in use. */
    void setFeedback (float value) noexcept           { baseFeedback = feedback = value; }

    /** Delay in samples (0..ring size) for the current sample only. */
    void setModulatedDelay (float samples) noexcept   { delay = samples; }

    /** Feedback 0..1 for the current sample only. */
    void setModulatedFeedback (float value) noexcept  { feedback = value; }

    /** Empties the ring; the delay and feedback stay. */
    void reset() noexcept;

    /** One sample through the comb; returns the delayed value. */
    float processSample (float in) noexcept;

    /** The block's delay in samples, the base of its modulation. */
    float getBaseDelay() const noexcept               { return baseDelay; }

    /** The block's feedback 0..1, the base of its modulation. */
    float getBaseFeedback() const noexcept            { return baseFeedback; }

    /** Ring length in samples. */
    int getRingSize() const noexcept                  { return ringSize; }

private:
    int ringSize = 4410;
    float delay;
    float feedback = 0.0f;
    double sampleRate;
    std::vector<float> buffer;
    int writePosition = 0;
    float baseDelay = 0.0f;
    float baseFeedback = 0.0f;
};
