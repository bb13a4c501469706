/*
 * Feeds damaged, hostile and extreme input to the two ways saved settings come in,
 * setStateInformation for a host's chunk and loadPreset for a file. A document that is not well
 * formed, has the wrong element or is too large must be refused whole: parameters, controller,
 * preset name and host events stay as they were. A well-formed document with one unusable number
 * is still accepted, and that number alone is skipped. The tests tell the two outcomes apart by
 * setting known values first and comparing exactly afterwards. XmlText::readNumber is also called
 * directly where a float parameter is too coarse to show the rounding.
 */
#include "ProcessorFixture.h"
#include "PersistenceHelpers.h"
#include "XmlText.h"

#include <cmath>
#include <limits>

namespace
{
    // Which entry point gets a row's bytes: chunk goes straight to setStateInformation, presetFile
    // is written to disk and opened through loadPreset.
    enum class Into { chunk, presetFile };

    // One bad input. The label is more than a trace text: ChangesNothing compares it with "missing
    // file" to decide whether a file is written at all.
    struct Row
    {
        const char* label;
        Into into;
        // A std::string and not a C string, because one row has a zero byte in the middle and the
        // length must count what follows it.
        std::string bytes;
    };

    // Builds a well-formed document, so depth is the only thing wrong with it. A depth of 2 gives
    // the tag around <a><a></a></a>. At 100000 levels the children take 7 * 100000 = 700,000
    // bytes, which is below 1024 * 1024, so the preset row is not turned away for its size.
    std::string nested (const std::string& tag, int depth)
    {
        std::string open, close;

        for (int i = 0; i < depth; ++i)
        {
            open += "<a>";
            close += "</a>";
        }

        return "<" + tag + " FilterCut=\"0.25\">" + open + close + "</" + tag + ">";
    }

    /** An input that once stopped a fuzz target, from the regression corpus. */
    std::string fromCorpus (const char* target, const char* name)
    {
        const auto path = std::filesystem::path (QUELLARN_FUZZ_CORPUS) / target / name;
        const auto bytes = readBytes (path);

        // Without this a lost corpus file would yield an empty string, and its row would pass as
        // just another empty input. The failure does not stop the test, so the remaining rows
        // still run.
        if (bytes.empty())
            ADD_FAILURE() << "missing " << path;

        return bytes;
    }

    // Where a row built here gives FilterCut a value it is 0.25, while ChangesNothing starts from
    // 0.75. A reader that applies attributes before it has seen the whole document is therefore
    // caught by the value it leaves behind.
    std::vector<Row> malformedInputs()
    {
        // Well formed and acceptable by itself; the rows below damage copies of it. Name, value
        // and controller (bad, 0.25, 3) all differ from what ChangesNothing sets (kept, 0.75, 20),
        // so a leak of any of them shows.
        const std::string state = "<QUELLARN_STATE PresetName=\"bad\" FilterCut=\"0.25\" FilterCutCC=\"3\"/>";
        // Ends in a line break, which the rows below count on. Taking 12 characters off the end
        // leaves the text at "FilterCu", in the middle of an attribute name. Taking 2 off removes
        // just the line break, and the element stays complete.
        const std::string preset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n"
                                   "<QUELLARN_PRESET PresetName=\"bad\" FilterCut=\"0.25\"/>\r\n";
        // An undamaged chunk, from which the rows for short headers and a wrong first byte are
        // cut.
        const auto chunk = makeChunk (state);

        // The optional second argument of makeChunk sets a length that disagrees with the text. -5
        // & 0xffffffff is 4294967291, the 32-bit pattern of -5. The state text has 67 characters,
        // so a length 3 smaller loses the closing quote and the "/>". The oversized preset is well
        // formed and 97 bytes above 1024 * 1024, so size is the only ground for refusing it.
        return {
            { "empty chunk", Into::chunk, "" },
            { "header only", Into::chunk, chunk.substr (0, 8) },
            { "seven bytes", Into::chunk, chunk.substr (0, 7) },
            { "wrong magic", Into::chunk, "\x57" + chunk.substr (1) },
            { "length 0", Into::chunk, makeChunk (state + std::string (100 - 9 - state.size(), ' '), 0) },
            { "negative length", Into::chunk, makeChunk (state, -5 & 0xffffffffLL) },
            { "text cut inside the element", Into::chunk, makeChunk (state.substr (0, state.size() / 2)) },
            { "length cuts the text", Into::chunk, makeChunk (state, (long long) state.size() - 3) },
            { "value without quotes", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"bad\" FilterCut=0.25/>") },
            { "reference that never ends", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"bad &amp\" FilterCut=\"0.25\"/>") },
            { "zero byte inside the text", Into::chunk, makeChunk (state.substr (0, 20) + '\0' + state.substr (20)) },
            { "preset element in a chunk", Into::chunk, makeChunk ("<QUELLARN_PRESET FilterCut=\"0.25\"/>") },
            { "not XML", Into::chunk, makeChunk ("FilterCut=0.25") },
            { "not UTF-8", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"\xff\xfe\" FilterCut=\"0.25\"/>") },
            { "entity declaration", Into::chunk,
              makeChunk ("<!DOCTYPE s [<!ENTITY e \"0.25\">]><QUELLARN_STATE FilterCut=\"&e;\"/>") },
            { "deeply nested chunk", Into::chunk, makeChunk (nested ("QUELLARN_STATE", 100000)) },
            { "processing instruction before text", Into::chunk,
              makeChunk ("<QUELLARN_STATE PresetName=\"bad\" FilterCut=\"0.25\"><?x?>text</QUELLARN_STATE>") },
            { "child element", Into::chunk, makeChunk ("<QUELLARN_STATE FilterCut=\"0.25\"><x/></QUELLARN_STATE>") },
            { "text in the element", Into::chunk, makeChunk ("<QUELLARN_STATE FilterCut=\"0.25\">x</QUELLARN_STATE>") },
            { "comment in the element", Into::chunk, makeChunk ("<QUELLARN_STATE FilterCut=\"0.25\"><!---->\n</QUELLARN_STATE>") },
            { "another end tag", Into::chunk, makeChunk ("<QUELLARN_STATE FilterCut=\"0.25\"></QUELLARN_PRESET>") },
            { "end tag never comes", Into::chunk, makeChunk ("<QUELLARN_STATE FilterCut=\"0.25\">  ") },
            { "a second element", Into::chunk, makeChunk (state + "<QUELLARN_STATE/>") },
            { "text after the element", Into::chunk, makeChunk (state + " x") },
            { "no white space between attributes", Into::chunk,
              makeChunk ("<QUELLARN_STATE PresetName=\"bad\"FilterCut=\"0.25\"/>") },
            { "quotes that do not match", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"bad' FilterCut=\"0.25\"/>") },
            { "attribute without a value", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName FilterCut=\"0.25\"/>") },
            { "less-than in a value", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"a<b\" FilterCut=\"0.25\"/>") },
            { "unknown entity", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"&nbsp;\" FilterCut=\"0.25\"/>") },
            { "reference to 0", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"&#0;\" FilterCut=\"0.25\"/>") },
            { "reference beyond Unicode", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"&#x110000;\" FilterCut=\"0.25\"/>") },
            { "reference of 30 digits", Into::chunk,
              makeChunk ("<QUELLARN_STATE PresetName=\"&#" + std::string (30, '9') + ";\" FilterCut=\"0.25\"/>") },
            { "reference to a surrogate", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"&#xD800;\" FilterCut=\"0.25\"/>") },
            { "reference without digits", Into::chunk, makeChunk ("<QUELLARN_STATE PresetName=\"&#x;\" FilterCut=\"0.25\"/>") },
            { "second processing instruction", Into::chunk,
              makeChunk ("<?xml version=\"1.0\"?><?other?>" + state) },
            { "comment that never ends", Into::chunk, makeChunk ("<!-- " + state) },
            { "CDATA in the element", Into::chunk, makeChunk ("<QUELLARN_STATE FilterCut=\"0.25\"><![CDATA[x]]></QUELLARN_STATE>") },
            { "entity at the end, after the start tag", Into::chunk, fromCorpus ("FuzzStateChunk", "chunk-entity-at-end.bin") },
            { "read past the end, as found", Into::chunk, fromCorpus ("FuzzStateChunk", "chunk-read-past-end-found.bin") },

            { "missing file", Into::presetFile, std::string() },
            { "empty file", Into::presetFile, "" },
            { "state element in a preset", Into::presetFile, "<QUELLARN_STATE FilterCut=\"0.25\"/>" },
            { "not XML preset", Into::presetFile, "hello" },
            { "cut preset", Into::presetFile, preset.substr (0, preset.size() - 12) },
            { "preset with a DOCTYPE", Into::presetFile,
              "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY e SYSTEM \"/etc/hostname\">]>\n"
              "<QUELLARN_PRESET PresetName=\"&e;\" FilterCut=\"0.25\"/>" },
            { "deeply nested preset", Into::presetFile, nested ("QUELLARN_PRESET", 100000) },
            { "processing instruction before text", Into::presetFile,
              "<?xml version=\"1.0\"?><QUELLARN_PRESET PresetName=\"bad\" FilterCut=\"0.25\"> <?xml ?> text </QUELLARN_PRESET>" },
            { "entity at the end of a preset", Into::presetFile, fromCorpus ("FuzzPresetFile", "preset-entity-at-end.qvp") },
            { "preset read past the end, as found", Into::presetFile,
              fromCorpus ("FuzzPresetFile", "preset-read-past-end-found.qvp") },
            { "preset with a long exponent, as found", Into::presetFile,
              fromCorpus ("FuzzPresetFile", "preset-found-by-fuzzing.qvp") },
            { "oversized preset", Into::presetFile,
              preset.substr (0, preset.size() - 2) + std::string (1024 * 1024, ' ') },
        };
    }

    class MalformedInputTest  : public ProcessorTest {};
}

// One processor takes all rows in turn and is not set up again between them, so whatever a row
// changes is measured against the same starting state.
TEST_F (MalformedInputTest, ChangesNothing)
{
    // The starting state has to differ from the defaults as well as from the rows: a reader that
    // resets everything before it fails would otherwise go unnoticed.
    processor->parameters[FilterCut]->setValue (0.75f);
    processor->parameters[FilterCut]->midiCC.store (20);
    processor->setCurrentPresetName ("kept");

    // A copy of every parameter, not of FilterCut alone, since a failed load could also disturb
    // parameters the input does not mention.
    std::vector<float> before;

    for (int i = 0; i < numParameters; ++i)
        before.push_back (valueOf (i));

    for (const auto& row : malformedInputs())
    {
        SCOPED_TRACE (row.label);
        // Cleared for each row, so that the events checked below belong to this input and not to
        // the setup or an earlier row.
        host.events.clear();

        if (row.into == Into::chunk)
        {
            // This call returns nothing, so a refusal can be seen only in what stays unchanged.
            // loadPreset below also reports it.
            processor->setStateInformation (row.bytes.data(), (int) row.bytes.size());
        }
        else
        {
            const auto path = home.path / "malformed.qvp";
            // The file rows share one name. Removing the file first keeps "missing file"
            // independent of its place in the table.
            std::filesystem::remove (path);

            // "missing file" and "empty file" both have empty bytes; the label alone separates
            // them. If the label is renamed in the table but not here, the row silently becomes a
            // second empty file.
            if (std::string (row.label) != "missing file")
                writeBytes (path, row.bytes);

            EXPECT_FALSE (processor->loadPreset (juce::File (path.string())));
        }

        // ASSERT ends the test at the first difference, because the later rows would be compared
        // with a state that is already spoiled.
        for (int i = 0; i < numParameters; ++i)
            ASSERT_EQ (valueOf (i), before[(size_t) i]) << processor->parameters[i]->getName();

        EXPECT_EQ (controllerOf (FilterCut), 20);
        EXPECT_EQ (processor->getCurrentPresetName(), "kept");
        // The host must not hear of a refused load, not even through a change that repeats the old
        // value.
        EXPECT_TRUE (host.events.empty());
    }

    // A folder, and no file at all, are not presets either.
    EXPECT_FALSE (processor->loadPreset (juce::File (home.path.string())));
    EXPECT_FALSE (processor->loadPreset (juce::File()));
    // The size claims 100 bytes behind a null pointer, so the pointer has to be checked before the
    // header is read.
    processor->setStateInformation (nullptr, 100);
    EXPECT_EQ (valueOf (FilterCut), 0.75f);
}

TEST_F (MalformedInputTest, APresetJustBelowTheSizeLimitStillLoads)
{
    // The limit keeps out what no preset is, not long names or comments.
    const std::string text = "<QUELLARN_PRESET FilterCut=\"0.25\"/>";
    // Fills the 35 characters up to exactly 1024 * 1024 bytes, a size that must still load. The
    // blanks follow the element, where white space is allowed, unlike the " x" of the malformed
    // rows.
    const auto padded = text + std::string (1024 * 1024 - text.size(), ' ');
    writeBytes (home.path / "large.qvp", padded);

    EXPECT_TRUE (processor->loadPreset (juce::File ((home.path / "large.qvp").string())));
    EXPECT_EQ (valueOf (FilterCut), 0.25f);
}

// Each number is tried through both entry points. A result within 0..1 is stored, rounded
// correctly; one that is too large or negative leaves the parameter alone. A number too small to
// represent counts as 0, which is in range and therefore stored.
TEST_F (MalformedInputTest, NumbersOfAnyLengthReadExactlyOrChangeNothing)
{
    // Lies outside 0..1, so it cannot be mistaken for a value that a row really expects.
    constexpr float kept = -1.0f;   // the value must stay as it was
    // Far longer than the 800 digits the reader keeps, so these rows reach the code that handles
    // the digits beyond them.
    const std::string nines (10000, '9'), zeros (10000, '0');

    struct Row { const char* label; std::string value; float expected; };
    // 4294967296 is 2^32: an exponent held in a wrapping 32-bit int would become 0 and 0.5 would
    // be read. Long digits and exponents can also cancel out: 1 with 10,000 zeros is 1e10000, and
    // times 1e-10001 that is 0.1. So neither part may be judged too large before the two are
    // combined. 2e-324 is less than half the smallest subnormal double, about 4.94e-324, and
    // rounds to 0.
    const Row rows[] =
    {
        { "exponent of 1 digit", "5e-1", 0.5f },
        { "exponent of 1 digit, out of range", "0.5e1", kept },
        { "exponent of 10 digits that wraps a 32-bit int", "0.5e4294967296", kept },
        { "exponent of 10 digits below every double", "0.5e-4294967296", 0.0f },
        { "exponent of 10 digits, leading zeros", "5e-0000000001", 0.5f },
        { "exponent of 100 digits", "0.5e" + nines.substr (0, 100), kept },
        { "exponent of 100 digits, negative", "0.5e-" + nines.substr (0, 100), 0.0f },
        { "exponent of 100 digits that is 1", "25e-" + zeros.substr (0, 99) + "2", 0.25f },
        { "exponent of 10,000 digits", "0.5e+" + nines, kept },
        { "exponent of 10,000 digits, negative", "0.5e-" + nines, 0.0f },
        { "exponent of 10,000 zeros", "0.5e" + zeros, 0.5f },
        { "10,000 zeros after the point, then the exponent", "0." + zeros + "25e10000", 0.25f },
        { "10,000 zeros before the point", "1" + zeros + "e-10001", 0.1f },
        { "10,000 digits past a halfway point", "0.5" + zeros + "1", 0.5f },
        { "beyond double", "1.8e308", kept },
        { "beyond double, negative", "-1e400", kept },
        { "below the smallest subnormal", "2e-324", 0.0f },
        { "the smallest float", "1.40129846e-45", std::numeric_limits<float>::denorm_min() },
        { "an exponent without digits ends the number", "0.75e+", 0.75f },
    };

    for (const auto& row : rows)
    {
        for (const auto into : { Into::chunk, Into::presetFile })
        {
            SCOPED_TRACE (std::string (row.label) + (into == Into::chunk ? " (chunk)" : " (preset)"));
            // Set again before each pass, or the preset pass would find the chunk's result already
            // in place and succeed without reading anything. No row expects 0.625.
            processor->parameters[FilterCut]->setValue (0.625f);

            if (into == Into::chunk)
            {
                const auto chunk = makeChunk ("<QUELLARN_STATE FilterCut=\"" + row.value + "\"/>");
                processor->setStateInformation (chunk.data(), (int) chunk.size());
            }
            else
            {
                writeBytes (home.path / "number.qvp", "<QUELLARN_PRESET FilterCut=\"" + row.value + "\"/>");
                // True even for the rows that keep the old value: an unusable number does not make
                // the preset malformed.
                EXPECT_TRUE (processor->loadPreset (juce::File ((home.path / "number.qvp").string())));
            }

            EXPECT_EQ (valueOf (FilterCut), row.expected == kept ? 0.625f : row.expected);
        }
    }

    // Past 800 digits only a sticky digit is kept: 1 + 2^-53 lies halfway between 1 and the
    // next double and rounds to even, anything beyond it rounds up.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ (XmlText::readNumber (halfway), 1.0);
    // The final 1 comes after more than 10,000 decimals and still has to break the tie upwards, to
    // 1 + 2^-52. Dropping the digits past the limit would give 1.0.
    EXPECT_EQ (XmlText::readNumber (halfway + zeros + "1"), std::nextafter (1.0, 2.0));
    // The sign must not turn the rounding round: the magnitude goes up, so the result moves away
    // from zero.
    EXPECT_EQ (XmlText::readNumber ("-" + halfway + zeros + "1"), -std::nextafter (1.0, 2.0));
}

TEST_F (MalformedInputTest, ChunksWithOverflowingExponentsKeepTheValue)
{
    // Found by fuzzing: the framework's reader wrapped these exponents and read 0.5.
    for (const auto* name : { "chunk-exponent-wraps.bin", "chunk-exponent-overflows.bin" })
    {
        SCOPED_TRACE (name);
        processor->parameters[FilterCut]->setValue (0.625f);
        const auto chunk = fromCorpus ("FuzzStateChunk", name);
        processor->setStateInformation (chunk.data(), (int) chunk.size());

        EXPECT_EQ (valueOf (FilterCut), 0.625f);
        // The new name proves that the chunk was accepted. The unchanged value alone would look
        // the same if the whole chunk had been refused.
        EXPECT_EQ (processor->getCurrentPresetName(), "x");
    }

    // The fuzzer's own find: its last value's exponent has 99 digits; the other values
    // read as usual, the first of two equal names counting.
    processor->parameters[Lfo2B_Wave]->setValue (0.625f);
    const auto found = fromCorpus ("FuzzStateChunk", "chunk-found-by-fuzzing.bin");
    processor->setStateInformation (found.data(), (int) found.size());

    // Kept from the line above, because this is the value with the 99-digit exponent. The checks
    // that follow show that its failure did not undo the values read before it.
    EXPECT_EQ (valueOf (Lfo2B_Wave), 0.625f);
    EXPECT_EQ (valueOf (FxSeqLength), 0.433333337f);
    EXPECT_EQ (valueOf (FxSeqStep1), 0.333333f);
    EXPECT_EQ (valueOf (MetalizerFeedModSrc), 0.25f);
    EXPECT_EQ (controllerOf (FxSeqRate), 0);
    // The controller number is taken as it stands in the chunk, with no clamp to 127.
    EXPECT_EQ (controllerOf (Lfo2B_Sync), 11764711);
    EXPECT_EQ (processor->getCurrentPresetName(), "Init");
}
