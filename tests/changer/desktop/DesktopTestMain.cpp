// The desktop tests' main: the loader's decoders and the modules' desktop backends linked in,
// then GoogleTest runs.
#include "changer/desktop/LinkedDesktops.h"
#include "platform/picture/LinkedPictureHelpers.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    glimmer::useModuleDesktops(glimmer::linkedModuleDesktop);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
