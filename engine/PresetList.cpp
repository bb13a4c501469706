#include "PresetList.h"

void PresetList::scan (const juce::String& subFolder, const juce::String& presetExtension)
{
    extension = presetExtension;

    // Without a base folder a relative path would land wherever the host was started.
    if (baseFolder.isEmpty())
    {
        folder.clear();
        names.set ({});
        return;
    }

    folder = baseFolder + "/" + subFolder + "/";

    if (platform == 0)
        folder = folder.replaceCharacter ('/', '\\');

    juce::File (folder).createDirectory();
    names.set (listFolder());
}

void PresetList::rescan()
{
    names.set (listFolder());
}

juce::StringArray PresetList::listFolder() const
{
    juce::StringArray found;

    if (folder.isEmpty())
        return found;

    const juce::File directory (folder);

    if (! directory.isDirectory())
        return found;

    const auto dottedExtension = "." + extension;

    // The folder's order is arbitrary on Linux and the match case-sensitive; program
    // change numbers stay the same across machines only with the case ignored both in
    // the match and in the order, as Windows lists them.
    for (const auto& entry : juce::RangedDirectoryIterator (directory, false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();

        if (file.getFileExtension().equalsIgnoreCase (dottedExtension))
            found.add (file.getFileNameWithoutExtension());
    }

    found.sort (true);
    return found;
}

juce::StringArray PresetList::getNames() const
{
    return names.get();
}

juce::File PresetList::getPresetFile (int index) const
{
    return names.read ([&] (const juce::StringArray& list)
    {
        const auto n = list.size();

        if (index >= n)
            index = n - 1;

        if (! juce::isPositiveAndBelow (index, n))
            return juce::File();

        return juce::File (folder + list[index] + "." + extension);
    });
}

juce::File PresetList::getPresetPath (const juce::String& presetName) const
{
    if (folder.isEmpty())
        return {};

    // The name comes from typed text, preset files and host states: it must not lead
    // out of the folder, so it is made a plain file name first.
    auto fileName = juce::File::createLegalFileName (presetName.trim()).trim();

    if (fileName.isEmpty() || fileName == "." || fileName == "..")
        fileName = "Init";

    const juce::File directory (folder);
    const auto file = directory.getChildFile (fileName + "." + extension);

    return file.getParentDirectory() == directory ? file : directory.getChildFile ("Init." + extension);
}
