#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // The processor reads and writes its settings file and preset folder under the home
    // folder; these tests get a fresh one of their own.
    char folder[] = "/tmp/quellarn-hostile-XXXXXX";

    if (mkdtemp (folder) != nullptr)
        setenv ("HOME", folder, 1);

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI framework;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    juce::File (folder).deleteRecursively();
    return result;
}
