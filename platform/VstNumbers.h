#pragma once

#include <pluginterfaces/fst/aeffectx.h>

/*  The VST 2.4 numbers that the FST headers lack. FST names the opcodes it has not
    documented with placeholders (100000 + a line number) and the pin flags with 0, so
    JUCE, compiled against FST, would neither understand a host's real opcode nor send
    one a host knows. These tables translate at the boundary.
*/
namespace VstNumbers
{
    struct OpcodePair
    {
        int vst;        // what a VST 2.4 host sends or expects
        int fst;        // what JUCE, compiled against FST, handles or sends
    };

   #if defined (__GNUC__)
    #pragma GCC diagnostic push
    #pragma GCC diagnostic ignored "-Wdeprecated-declarations"
   #endif

    inline constexpr OpcodePair effectOpcodes[] {
        { 44, effSetBypass },
        { 52, effGetTailSize },
        { 57, effKeysRequired },
        { 78, effGetNumMidiInputChannels },
        { 79, effGetNumMidiOutputChannels }
    };

    inline constexpr OpcodePair hostOpcodes[] {
        { 13, audioMasterIOChanged },
        { 42, audioMasterUpdateDisplay },
        { 50, audioMasterVendorSpecific }
    };

   #if defined (__GNUC__)
    #pragma GCC diagnostic pop
   #endif

    inline constexpr int pinIsActive   = 1;
    inline constexpr int pinIsStereo   = 2;
    inline constexpr int pinUseSpeaker = 4;

    /** No opcode: the call is answered with 0 and goes no further. */
    inline constexpr int noOpcode = -1;

    constexpr bool isPlaceholder (int opcode) noexcept    { return opcode >= 100000; }

    /** The opcode to hand JUCE for one that a host sent, or noOpcode. */
    constexpr int toJuceOpcode (int hostOpcode) noexcept
    {
        for (const auto& pair : effectOpcodes)
            if (pair.vst == hostOpcode)
                return pair.fst;

        return isPlaceholder (hostOpcode) ? noOpcode : hostOpcode;
    }

    /** The opcode to send a host for one that JUCE sent, or noOpcode. */
    constexpr int toHostOpcode (int juceOpcode) noexcept
    {
        for (const auto& pair : hostOpcodes)
            if (pair.fst == juceOpcode)
                return pair.vst;

        return isPlaceholder (juceOpcode) ? noOpcode : juceOpcode;
    }
}
