#include "XmlText.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_set>

namespace XmlText
{
namespace
{
    // Ours hold 86 or 171; far more would only make every later lookup slow.
    constexpr size_t maxAttributes = 4096;

    constexpr int wrapAfterBytes = 60;

    juce::juce_wchar toAsciiLower (juce::juce_wchar c) noexcept
    {
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    }

    // UTF-8 never has an ASCII byte inside a longer character, so folding bytes compares
    // the characters ignoring ASCII case.
    std::string foldAsciiCase (std::string text)
    {
        for (auto& c : text)
            c = (char) toAsciiLower ((juce::juce_wchar) (unsigned char) c);

        return text;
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

    bool isAsciiWhitespace (juce::juce_wchar c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    bool isDigit (juce::juce_wchar c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    bool isXmlWhitespace (juce::juce_wchar c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    bool isNameStart (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    }

    bool isNameCharacter (juce::juce_wchar c) noexcept
    {
        return isNameStart (c) || isDigit (c) || c == '-' || c == '.';
    }

    void appendUtf8 (std::string& out, juce::juce_wchar c)
    {
        char bytes[4] = {};
        juce::CharPointer_UTF8 writer (bytes);
        writer.write (c);
        out.append (bytes, (size_t) (writer.getAddress() - bytes));
    }

    /*  Reads the one form both formats have: an optional BOM and XML declaration, then
        comments and white space around one element that holds only attributes, closed by
        "/>" or by its end tag with nothing but white space before it. Everything else (a
        DOCTYPE, other processing instructions, child elements, text) is malformed. The
        text is valid UTF-8 and ends at `end`; every step checks that bound itself.
    */
    class DocumentReader
    {
    public:
        DocumentReader (const char* start, const char* stop) noexcept
            : p (start), end (stop) {}

        std::unique_ptr<juce::XmlElement> read()
        {
            if (remaining() >= 3 && juce::CharPointer_UTF8::isByteOrderMark (p))
                p += 3;

            skipWhitespace();

            if (startsWith ("<?xml") && remaining() > 5 && isXmlWhitespace ((juce::juce_wchar) p[5])
                 && ! skipPast ("?>"))
                return {};

            if (! skipMisc() || ! startsWith ("<"))
                return {};

            ++p;
            const auto tag = readName();

            if (tag.empty() || ! readAttributesAndClose (tag) || ! skipMisc() || p != end)
                return {};

            auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (tag.data(), (int) tag.size()));

            for (const auto& [name, value] : attributes)
                element->setAttribute (juce::String::fromUTF8 (name.data(), (int) name.size()),
                                       juce::String::fromUTF8 (value.data(), (int) value.size()));

            return element;
        }

    private:
        const char* p;
        const char* const end;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::unordered_set<std::string> seenNames;

        // The attributes, each after white space, then "/>" or ">" and the end tag.
        bool readAttributesAndClose (const std::string& tag)
        {
            for (;;)
            {
                const auto separated = skipWhitespace();

                if (startsWith ("/>"))
                {
                    p += 2;
                    return true;
                }

                if (startsWith (">"))
                {
                    ++p;
                    skipWhitespace();

                    if (! startsWith ("</"))
                        return false;

                    p += 2;

                    if (readName() != tag)
                        return false;

                    skipWhitespace();

                    if (! startsWith (">"))
                        return false;

                    ++p;
                    return true;
                }

                if (! separated || ! readAttribute())
                    return false;
            }
        }

        bool readAttribute()
        {
            auto name = readName();

            if (name.empty())
                return false;

            skipWhitespace();

            if (! startsWith ("="))
                return false;

            ++p;
            skipWhitespace();
            std::string value;

            if (! readQuotedValue (value) || attributes.size() >= maxAttributes)
                return false;

            // Only the first of names that differ in case is ever looked up, and the
            // element would let a later exact duplicate replace it.
            if (seenNames.insert (foldAsciiCase (name)).second)
                attributes.emplace_back (std::move (name), std::move (value));

            return true;
        }

        size_t remaining() const noexcept   { return (size_t) (end - p); }

        bool startsWith (const char* text) const noexcept
        {
            const auto length = std::strlen (text);
            return remaining() >= length && std::memcmp (p, text, length) == 0;
        }

        bool skipWhitespace() noexcept
        {
            const auto* start = p;

            while (p != end && isXmlWhitespace ((juce::juce_wchar) *p))
                ++p;

            return p != start;
        }

        bool skipPast (const char* terminator) noexcept
        {
            const auto length = std::strlen (terminator);

            for (; remaining() >= length; ++p)
            {
                if (std::memcmp (p, terminator, length) == 0)
                {
                    p += length;
                    return true;
                }
            }

            return false;
        }

        // White space and whole comments, before or after the element.
        bool skipMisc() noexcept
        {
            for (;;)
            {
                skipWhitespace();

                if (! startsWith ("<!--"))
                    return true;

                p += 4;

                if (! skipPast ("-->"))
                    return false;
            }
        }

        // Whole characters: the text was checked to be UTF-8, so none runs past the end.
        juce::juce_wchar peek() const noexcept
        {
            return p != end ? *juce::CharPointer_UTF8 (p) : 0;
        }

        void advance() noexcept
        {
            p = (juce::CharPointer_UTF8 (p) + 1).getAddress();
        }

        std::string readName()
        {
            const auto* start = p;

            if (! isNameStart (peek()))
                return {};

            while (p != end && isNameCharacter (peek()))
                advance();

            return std::string (start, p);
        }

        bool readQuotedValue (std::string& value)
        {
            if (p == end || (*p != '"' && *p != '\''))
                return false;

            const auto quote = *p++;

            for (;;)
            {
                if (p == end || *p == '<')
                    return false;

                if (*p == quote)
                {
                    ++p;
                    return true;
                }

                if (*p == '&')
                {
                    if (! readReference (value))
                        return false;
                }
                else
                {
                    value += *p++;
                }
            }
        }

        bool readReference (std::string& value)
        {
            ++p;

            static constexpr std::pair<const char*, char> named[] = { { "amp;", '&' }, { "lt;", '<' }, { "gt;", '>' },
                                                                      { "quot;", '"' }, { "apos;", '\'' } };
            for (const auto& [text, character] : named)
            {
                if (startsWith (text))
                {
                    p += std::strlen (text);
                    value += character;
                    return true;
                }
            }

            if (! startsWith ("#"))
                return false;

            ++p;
            const auto hex = (p != end && *p == 'x');

            if (hex)
                ++p;

            // Past the last code point the count stops growing, so no run of digits
            // can overflow it.
            constexpr juce::uint32 beyondUnicode = 0x110000;
            juce::uint32 code = 0;
            int digits = 0;

            for (; p != end; ++p, ++digits)
            {
                const auto c = *p;
                int digit = -1;

                if (isDigit ((juce::juce_wchar) c))                 digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')               digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')               digit = c - 'A' + 10;

                if (digit < 0)
                    break;

                code = juce::jmin (beyondUnicode, code * (hex ? 16u : 10u) + (juce::uint32) digit);
            }

            if (digits == 0 || p == end || *p != ';')
                return false;

            ++p;

            if (code == 0 || code >= beyondUnicode || (code >= 0xd800 && code <= 0xdfff))
                return false;

            appendUtf8 (value, (juce::juce_wchar) code);
            return true;
        }
    };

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
    if (text == nullptr || numBytes > maxDocumentBytes)
        return {};

    // The text ends at a zero byte, as the framework's strings always did.
    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes)))
        numBytes = (size_t) (zero - text);

    if (numBytes == 0 || ! juce::CharPointer_UTF8::isValidString (text, (int) numBytes))
        return {};

    return DocumentReader (text, text + numBytes).read();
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

    return parseDocument (static_cast<const char*> (data.getData()), data.getSize());
}

bool hasTag (const juce::XmlElement& element, const char* tag)
{
    return equalsIgnoringAsciiCase (element.getTagName().getCharPointer(), juce::CharPointer_UTF8 (tag));
}

//==============================================================================
Attributes::Attributes (const juce::XmlElement& element)
{
    const auto num = element.getNumAttributes();
    byFoldedName.reserve ((size_t) num);

    // emplace keeps an existing entry, so the first in document order wins.
    for (int i = 0; i < num; ++i)
        byFoldedName.emplace (foldAsciiCase (element.getAttributeName (i).toStdString()), element.getAttributeValue (i));
}

const juce::String* Attributes::find (const juce::String& name) const
{
    const auto found = byFoldedName.find (foldAsciiCase (name.toStdString()));
    return found != byFoldedName.end() ? &found->second : nullptr;
}

//==============================================================================
double readNumber (const juce::String& text)
{
    const char* p = text.toRawUTF8();

    while (isAsciiWhitespace ((juce::juce_wchar) *p))
        ++p;

    const auto negative = (*p == '-');

    if (*p == '+' || *p == '-')
        ++p;

    // Only a digit, or a point before one, starts a number: no "nan", "inf" or hex.
    if (! (isDigit ((juce::juce_wchar) *p) || (*p == '.' && isDigit ((juce::juce_wchar) p[1]))))
        return 0.0;

    // The value is 0.digits times ten to the power exponent. Beyond 800 significant
    // digits only whether any of the rest is non-zero can still decide the rounding
    // (a halfway case of double has fewer), so one sticky digit stands for them all.
    constexpr size_t keptDigits = 800;
    std::string digits = "0.";
    juce::int64 exponent = 0;
    auto sticky = false;

    const auto takeDigit = [&] (char c, bool beforePoint)
    {
        const auto leadingZero = digits.size() == 2 && c == '0';

        if (leadingZero)
        {
            if (! beforePoint)
                --exponent;

            return;
        }

        if (beforePoint)
            ++exponent;

        if (digits.size() < keptDigits + 2)
            digits += c;
        else
            sticky = sticky || c != '0';
    };

    for (; isDigit ((juce::juce_wchar) *p); ++p)
        takeDigit (*p, true);

    if (*p == '.')
        for (++p; isDigit ((juce::juce_wchar) *p); ++p)
            takeDigit (*p, false);

    if ((*p == 'e' || *p == 'E')
         && (isDigit ((juce::juce_wchar) p[1]) || ((p[1] == '+' || p[1] == '-') && isDigit ((juce::juce_wchar) p[2]))))
    {
        ++p;
        const auto negativeExponent = (*p == '-');

        if (*p == '+' || *p == '-')
            ++p;

        // Any exponent past a few hundred gives infinity or zero; the count saturates
        // far below the point where it could overflow.
        constexpr juce::int64 saturated = 1000000000000;
        juce::int64 magnitude = 0;

        for (; isDigit ((juce::juce_wchar) *p); ++p)
            magnitude = juce::jmin (saturated, magnitude * 10 + (*p - '0'));

        exponent += negativeExponent ? -magnitude : magnitude;
    }

    const auto signedValue = [negative] (double magnitude) { return negative ? -magnitude : magnitude; };
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    if (digits.size() == 2)     return signedValue (0.0);
    if (exponent > 400)         return signedValue (infinity);
    if (exponent < -400)        return signedValue (0.0);

    if (sticky)
        digits += '1';

    digits += 'e';
    digits += std::to_string (exponent);

    // from_chars is exact and knows no locale.
    double magnitude = 0.0;
    const auto result = std::from_chars (digits.data(), digits.data() + digits.size(), magnitude);

    if (result.ec == std::errc::result_out_of_range)
        magnitude = exponent > 0 ? infinity : 0.0;

    return signedValue (magnitude);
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
