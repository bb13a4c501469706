#include "XmlText.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace XmlText
{
namespace
{
    // Our documents hold one or two tags. The framework's parser recurses once per
    // nested element, and every element costs a "<", so capping them caps its depth.
    constexpr int maxMarkupOpenings = 64;

    constexpr int wrapAfterBytes = 60;

    juce::juce_wchar toAsciiLower (juce::juce_wchar c) noexcept
    {
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    }

    template <typename CharPointer>
    bool equalsIgnoringAsciiCase (juce::String::CharPointerType a, CharPointer b) noexcept
    {
        for (;;)
        {
            const auto ca = a.getAndAdvance();
            const auto cb = (juce::juce_wchar) b.getAndAdvance();

            if (toAsciiLower (ca) != toAsciiLower (cb))
                return false;

            if (ca == 0)
                return true;
        }
    }

    bool isAsciiLetter (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    bool isAsciiWhitespace (juce::juce_wchar c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    bool isDigit (juce::juce_wchar c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    bool isNameCharacter (juce::juce_wchar c) noexcept
    {
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
    }

    bool skipPast (juce::String::CharPointerType& p, const char* terminator)
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (found < 0)
            return false;

        p += found + (int) std::strlen (terminator);
        return true;
    }

    /*  The framework's parser returns an element, without an error, when the text ends
        between two attributes or a value lacks its quotes, so a cut document would be
        half applied. This walks the root's start tag the way that parser reads it and
        accepts it only when it is whole: closed by "/>" or ">", every attribute a name,
        "=" and a quoted value whose character references end inside the quotes.
    */
    bool rootStartTagIsWhole (juce::String::CharPointerType p)
    {
        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
            {
                if (! skipPast (p, "-->"))
                    return false;
            }
            else if (p.compareUpTo (juce::CharPointer_ASCII ("<?"), 2) == 0)
            {
                if (! skipPast (p, "?>"))
                    return false;
            }
            else
            {
                break;
            }
        }

        if (p.getAndAdvance() != '<')
            return false;

        p.incrementToEndOfWhitespace();

        if (! isNameCharacter (*p))
            return false;

        while (isNameCharacter (*p))
            ++p;

        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (*p == '>' || (*p == '/' && p[1] == '>'))
                return true;

            if (! isNameCharacter (*p))
                return false;

            while (isNameCharacter (*p))
                ++p;

            p.incrementToEndOfWhitespace();

            if (p.getAndAdvance() != '=')
                return false;

            p.incrementToEndOfWhitespace();
            const auto quote = p.getAndAdvance();

            if (quote != '"' && quote != '\'')
                return false;

            for (auto inReference = false;;)
            {
                const auto c = p.getAndAdvance();

                if (c == 0 || (c == quote && inReference))
                    return false;

                if (c == quote)
                    break;

                if (c == '&')
                    inReference = true;
                else if (c == ';')
                    inReference = false;
            }
        }
    }

    // The characters that stand as they are in an attribute value; every other one is
    // written as a character reference, so the files stay plain ASCII.
    bool standsAsItIs (juce::juce_wchar c) noexcept
    {
        return c >= 32 && c < 127
            && c != '"' && c != '&' && c != '<' && c != '>' && c != '^' && c != '`';
    }

    void writeEscaped (juce::OutputStream& out, const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            switch (c)
            {
                case '&':   out << "&amp;";  break;
                case '<':   out << "&lt;";   break;
                case '>':   out << "&gt;";   break;
                case '"':   out << "&quot;"; break;

                default:
                    if (standsAsItIs (c))
                        out.writeByte ((char) c);
                    else
                        out << "&#" << (int) c << ";";

                    break;
            }
        }
    }
}

//==============================================================================
juce::String formatNumber (double value)
{
    // to_chars with a precision prints exactly as printf's %g would in the "C" locale,
    // whatever locale the host has set.
    char buffer[40] = {};
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer) - 1, value,
                                       std::chars_format::general, 9);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

ElementWriter::ElementWriter (juce::OutputStream& output, const char* tag, bool wrapLines)
    : out (output),
      indent (wrapLines ? (int) std::strlen (tag) + 1 : -1)
{
    out << "<" << tag;
}

void ElementWriter::addAttribute (const juce::String& name, const juce::String& value)
{
    if (indent >= 0 && lineLength > wrapAfterBytes)
    {
        out << "\r\n";
        out.writeRepeatedByte (' ', (size_t) indent);
        lineLength = 0;
    }

    const auto start = out.getPosition();
    out << " " << name << "=\"";
    writeEscaped (out, value);
    out << "\"";
    lineLength += (int) (out.getPosition() - start);
}

void ElementWriter::finish()
{
    out << "/>";
}

//==============================================================================
std::unique_ptr<juce::XmlElement> parseDocument (const char* text, size_t numBytes)
{
    if (text == nullptr || numBytes == 0 || numBytes > maxDocumentBytes
         || ! juce::CharPointer_UTF8::isValidString (text, (int) numBytes))
        return {};

    int openings = 0;

    for (size_t i = 0; i < numBytes; ++i)
    {
        if (text[i] != '<')
            continue;

        if (++openings > maxMarkupOpenings)
            return {};

        // <!DOCTYPE, <!ENTITY ...: neither format declares anything, and a declaration
        // is how a document would pull in other files or expand without bound.
        if (i + 2 < numBytes && text[i + 1] == '!' && isAsciiLetter (text[i + 2]))
            return {};

        // Only the XML declaration may come first; the framework's parser loops for ever
        // on a processing instruction followed by text inside an element.
        if (i + 1 < numBytes && text[i + 1] == '?' && openings > 1)
            return {};
    }

    const auto content = juce::String::fromUTF8 (text, (int) numBytes);

    if (! rootStartTagIsWhole (content.getCharPointer()))
        return {};

    // From text, not from a file, so the parser has no way to open anything else.
    juce::XmlDocument document (content);
    return document.getDocumentElement();
}

bool isDocumentSizedRegularFile (const juce::File& file)
{
    // The size is known only for a regular file; anything else is an error.
    std::error_code error;
    const auto size = std::filesystem::file_size (std::filesystem::u8path (file.getFullPathName().toRawUTF8()), error);
    return ! error && size <= maxDocumentBytes;
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (! isDocumentSizedRegularFile (file))
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock data;

    // One byte past the limit tells an oversized file from one that just fits.
    if (in.readIntoMemoryBlock (data, (ssize_t) maxDocumentBytes + 1) > maxDocumentBytes)
        return {};

    auto* bytes = static_cast<const char*> (data.getData());
    auto size = data.getSize();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    return parseDocument (bytes, size);
}

bool hasTag (const juce::XmlElement& element, const char* tag)
{
    return equalsIgnoringAsciiCase (element.getTagName().getCharPointer(), juce::CharPointer_UTF8 (tag));
}

//==============================================================================
Attributes::Attributes (const juce::XmlElement& element)
{
    const auto num = element.getNumAttributes();
    attributes.reserve ((size_t) num);

    for (int i = 0; i < num; ++i)
        attributes.emplace_back (element.getAttributeName (i), element.getAttributeValue (i));
}

const juce::String* Attributes::find (const juce::String& name) const
{
    for (const auto& attribute : attributes)
        if (equalsIgnoringAsciiCase (attribute.first.getCharPointer(), name.getCharPointer()))
            return &attribute.second;

    return nullptr;
}

//==============================================================================
double readNumber (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (isAsciiWhitespace (*p))
        ++p;

    auto number = p;

    if (*p == '+' || *p == '-')
        ++p;

    // Only a digit, or a point before one, starts a number; the framework's reader
    // would also take "nan" and "inf" here.
    if (! (isDigit (*p) || (*p == '.' && isDigit (p[1]))))
        return 0.0;

    return juce::CharacterFunctions::readDoubleValue (number);
}

float readFloat (const juce::String& text)
{
    // Narrowing a double beyond float's range is undefined; such a value must still
    // come out as one that setters reject.
    const auto value = readNumber (text);
    constexpr auto largest = (double) std::numeric_limits<float>::max();

    if (value > largest)   return std::numeric_limits<float>::infinity();
    if (value < -largest)  return -std::numeric_limits<float>::infinity();

    return (float) value;
}

int readInteger (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (isAsciiWhitespace (*p))
        ++p;

    const auto negative = (*p == '-');

    if (*p == '+' || *p == '-')
        ++p;

    constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    while (isDigit (*p))
    {
        magnitude = juce::jmin (limit, magnitude * 10 + (*p - '0'));
        ++p;
    }

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}
}
