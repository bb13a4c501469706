#pragma once

#include "ReadPosition.h"

#include <cstddef>
#include <vector>

/** Captures a slice of a few milliseconds of its input and loops it at a variable speed
    with linear interpolation, capturing a fresh slice every 31 base slice lengths.

    Per sample the processor may overwrite the slice length and ratio in use
    (setModulatedSize, setModulatedRatio) before processSample; the base values and the
    capture period follow the block values only.
*/
class Driller
{
public:
    /** 44100 Hz, a zeroed buffer of 441000 samples (10 s), not yet captured. */
    Driller() = default;

    /** Buffer length in samples (at least 1); a new length gives a zeroed buffer of that
        length (reallocated when longer than any before) and restarts capture and
        playback. Not for the audio thread. */
    void setCapacity (int samples);

    /** Sample rate in Hz; rescales the capacity to keep its duration. A rate that is not
        a positive finite number is ignored. Not for the audio thread. */
    void setSampleRate (double newSampleRate);

    /** Base slice length in milliseconds; also sets the slice in use and the capture period. */
    void setSize (int milliseconds) noexcept;

    /** Base playback ratio (0..2, 1 = original speed); also the ratio in use. */
    void setRatio (float newRatio) noexcept       { baseRatio = ratio = newRatio; }

    /** Slice length in samples for the current sample only, limited to 1..capacity. */
    void setModulatedSize (int samples) noexcept  { size = samples < 1 ? 1 : (samples > capacity ? capacity : samples); }

    /** Playback ratio for the current sample only. */
    void setModulatedRatio (float newRatio) noexcept { ratio = newRatio; }

    /** Zeroes the buffer and the positions; a captured slice stays marked captured, so
        the driller plays silence until its next capture. */
    void reset() noexcept;

    /** One sample of capture and playback. */
    float processSample (float in) noexcept
    {
        if (! captured)
        {
            buffer[(size_t) writePosition] = in;

            // >= rather than ==: a slice shrunk below the running capture ends it at once.
            if (++writePosition >= size)
            {
                written = writePosition > written ? writePosition : written;
                writePosition = 0;
                captured = true;
            }
        }

        if ((float) ++captureCounter >= capturePeriod)
        {
            captureCounter = 0;
            captured = false;
        }

        readPosition = wrapOnce (readPosition, size);

        // The wrapped position is never negative, so truncation is its floor.
        const auto i = (int) readPosition;
        const float frac = readPosition - (float) i;
        const float current = buffer[(size_t) i];
        const float partner = i + 1 == size ? buffer[0] : buffer[(size_t) i + 1];

        readPosition += ratio;

        return (partner - current) * frac + current;
    }

    /** The block's slice length in samples, the base of its modulation. */
    int getBaseSize() const noexcept              { return baseSize; }

    /** The block's ratio, the base of its modulation. */
    float getBaseRatio() const noexcept           { return baseRatio; }

    /** Buffer length in samples. */
    int getCapacity() const noexcept              { return capacity; }

private:
    static constexpr int initialCapacity = 441000;   // 10 s at 44.1 kHz

    std::vector<float> buffer = std::vector<float> ((std::size_t) initialCapacity, 0.0f);
    double sampleRate = 44100.0;
    int capacity = initialCapacity;
    int baseSize = 1;
    int size = 1;
    float capturePeriod = 44100.0f;
    int captureCounter = 0;
    bool captured = false;
    float baseRatio = 1.0f;
    float ratio = 1.0f;
    int writePosition = 0;
    float readPosition = 0.0f;

    // How far completed captures have written since the buffer was last zeroed: a reset
    // clears only that much, not seconds of silence.
    int written = 0;

    void clearWritten() noexcept;
};
