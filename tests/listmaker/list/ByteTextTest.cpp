/*
 * ByteText keeps the raw bytes beside the text shown for them, so unedited text returns even bytes
 * that aren't UTF-8, while edited text is encoded anew.
 */
#include "listmaker/list/ByteText.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(ByteText, UneditedTextGivesBackItsBytes) {
    ByteText pim;
    pim.set("/b/\xff\xfe.bmp");
    EXPECT_EQ(pim.bytesFor(pim.shown()), "/b/\xff\xfe.bmp");
    EXPECT_EQ(pim.bytesFor(QStringLiteral("/b/new.bmp")), "/b/new.bmp");
    pim.set("/b/caf\xc3\xa9.bmp");
    EXPECT_EQ(pim.shown(), QString::fromUtf8("/b/caf\xc3\xa9.bmp"));
    EXPECT_EQ(pim.bytesFor(pim.shown() + u'x'), "/b/caf\xc3\xa9.bmpx");
}

} // namespace
} // namespace glimmer
