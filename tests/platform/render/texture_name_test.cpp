#include <gtest/gtest.h>

#include "platform/render/texture_name.h"

namespace rf {
namespace {

// Texture names come from scene data: they must never reach outside the texture folder.
TEST(TextureName, OnlyPlainRelativePathsAreAccepted) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"blood", true},
        {"Decals/bullet hole.png", true},
        {"ui/icon_(2)-small.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"decals/../../x", false},
        {"decals//x", false},
        {"decals/", false},
        {"./x", false},
        {"a\\b", false},
        {"$(cmd)", false},
        {"x\ny", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSafeTextureName(c.name), c.safe) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace rf
