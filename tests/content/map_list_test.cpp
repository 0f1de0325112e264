// The map list as the checker reads it: the same records as the title
// screen, each with its line, and the faults of the list as messages.
#include "content/map_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/title_screen.h"

namespace {

// Runs each text of a table through two readers, the checker's and the title screen's, and
// requires the same records from both. The checker's side must also give the line each record
// starts on and the exact messages, in order. A row holds the text with these expectations, and
// its name labels the test.
struct ListCase {
    const char* name;
    std::string text;
    std::vector<int> recordLines;
    std::vector<std::string> messages;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ListCase. A failure then shows the case name instead of a dump of the struct.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class MapListTest : public testing::TestWithParam<ListCase> {};

TEST_P(MapListTest, ReadsWhatTheTitleScreenReadsAndNamesTheLines) {
    const ListCase& c = GetParam();
    std::istringstream in(c.text);
    const MapListReport report = readMapListReport(in);
    std::istringstream again(c.text);
    const std::vector<MapRecord> game = readMapList(again);
    // A size mismatch ends the test here, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(game.size(), report.records.size());
    std::vector<int> lines;
    for (size_t i = 0; i < game.size(); i++) {
        EXPECT_EQ(game[i].name, report.records[i].name);
        EXPECT_EQ(game[i].bossName, report.records[i].bossName);
        EXPECT_EQ(game[i].bossMusic, report.records[i].bossMusic);
        lines.push_back(report.records[i].line);
    }
    EXPECT_EQ(c.recordLines, lines);
    EXPECT_EQ(c.messages, mapListMessages("maps/maplist", report));
}

const ListCase LIST_CASES[] = {
    {"Clean", "2\na a-boss 1\nb b-boss 9\n", {2, 3}, {}},
    {"RecordsSpreadOverLines", "2\na\na-boss\n1 b b-boss\n9", {2, 4}, {}},
    {"CountTooLarge",
     "8\na a-boss 1\nb b-boss 9\n",
     {2, 3},
     {"maps/maplist:1: the list says 8 maps but holds 2 records; the game offers those"}},
    {"CountTooSmall",
     "\n1\na a-boss 1\nb b-boss 9\n",
     {3},
     {"maps/maplist:2: the list says 1 maps but holds 2 records; the game offers the first 1"}},
    {"CountZero",
     "0\na a-boss 1\n",
     {2},
     {"maps/maplist:1: the number of maps is 0: it must be 1 or more"}},
    {"NoCount",
     "a a-boss 1\n",
     {},
     {"maps/maplist:1: the list must start with the number of maps, not \"a\""}},
    {"Empty", "\n\n", {}, {"maps/maplist: the list is empty: the game shows NO MAPS"}},
    {"MusicNotANumber",
     "2\na a-boss 1\nb b-boss loud\n",
     {2},
     {"maps/maplist:1: the list says 2 maps but holds 1 record; the game offers those",
      "maps/maplist:3: boss music: a whole number from 1 to 9 was expected, not \"loud\"; the "
      "records from here on are not read"}},
    {"MusicOutOfRange",
     "1\na a-boss 12\n",
     {2},
     {"maps/maplist:2: map \"a\": boss music 12 is outside 1 to 9, so its boss level plays a "
      "random ordinary track"}},
    {"CutRecord",
     "2\na a-boss 1\nb b-boss\n",
     {2},
     {"maps/maplist:1: the list says 2 maps but holds 1 record; the game offers those",
      "maps/maplist:3: the file ends inside a record: a record is a map name, a boss map name "
      "and a music number"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapListTest, testing::ValuesIn(LIST_CASES),
                         [](const testing::TestParamInfo<ListCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
