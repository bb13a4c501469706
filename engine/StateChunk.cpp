#include "QuellarnAudioProcessor.h"

#include "XmlText.h"

#include <cstring>

namespace
{
    constexpr const char* stateTag = "QUELLARN_STATE";

    // The framework's binary XML wrapper: magic, text length, text, a zero byte.
    constexpr juce::uint32 chunkMagic = 0x21324356;
    constexpr size_t headerBytes = 8;
}

void QuellarnAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Written here rather than by copyXmlToBinary, which now puts an XML declaration
    // in front and prints numbers another way.
    juce::MemoryOutputStream text;
    writeDocumentElement (text, stateTag, getCurrentPresetName(), true);

    const auto n = text.getDataSize();
    destData.setSize (n + headerBytes + 1);

    auto* bytes = static_cast<char*> (destData.getData());
    const auto magic = juce::ByteOrder::swapIfBigEndian (chunkMagic);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) n);
    std::memcpy (bytes, &magic, 4);
    std::memcpy (bytes + 4, &length, 4);
    std::memcpy (bytes + headerBytes, text.getData(), n);
    bytes[headerBytes + n] = 0;
}

void QuellarnAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= (int) headerBytes)
        return;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != chunkMagic)
        return;

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return;

    // A length beyond the data is cut at its end, and the text ends at a zero byte.
    const auto* text = bytes + headerBytes;
    const auto available = juce::jmin ((size_t) length, (size_t) sizeInBytes - headerBytes);
    const auto* end = static_cast<const char*> (std::memchr (text, 0, available));
    const auto textBytes = end != nullptr ? (size_t) (end - text) : available;

    const auto element = XmlText::parseDocument (text, textBytes);

    if (element != nullptr && XmlText::hasTag (*element, stateTag))
        applyDocument (*element, true);
}
