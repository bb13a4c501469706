#include "RenderScene.h"

#include <gtest/gtest.h>

#include <cmath>

// The cross-build comparison means something only if one build renders the scene the
// same way every time: no uninitialised state, no random draw, no dependence on what
// an earlier instance left behind.
TEST (RenderScene, TwoFreshInstancesRenderItAlike)
{
    VstHost first { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (first.effect(), nullptr);
    const auto a = renderScene (first);

    VstHost second { QUELLARN_PLUGIN_PATH };
    ASSERT_NE (second.effect(), nullptr);
    const auto b = renderScene (second);

    ASSERT_EQ (a.size(), static_cast<size_t> (2 * renderSceneLength));
    ASSERT_EQ (a.size(), b.size());

    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (a[i])) << "sample " << i;
        ASSERT_EQ (a[i], b[i]) << "sample " << i;
    }
}
