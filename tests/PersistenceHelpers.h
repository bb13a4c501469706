/*
 * Builds and inspects raw bytes for tests of saved state: state chunks, substring counts, and
 * whole files read and written in binary mode so that line endings stay as given.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/** A host state chunk around a text: magic, length (n unless given), text, a zero byte. */
inline std::string makeChunk (const std::string& text, long long lengthField = -1, bool terminator = true)
{
    const auto n = (unsigned long long) (lengthField < 0 ? (long long) text.size() : lengthField);
    std::string bytes { '\x56', '\x43', '\x32', '\x21' };

    /* Lowest byte first: a length of 300 is written as 2c 01 00 00. */
    for (int shift = 0; shift < 32; shift += 8)
        bytes += (char) ((n >> shift) & 0xff);

    bytes += text;

    if (terminator)
        bytes += '\0';

    return bytes;
}

inline int countOf (const std::string& text, const std::string& needle)
{
    int count = 0;

    /* Matches do not overlap, so "aa" counts once in "aaa". The needle must not be empty, or the
       search would not advance. */
    for (auto pos = text.find (needle); pos != std::string::npos; pos = text.find (needle, pos + needle.size()))
        ++count;

    return count;
}

inline std::string readBytes (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
}

inline void writeBytes (const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories (path.parent_path());
    std::ofstream (path, std::ios::binary) << bytes;
}
