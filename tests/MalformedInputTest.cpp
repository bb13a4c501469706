#include "ProcessorFixture.h"
#include "PersistenceHelpers.h"

namespace
{
    enum class Into { chunk, presetFile };

    struct Row
    {
        const char* label;
        Into into;
        std::string bytes;
    };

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

    std::vector<Row> malformedInputs()
    {
        const std::string state = "<QUELLARN_STATE PresetName=\"bad\" FilterCut=\"0.25\" FilterCutCC=\"3\"/>";
        const std::string preset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n"
                                   "<QUELLARN_PRESET PresetName=\"bad\" FilterCut=\"0.25\"/>\r\n";
        const auto chunk = makeChunk (state);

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
            { "oversized preset", Into::presetFile,
              preset.substr (0, preset.size() - 2) + std::string (1024 * 1024, ' ') },
        };
    }

    class MalformedInputTest  : public ProcessorTest {};
}

TEST_F (MalformedInputTest, ChangesNothing)
{
    processor->parameters[FilterCut]->setValue (0.75f);
    processor->parameters[FilterCut]->midiCC.store (20);
    processor->setCurrentPresetName ("kept");

    std::vector<float> before;

    for (int i = 0; i < numParameters; ++i)
        before.push_back (valueOf (i));

    for (const auto& row : malformedInputs())
    {
        SCOPED_TRACE (row.label);
        host.events.clear();

        if (row.into == Into::chunk)
        {
            processor->setStateInformation (row.bytes.data(), (int) row.bytes.size());
        }
        else
        {
            const auto path = home.path / "malformed.qvp";
            std::filesystem::remove (path);

            if (std::string (row.label) != "missing file")
                writeBytes (path, row.bytes);

            EXPECT_FALSE (processor->loadPreset (juce::File (path.string())));
        }

        for (int i = 0; i < numParameters; ++i)
            ASSERT_EQ (valueOf (i), before[(size_t) i]) << processor->parameters[i]->getName();

        EXPECT_EQ (controllerOf (FilterCut), 20);
        EXPECT_EQ (processor->getCurrentPresetName(), "kept");
        EXPECT_TRUE (host.events.empty());
    }

    // A folder, and no file at all, are not presets either.
    EXPECT_FALSE (processor->loadPreset (juce::File (home.path.string())));
    EXPECT_FALSE (processor->loadPreset (juce::File()));
    processor->setStateInformation (nullptr, 100);
    EXPECT_EQ (valueOf (FilterCut), 0.75f);
}

TEST_F (MalformedInputTest, APresetJustBelowTheSizeLimitStillLoads)
{
    // The limit keeps out what no preset is, not long names or comments.
    const std::string text = "<QUELLARN_PRESET FilterCut=\"0.25\"/>";
    const auto padded = text + std::string (1024 * 1024 - text.size(), ' ');
    writeBytes (home.path / "large.qvp", padded);

    EXPECT_TRUE (processor->loadPreset (juce::File ((home.path / "large.qvp").string())));
    EXPECT_EQ (valueOf (FilterCut), 0.25f);
}
