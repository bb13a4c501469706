#pragma once

/** A two-integrator state-variable filter with a saturating band path, run twice per
    input sample, whose low-, band- and high-pass outputs are crossfaded by one morph
    value. The state is double precision, the morphed output single precision.

    Per sample the processor may overwrite the cutoff and resonance in use
    (setModulatedCutoff, setModulatedResonance), then calls updateCoefficients,
    processSample and morphedOutput, in that order.
*/
class PreFilter
{
public:
    PreFilter() noexcept;

    /** Sample rate in Hz; a rate of 0 or less (or NaN) is ignored. */
    void setSampleRate (double newSampleRate) noexcept;

    /** Base cutoff in Hz, taken when 0 < hz < 20000, otherwise ignored; also the cutoff in use. */
    void setCutoff (float hz) noexcept;

    /** Base resonance 0..2, otherwise ignored; also the resonance in use (damping 2 - r). */
    void setResonance (float r) noexcept;

    /** The cutoff in Hz for the current sample only; takes effect at updateCoefficients. */
    void setModulatedCutoff (double hz) noexcept       { cutoff = hz; }

    /** The resonance (0..2) for the current sample only; takes effect at updateCoefficients. */
    void setModulatedResonance (double r) noexcept     { resonance = r; }

    /** Recomputes damping and the frequency coefficient from the cutoff and resonance in use. */
    void updateCoefficients() noexcept;

    /** Silences the state; the cutoff, resonance, sample rate and coefficients stay. */
    void reset() noexcept;

    /** Runs the passes over one input sample. */
    void processSample (double x) noexcept;

    /** Crossfade of the last outputs: 0 low-pass, 0.5 band-pass, 1 high-pass. */
    float morphedOutput (float morph) const noexcept;

    /** The block's cutoff in Hz, the base of its modulation. */
    float getBaseCutoff() const noexcept               { return baseCutoff; }

    /** The block's resonance 0..1.4, the base of its modulation. */
    float getBaseResonance() const noexcept            { return baseResonance; }

    /** The frequency coefficient of one pass, 2 sin (pi fc / (2 fs)). */
    double getFrequency() const noexcept               { return frequency; }

    /** The damping in use, 2 - resonance. */
    double getDamping() const noexcept                 { return damping; }

private:
    void runPass (double x) noexcept;

    float baseCutoff = 11000.0f;
    float baseResonance = 0.0f;
    double sampleRate = 44100.0;
    int oversampling = 2;
    double damping = 2.0;
    double frequency = 0.0;
    double cutoff = 0.0;
    double resonance = 0.0;
    double low = 0.0;
    double high = 0.0;
    double band = 0.0;
    double saturatedBand = 0.0;
};
