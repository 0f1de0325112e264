// Every message the modding guide and the README quote is one the programs
// print: the quotes are taken from the documents themselves, and each must
// match a line that the game or the checker printed in a situation made here
// (a <placeholder> or an ellipsis stands for any text, and the line number
// after a file name for any line).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/content_fixtures.h"
#include "support/headless_game.h"
#include "support/test_world.h"

namespace {

const std::string CHECKER = TOOLS_DIR "/tethership-mapcheck";
const std::string GAME = GAME_BINARY;

// The quotes of a Markdown file (lines of fenced blocks and inline code
// spans) that are messages: they begin as the programs' messages begin.
std::vector<std::string> quotedMessages(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> quotes;
    std::string line;
    bool fenced = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 3, "```") == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced) {
            quotes.push_back(line);
            continue;
        }
        for (size_t start = line.find('`'); start != std::string::npos;) {
            const size_t end = line.find('`', start + 1);
            if (end == std::string::npos) break;
            quotes.push_back(line.substr(start + 1, end - start - 1));
            start = line.find('`', end + 1);
        }
    }
    std::vector<std::string> messages;
    const char* const starts[] = {"maps/", "data:", "tethership: ", "Unable to load image",
                                  "Error opening"};
    for (const std::string& quote : quotes) {
        // A path or a prefix named in a sentence is no message.
        if (quote.find(' ') == std::string::npos || quote.back() == ':') continue;
        for (const char* s : starts) {
            if (quote.compare(0, strlen(s), s) == 0) messages.push_back(quote);
        }
    }
    return messages;
}

// The quote as a pattern for a whole printed line.
std::regex patternOf(const std::string& quote) {
    std::string text;
    for (size_t i = 0; i < quote.size(); i++) {
        const char c = quote[i];
        if (c == '<') {
            const size_t end = quote.find('>', i);
            if (end != std::string::npos) {
                text += ".*";
                i = end;
                continue;
            }
        }
        if (quote.compare(i, 3, "\xE2\x80\xA6") == 0) {  // an ellipsis
            text += ".*";
            i += 2;
            continue;
        }
        if (quote.compare(i, 3, "...") == 0) {
            text += ".*";
            i += 2;
            continue;
        }
        if (strchr("\\^$.|?*+()[]{}", c)) text += '\\';
        text += c;
    }
    // The line of "file:12:" is any line.
    text = std::regex_replace(text, std::regex("^([^ :]*):[0-9]+:"), "$1:[0-9]+:");
    return std::regex(text);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class DocMessagesTest : public testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> printed;  // every line printed in the situations

    // Runs command in the data folder with both streams, no player's folder
    // unless env names one.
    void run(const std::string& command, const std::string& env = "HOME=") {
        const ProgramRun r = captureOutput("cd '" + dir.path() +
                                           "' && env -u XDG_DATA_HOME SDL_VIDEODRIVER=dummy "
                                           "SDL_AUDIODRIVER=dummy " +
                                           env + " " + command + " 2>&1");
        for (const std::string& line : linesOf(r.output)) printed.push_back(line);
    }

    void checkTuning(const std::string& data) {
        dir.write("data", data);
        run(CHECKER + " data");
    }

    // A line of the shipped tuning file replaced (by number, from 1).
    std::string shippedTuningWith(int number, const std::string& line) {
        std::vector<std::string> lines = linesOf(readFile(GAME_DATA_DIR "/data"));
        lines.at(number - 1) = line;
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }

    void makeSituations() {
        dir.copyGameData();
        const std::string example = readFile(DOCS_DIR "/examples/slingshot");
        dir.write("maps/mymap", example);
        dir.write("maps/ember", example);
        const std::string head = "world 2000 2000\nspawn 1000 1000 0 0\nenemy1 400 400 0 0 0\n";
        dir.write("maps/m-skip", head + "Planet 400 1400 1e11 80\n");
        dir.write("maps/m-bad", head + "planet 1200 1650 oops 90\n");
        dir.write("maps/m-cut", head + "sun 1850 600 4e11\n");
        std::string limits = head +
                             "blackhole 1600 1000 8e11 1500\nsun 0 0 1e12 5000\n"
                             "planet 1 2 3e38 10\n";
        for (int i = 0; i < 250; i++) limits += "mine " + std::to_string(i * 7) + " 30\n";
        dir.write("maps/m-limits", limits);
        const std::string shippedList = readFile(GAME_DATA_DIR "/maps/maplist");
        const std::string records = shippedList.substr(shippedList.find('\n') + 1);
        dir.write("maps/maplist", "8\n" + records + "mymap ember 7\n");
        run(CHECKER +
            " maps/mymap maps/m-skip maps/m-bad maps/m-cut maps/m-limits maps/maplist data");
        // A list of seven records that says eight, with a typo on line 6.
        std::vector<std::string> shipped = linesOf(records);
        shipped.insert(shipped.begin() + 4, "embr ember 7");
        shipped.pop_back();
        std::string bad = "8\n";
        for (const std::string& record : shipped) bad += record + "\n";
        dir.write("maps/maplist", bad);
        run(CHECKER + " maps/maplist");

        const std::string data = readFile(GAME_DATA_DIR "/data");
        checkTuning(shippedTuningWith(19, "hook 8 2 2 340 100000000 300 sprites/hook.png"));
        checkTuning(
            shippedTuningWith(7, "enemy1 16 24 0.3 0.024 0.03 1200.0 340 sprites/enemy1.png"));
        checkTuning(shippedTuningWith(19, "Hook 8 2 2 340 10 300 sprites/hook.png"));
        checkTuning(
            shippedTuningWith(9, "enemy3 24 110 fast 0.1 0.03 1000 650 sprites/enemy3.png"));
        checkTuning(shippedTuningWith(20, "blackhole 40"));
        checkTuning(shippedTuningWith(21, "planet 100 worldsprites/nothing.png"));
        checkTuning(data + "sun 100");
        dir.write("data", data);

        run(GAME + " --map embr", "HOME=/home/you");
        // A map without enemies is won at once; its boss map is missing.
        dir.write("maps/lone", "spawn 1000 1000 0 0\n");
        dir.write("maps/maplist", "1\nlone gone 3\n");
        run(GAME + " --window --map lone");
        dir.remove("data");
        run(GAME + " --window");
        dir.write("data", data);
        TempDir empty;
        const ProgramRun outside = captureOutput(
            "cd '" + empty.path() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + GAME +
            "' --window 2>&1");
        for (const std::string& line : linesOf(outside.output)) printed.push_back(line);
    }
};

TEST_F(DocMessagesTest, EveryQuotedMessageIsPrinted) {
    makeSituations();
    ASSERT_GT(printed.size(), 20u);
    int quotes = 0;
    for (const char* doc : {DOCS_DIR "/modding.md", DOCS_DIR "/../README.md"}) {
        for (const std::string& quote : quotedMessages(doc)) {
            quotes++;
            const std::regex pattern = patternOf(quote);
            bool found = false;
            for (const std::string& line : printed)
                found = found || std::regex_match(line, pattern);
            EXPECT_TRUE(found) << doc << " quotes a message no situation printed:\n  " << quote;
        }
    }
    // The guide quotes the messages of maps, map lists, tuning files and the
    // start-up; a change that lost them all would pass without this.
    EXPECT_GE(quotes, 20);
}

// The pattern of a quote: placeholders and ellipses stand for any text, the
// line after a file name for any line, and everything else is literal.
TEST(DocQuoteTest, PatternsMatchWhatTheyShould) {
    struct Case {
        const char* quote;
        const char* line;
        bool matches;
    };
    const Case cases[] = {
        {"maps/<name>:12: \"x\" (a.b)", "maps/ember:3: \"x\" (a.b)", true},
        {"maps/<name>:12: \"x\" (a.b)", "maps/ember:3: \"x\" (aXb)", false},
        {"data:7: enemy1 reload time", "data:19: enemy1 reload time", true},
        {"data:7: enemy1 reload time", "data: enemy1 reload time", false},
        {"Unable to load image main/0.png: \xE2\x80\xA6", "Unable to load image main/0.png: gone",
         true},
        {"tethership: no map called \"embr\"", "tethership: no map called \"embr\" (looked)",
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.matches, std::regex_match(c.line, patternOf(c.quote)))
            << c.quote << " / " << c.line;
    }
}

}  // namespace
