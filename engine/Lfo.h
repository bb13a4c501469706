#pragma once

#include <array>
#include <cstdint>

/** A wavetable low-frequency oscillator: six tables of 1024 points (sine, square, saw up,
    saw down, triangle and random values for sample-and-hold), read without interpolation
    at a phase that advances once per sample. Every output lies in -1..1.
*/
class Lfo
{
public:
    static constexpr int tableSize = 1024;
    static constexpr int numWaves = 6;   // in LfoWave order; 5 is sample-and-hold

    /** Fills the random table from a randomly seeded generator. */
    Lfo();

    /** Fills the random table from a generator with this seed, for repeatable runs. */
    explicit Lfo (std::int64_t randomSeed);

    /** The value at the current phase, -1..1; then advances the phase by one sample. */
    float getNextValue() noexcept;

    /** LfoWave 0..5; any other value is ignored. */
    void setWave (int newWave) noexcept;

    /** Free rate in Hz. */
    void setRateHz (float hz) noexcept             { rateHz = hz; }

    /** Rate in Hz from the synced-rate table at a tempo in bpm; an index outside 0..17
        is ignored. A tempo of 0 gives 0 Hz. */
    void setSyncedRate (float bpm, int index) noexcept;

    /** Turns the rate into a phase advance per sample; call after a rate or sample-rate change. */
    void updateIncrement() noexcept;

    /** Sample rate in Hz, used by the next updateIncrement. */
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    /** Phase 0 and the random walk back to its start: the next sample-and-hold value
        after a reset is random table entry 1. */
    void reset() noexcept;

    /** The rate in Hz that the next updateIncrement uses. */
    float getRateHz() const noexcept               { return rateHz; }

private:
    template <typename RandomSource>
    void fillTables (RandomSource& random);

    static constexpr int sampleAndHold = 5;

    double sampleRate = 44100.0;
    float rateHz = 1.0f;
    int wave = 0;
    float phase = 0.0f;
    float increment = 0.0f;
    int lastIndex = tableSize - 1;
    int holdIndex = 0;
    std::array<std::array<float, tableSize>, numWaves> tables {};
};
