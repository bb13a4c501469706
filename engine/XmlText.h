#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <utility>
#include <vector>

/*  Reading and writing the one-element XML documents that presets and host states are
    made of. The bytes are written here rather than by juce::XmlElement, whose text
    (number format, header, escapes) is not the one these files have always had; the
    reading side goes through the framework's parser, guarded against the inputs it
    cannot take safely.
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

    /** Parses a document that holds one element (an XML declaration may stand before it).
        Returns nothing for text that is not XML, that is cut short, that declares entities,
        that holds more markup than the formats ever do, that is not UTF-8 or that is larger
        than maxDocumentBytes. */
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
        std::vector<std::pair<juce::String, juce::String>> attributes;
    };

    /** A decimal number: leading white space, an optional sign, digits with an optional
        fraction and exponent. Anything else, "nan" and "inf" included, reads as 0. */
    double readNumber (const juce::String& text);

    /** readNumber narrowed to float; beyond float's range it gives an infinity. */
    float readFloat (const juce::String& text);

    /** A decimal integer: leading white space, an optional sign, digits up to the first
        other character; no digits read as 0, and values beyond int saturate. */
    int readInteger (const juce::String& text);
}
