// Writes the fixed scene that a plug-in file renders, as raw 32-bit floats, so that two
// builds of the plug-in (Linux and Windows) can be compared sample for sample.
#include "RenderScene.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s plugin-file output.raw\n", argv[0]);
        return 2;
    }

    VstHost host { argv[1] };

    if (host.effect() == nullptr)
    {
        std::fprintf (stderr, "could not load %s\n", argv[1]);
        return 1;
    }

    const auto rendered = renderScene (host);
    auto* file = std::fopen (argv[2], "wb");

    if (file == nullptr)
        return 1;

    const auto written = std::fwrite (rendered.data(), sizeof (float), rendered.size(), file);
    return std::fclose (file) == 0 && written == rendered.size() ? 0 : 1;
}
