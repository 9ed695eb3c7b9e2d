/*
 * Runs messagesOnStderr over pairs of variable and platform: only the exact word stderr asks for
 * standard error, so capitals or a trailing space do not count, while offscreen and minimal get it
 * without being asked.
 */
#include "listmaker/MessageRouting.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(MessageRouting, StandardErrorWhenAskedForOrWithoutAScreen) {
    const struct {
        const char* variable;
        const char* platform;
        bool onStderr;
    } cases[] = {
        {"stderr", "xcb", true},    {nullptr, "xcb", false},    {"", "wayland", false},
        {"STDERR", "xcb", false},   {"stderr ", "xcb", false},  {nullptr, "offscreen", true},
        {nullptr, "minimal", true}, {"box", "offscreen", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messagesOnStderr(c.variable, QString::fromLatin1(c.platform)), c.onStderr)
            << (c.variable ? c.variable : "(unset)") << " " << c.platform;
}

} // namespace
} // namespace glimmer
