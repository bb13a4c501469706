#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

/*  Reading and writing the one-element XML documents that presets and host states are
    made of. The bytes are written here rather than by juce::XmlElement, whose text
    (number format, header, escapes) is not the one these files have always had. They
    are read here too: these documents come from other people's files and projects, and
    the framework's parser has looped, overflowed its stack and read past the end of the
    text on them. Neither format has any content, so the reader knows only their form.
*/
namespace XmlText
{
    /** A number as "%.9g" prints it in the classic locale: 0, 1, 0.5, 0.666666687. */
    juce::String formatNumber (double value);

    /** Writes one empty element: "<", the tag, ` name="value"` per attribute, "/>".
        With wrapping, once the attributes on a line take more than 60 bytes the next one
        starts on a new line (CR LF), indented by the tag's length plus one. */
    class ElementWriter
    {
    public:
        ElementWriter (juce::OutputStream& output, const char* tag, bool wrapLines);

        void addAttribute (const juce::String& name, const juce::String& value);

        /** Writes the closing "/>". */
        void finish();

    private:
        juce::OutputStream& out;
        int indent = -1;
        int lineLength = 0;
    };

    /** Parses a document that holds one element with attributes and nothing else: an
        optional BOM and XML declaration, comments and white space around the element, values
        in single or double quotes with the five named entities and character references,
        closed by "/>" or an end tag. The text ends at a zero byte. Returns nothing for
        anything else: text that is cut short or not UTF-8, a DOCTYPE or another processing
        instruction, content inside the element, more than a few thousand attributes, or
        more than maxDocumentBytes. Of attributes whose names differ only in case the
        element keeps the first. */
    std::unique_ptr<juce::XmlElement> parseDocument (const char* text, size_t numBytes);

    /** Reads a document from a file, reading at most maxDocumentBytes of it; anything but
        a regular file of at most that size gives nothing. */
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

    /** An existing regular file (links followed) of at most maxDocumentBytes: not a folder,
        a FIFO or a device, which the framework counts as files and which can block a read. */
    bool isDocumentSizedRegularFile (const juce::File& file);

    /** A preset is about 3 KB and a host state about 4 KB. */
    constexpr size_t maxDocumentBytes = 1024 * 1024;

    /** The tag compared ignoring the case of ASCII letters. */
    bool hasTag (const juce::XmlElement& element, const char* tag);

    /** An element's attributes, looked up by name ignoring the case of ASCII letters;
        the first one in document order wins. */
    class Attributes
    {
    public:
        explicit Attributes (const juce::XmlElement& element);

        /** The value of the attribute with that name, or nullptr when there is none. */
        const juce::String* find (const juce::String& name) const;

    private:
        // Keyed by the name with its ASCII letters in lower case: a document has up to
        // a few thousand attributes and every parameter looks two of them up.
        std::unordered_map<std::string, juce::String> byFoldedName;
    };

    /** A decimal number: leading white space, an optional sign, digits with an optional
        fraction and an exponent of any length; reading stops at the first other character.
        The value is the double nearest to the decimal, ±infinity beyond double's range and
        0 below its smallest subnormal. No digits ("nan" and "inf" included) read as 0. */
    double readNumber (const juce::String& text);

    /** readNumber narrowed to float; beyond float's range it gives an infinity. */
    float readFloat (const juce::String& text);

    /** A decimal integer: leading white space, an optional sign, digits up to the first
        other character; no digits read as 0, and values beyond int saturate. */
    int readInteger (const juce::String& text);
}
