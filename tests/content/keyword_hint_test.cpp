#include "content/keyword_hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/tuning_file.h"

namespace {

// The name meant by a misspelt word: case is ignored, one edit (a letter
// added, dropped, changed, or two swapped) in three letters is close enough,
// and the word itself is never a hint.
TEST(KeywordHintTest, NearestNameWhenOneIsClose) {
    struct Case {
        const char* word;
        std::string nearest;
    };
    const Case mapCases[] = {
        {"Planet", "planet"},
        {"PLANET", "planet"},
        {"plnet", "planet"},
        {"spwan", "spawn"},
        {"blakhole", "blackhole"},
        {"enemi3", "enemy3"},
        {"enemy13", "enemy1"},
        {"sun", ""},
        {"#", ""},
        {"400", ""},
        {"zzzz", ""},
        {"moon", ""},
    };
    for (const Case& c : mapCases) {
        EXPECT_EQ(c.nearest, nearestKeyword(c.word, mapKeywords())) << c.word;
    }
    EXPECT_EQ("node", nearestKeyword("Node", tuningSections()));
    EXPECT_EQ("enemy3t", nearestKeyword("Enemy3t", tuningSections()));
    EXPECT_EQ(" (did you mean \"hook\"?)", keywordHint("Hook", tuningSections()));
    EXPECT_EQ("", keywordHint("xyzzy", tuningSections()));
    EXPECT_EQ("", keywordHint("anything", {}));
}

}  // namespace
