// The tests' main: the loader gets every decoder linked in, as the list maker's main gives
// it, then GoogleTest runs.
#include "platform/picture/LinkedPictureHelpers.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
