#pragma once

/** Sample-and-hold decimation: repeats one input sample for hold further samples
    before taking the next, so a Reduction of R keeps every R-th sample.

    Per sample the processor may overwrite the hold in use (setModulatedHold) before
    processSample.
*/
class Reducer
{
public:
    /** Reduction 1..40 (hold R - 1 samples); 0 or less is ignored. */
    void setReduction (int reduction) noexcept;

    /** Samples to hold (0..39) for the current sample only; 0 passes the input through. */
    void setModulatedHold (int samples) noexcept      { hold = samples; }

    /** Restarts the hold cycle; the next sample is taken fresh. */
    void reset() noexcept                             { counter = 0; }

    /** One sample in, the held sample out. */
    float processSample (float in) noexcept;

    /** The block's hold in samples, the base of its modulation. */
    int getBaseHold() const noexcept                  { return baseHold; }

private:
    int baseHold = 0;
    int hold = 0;
    float heldSample = 0.0f;
    int counter = 0;
};
