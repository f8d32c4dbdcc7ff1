/*
 * Checks that the resources folder path contains share/kestrin/, whatever its prefix.
 */
#include <gtest/gtest.h>

#include "framework/services/resources.h"

TEST(Resources, FolderIsBesideTheExecutable) {
    EXPECT_NE(fw::resourcesFolder().find("share/kestrin/"), std::string::npos);
}
