// The version is kept in debian/changelog alone: CMake reads it into the
// code's TETHERSHIP_VERSION and into the AppStream releases, and the game
// prints it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/install_tree.h"
#include "support/test_world.h"
#include "tethership_version.h"

namespace {

// Both fields stay empty when their line is not found or does not match, so an empty string means
// "not read".
struct ChangelogEntry {
    std::string version;
    std::string date;  // YYYY-MM-DD
};

// The newest entry of a changelog, read independently of the CMake module:
// the version from the first line, the date from the first closing line.
ChangelogEntry newestEntry(const std::string& path) {
    // A file that cannot be opened yields no lines, and the entry comes back empty instead of
    // raising an error.
    std::ifstream file(path);
    std::string line;
    ChangelogEntry entry;
    std::smatch match;
    std::getline(file, line);
    // The match is anchored at the line start and needs a space after the closing parenthesis:
    // "tethership (0.2.0~rc1) unstable; ..." gives "0.2.0~rc1".
    if (std::regex_search(line, match, std::regex(R"(^tethership \(([^)]+)\) )"))) {
        entry.version = match[1];
    }
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    while (std::getline(file, line)) {
        // The match points into the text of line, so its groups must be used before the next
        // getline overwrites that text. Two spaces are required after the ">", and the day may
        // have one digit.
        if (!std::regex_search(line, match,
                               std::regex(R"(^ -- .*>  \w+, (\d+) (\w+) (\d{4}) )"))) {
            continue;
        }
        // The month's index plus one is its number, and day and month are padded to two digits:
        // "Fri, 5 Mar 2027" becomes "2027-03-05". An unknown month name leaves the date empty. The
        // time and zone are ignored.
        for (int m = 0; m < 12; m++) {
            if (match[2] != months[m]) continue;
            char date[16];
            std::snprintf(date, sizeof date, "%s-%02d-%02d", match[3].str().c_str(), m + 1,
                          std::stoi(match[1]));
            entry.date = date;
        }
        // Stopping at the first closing line keeps an older entry's date from replacing the newest
        // one.
        break;
    }
    return entry;
}

TEST(VersionTest, BuildCarriesTheNewestChangelogEntry) {
    const ChangelogEntry entry = newestEntry(TETHERSHIP_CHANGELOG);
    // Stops here when the changelog gave no version, so that this is reported rather than a
    // mismatch with the build.
    ASSERT_FALSE(entry.version.empty());
    EXPECT_EQ(entry.version, TETHERSHIP_VERSION);
    EXPECT_EQ(entry.date, TETHERSHIP_RELEASE_DATE);
}

TEST(VersionTest, GamePrintsItsVersionWithoutStarting) {
    // A folder without game data: the game must not try to start.
    TempDir empty;
    const ProgramRun run = runProgram(shellQuote(GAME_BINARY) + " --version", empty.path());
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(std::string("tethership ") + TETHERSHIP_VERSION + "\n", run.output);
}

// The CMake module run as a script on a changelog of the test's own.
class VersionModuleTest : public testing::Test {
protected:
    TempDir dir;

    // The script runs inside the temporary folder because the changelog path is relative and
    // header() and releases() read from "generated" below that folder. The -D definition has to
    // come before -P for the script to see it. Standard error is merged in, since CMake writes its
    // fatal messages there.
    CommandRun readChangelog(const std::string& text) {
        dir.write("changelog", text);
        return runCommand("cd " + shellQuote(dir.path()) + " && " +
                          shellQuote(INSTALL_CMAKE_COMMAND) +
                          " -DTETHERSHIP_CHANGELOG=changelog -P " +
                          shellQuote(TETHERSHIP_VERSION_MODULE) + " 2>&1");
    }
    // Meaningful after readChangelog() has succeeded, as the script writes the file.
    std::string header() const {
        return readFile(dir.path() + "/generated/tethership_version.h");
    }
    std::string releases() const { return readFile(dir.path() + "/generated/releases.xml"); }
};

// The first entry combines a tilde in the version, characters that XML must escape, an item
// wrapped over two lines and a one-digit day; the second has no items at all.
const char TWO_ENTRIES[] =
    "tethership (0.2.0~rc1) unstable; urgency=medium\n"
    "\n"
    "  * Faster & smaller <images>; and a long item\n"
    "    that goes on.\n"
    "  * Second item.\n"
    "\n"
    " -- Someone <someone@example.org>  Fri, 5 Mar 2027 09:00:00 +0100\n"
    "\n"
    "tethership (0.1.0) unstable; urgency=medium\n"
    "\n"
    " -- Someone <someone@example.org>  Tue, 15 Dec 2026 12:00:00 +0000\n";

TEST_F(VersionModuleTest, NewestEntryIsTheVersionAndEveryEntryARelease) {
    const CommandRun run = readChangelog(TWO_ENTRIES);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, header().find("#define TETHERSHIP_VERSION \"0.2.0~rc1\"\n"))
        << header();
    // Compared whole, so order and indentation count too: newest first, the wrapped item joined by
    // a single space, and the entry without items as a self-closing element.
    EXPECT_EQ(
        "<release version=\"0.2.0~rc1\" date=\"2027-03-05\">\n"
        "      <description>\n"
        "        <ul>\n"
        "          <li>Faster &amp; smaller &lt;images&gt;; and a long item that goes on.</li>\n"
        "          <li>Second item.</li>\n"
        "        </ul>\n"
        "      </description>\n"
        "    </release>\n"
        "    <release version=\"0.1.0\" date=\"2026-12-15\"/>\n",
        releases());
}

TEST_F(VersionModuleTest, RefusesAChangelogItCannotRead) {
    // A well-formed closing line, shared so that a case using it fails for the reason in its name
    // and not for its date.
    const std::string closing = " -- Someone <someone@example.org>  Tue, 15 Dec 2026 12:00:00 +0000\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // In "entry never closed" the header of 0.1.0 arrives while 0.2.0 is still open, which is why
    // the message names 0.2.0.
    const Case cases[] = {
        {"empty", "", "holds no complete entry"},
        {"another package", "othergame (1.0) unstable; urgency=medium\n\n" + closing,
         "an entry of \"othergame\""},
        {"entry never closed",
         "tethership (0.2.0) unstable; urgency=medium\n\n  * Item.\n\n"
         "tethership (0.1.0) unstable; urgency=medium\n\n" + closing,
         "the entry of 0.2.0 has no closing"},
        {"closing line alone", closing, "closes no entry"},
        {"no date", "tethership (0.1.0) unstable; urgency=medium\n\n -- Someone <s@e.org>\n",
         "no date"},
        {"no month",
         "tethership (0.1.0) unstable; urgency=medium\n\n"
         " -- Someone <s@e.org>  Tue, 15 Dez 2026 12:00:00 +0000\n",
         "\"Dez\" is no month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun run = readChangelog(c.text);
        EXPECT_NE(0, run.status) << run.output;
        // Searched for as a part of the output, because CMake puts its own text around the
        // message.
        EXPECT_NE(std::string::npos, run.output.find(c.message)) << run.output;
    }
}

}  // namespace
