#include "PresetList.h"

#include <algorithm>
#include <vector>

void PresetList::scan (const juce::String& subFolder, const juce::String& presetExtension)
{
    extension = presetExtension;

    // Without a base folder a relative path would land wherever the host was started.
    if (baseFolder.isEmpty())
    {
        folder.clear();
        listing.set ({});
        return;
    }

    folder = baseFolder + "/" + subFolder + "/";

    if (platform == 0)
        folder = folder.replaceCharacter ('/', '\\');

    juce::File (folder).createDirectory();
    listing.set (listFolder());
}

void PresetList::rescan()
{
    listing.set (listFolder());
}

PresetList::Listing PresetList::listFolder() const
{
    const juce::File directory (folder);

    if (folder.isEmpty() || ! directory.isDirectory())
        return {};

    const auto dottedExtension = "." + extension;

    // The folder's order is arbitrary on Linux and the match case-sensitive; program
    // change numbers stay the same across machines only with the case ignored both in
    // the match and in the order, as Windows lists them.
    std::vector<juce::File> files;

    for (const auto& entry : juce::RangedDirectoryIterator (directory, false, "*", juce::File::findFiles))
        if (entry.getFile().getFileExtension().equalsIgnoreCase (dottedExtension))
            files.push_back (entry.getFile());

    // Names equal but for case still get one order, whatever the folder delivers.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto order = a.getFileName().compareIgnoreCase (b.getFileName());
        return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
    });

    Listing found;

    for (const auto& file : files)
    {
        found.names.add (file.getFileNameWithoutExtension());
        found.fileNames.add (file.getFileName());
    }

    return found;
}

juce::StringArray PresetList::getNames() const
{
    return listing.read ([] (const Listing& l) { return l.names; });
}

juce::File PresetList::getPresetFile (int index) const
{
    return listing.read ([&] (const Listing& l)
    {
        const auto n = l.fileNames.size();

        if (index >= n)
            index = n - 1;

        if (! juce::isPositiveAndBelow (index, n))
            return juce::File();

        return juce::File (folder + l.fileNames[index]);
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

    // Joined as text: getChildFile would take a name starting with "~" for another home.
    const juce::File directory (folder);
    const juce::File file (folder + fileName + "." + extension);

    return file.getParentDirectory() == directory ? file : juce::File (folder + "Init." + extension);
}
