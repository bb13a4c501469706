#include "FuzzSupport.h"

/*  Writes the fuzzers' seed corpora: state chunks and preset files the processor itself
    writes, and a few block scripts. (Deep nesting has rows of its own in the tests; as a
    seed it only made every mutation cost 140 KB.)
    Usage: QuellarnFuzzSeeds OUTPUT_FOLDER
*/
int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    auto& p = Fuzz::processor();
    const auto state = out.getChildFile ("state"), preset = out.getChildFile ("preset"), block = out.getChildFile ("block");

    for (const auto& folder : { state, preset, block })
        folder.createDirectory();

    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    state.getChildFile ("fresh.bin").replaceWithData (chunk.getData(), chunk.getSize());
    p.savePresetAs (preset.getChildFile ("init.qvp"));

    Hostile::activateEverything (p);

    for (int i = 0; i < p.getNumParameters(); i += 3)
        p.parameters[i]->midiCC = i;

    p.getStateInformation (chunk);
    state.getChildFile ("everything.bin").replaceWithData (chunk.getData(), chunk.getSize());
    p.savePresetAs (preset.getChildFile (juce::CharPointer_UTF8 ("Every & all \xc3\xa9.qvp")));

    // Block scripts: bytes the block fuzzer reads as host actions.
    juce::Random dice (42);

    for (int seed = 0; seed < 8; ++seed)
    {
        juce::MemoryBlock script;

        for (int i = 0; i < 600; ++i)
        {
            const auto byte = (juce::uint8) dice.nextInt (256);
            script.append (&byte, 1);
        }

        block.getChildFile ("script" + juce::String (seed) + ".bin").replaceWithData (script.getData(), script.getSize());
    }

    std::printf ("seeds written to %s\n", out.getFullPathName().toRawUTF8());
    return 0;
}
