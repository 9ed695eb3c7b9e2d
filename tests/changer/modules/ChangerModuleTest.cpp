#include "changer/ChangerModule.h"
#include "tests/changer/modules/FakeModuleCalls.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

// A module made by one glimmer_add_module call and named by one row is found beside the
// program and its calls answer with plain data and failure numbers.
TEST(ChangerModule, AModuleAddedByOneCallAndOneRowLoads) {
    ChangerModule module(ModuleRow{"fake", test::fakeModuleVersion, "answers the tests"});
    EXPECT_FALSE(module.loaded());
    const auto& calls = *static_cast<const test::FakeModuleCalls*>(module.calls());
    EXPECT_TRUE(module.loaded());
    int out = 0;
    EXPECT_EQ(calls.twice(21, &out), 0);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(calls.twice(1 << 30, &out), 6);
    // Loaded once: the second call gives the same table.
    EXPECT_EQ(module.calls(), &calls);
}

// A module that is missing, or of another version, ends the run with what it was for and
// where it was looked for.
TEST(ChangerModule, AMissingOrOtherModuleEndsTheRunSayingWhy) {
    const struct {
        ModuleRow row;
        const char* why;
    } cases[] = {
        {{"absent", 1, "is not there"}, "No such file."},
        {{"fake", test::fakeModuleVersion + 1, "is newer"}, "is of another version of Glimmerfold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name);
        ChangerModule module(c.row);
        const std::string file = std::string("libglimmerfold-") + c.row.name + ".so";
        EXPECT_EQ(module.candidates().size(), 2u);
        EXPECT_NE(module.candidates().back().find("/../lib/glimmerfold/" + file),
                  std::string::npos);
        EXPECT_EXIT(module.calls(), testing::ExitedWithCode(1),
                    std::string("The part of Glimmerfold that ") + c.row.purpose +
                        " could not be loaded\\.(.|\n)*Looked for .*" + file + "(.|\n)*" + c.why);
    }
}

} // namespace
} // namespace glimmer
