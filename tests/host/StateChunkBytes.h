#pragma once

#include <string>
#include <vector>

/** The plug-in's state chunk as a host holds it: a magic number, the text's length (both
    32-bit little-endian), the XML text and a zero byte. */
namespace StateChunkBytes
{
    /** The text of a chunk, or empty when it has none. */
    inline std::string textOf (const std::vector<unsigned char>& chunk)
    {
        return chunk.size() > 9 ? std::string (chunk.begin() + 8, chunk.end() - 1) : std::string();
    }

    /** A chunk around an XML text. */
    inline std::vector<unsigned char> chunkAround (const std::string& text)
    {
        const auto n = static_cast<unsigned> (text.size());
        std::string bytes { '\x56', '\x43', '\x32', '\x21' };

        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char> ((n >> shift) & 0xff);

        bytes += text;
        bytes += '\0';
        return std::vector<unsigned char> (bytes.begin(), bytes.end());
    }
}
