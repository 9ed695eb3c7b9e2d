/*
 * Checks that list entries differing only in letter case get equal keys, and others different
 * ones.
 */
#include "listfile/CaseKey.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(CaseKey, FoldsUnicodeForUtf8AndAsciiOtherwise) {
    EXPECT_EQ(caseKey("M, /A.JPG"), caseKey("m, /a.jpg"));
    EXPECT_EQ(caseKey("/CAF\xc3\x89"), caseKey("/caf\xc3\xa9"));
    // The byte \xff occurs in no UTF-8 text, so only the ASCII letter folds here and the byte
    // itself is kept.
    EXPECT_EQ(caseKey("/X\xff"), caseKey("/x\xff"));
    EXPECT_NE(caseKey("/x\xff"), caseKey("/x\xfe"));
    EXPECT_NE(caseKey("t, /a"), caseKey("m, /a"));
}

} // namespace
} // namespace glimmer
