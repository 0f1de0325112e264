/*
 * Turns the text of a map list into a MapListReport and that report into message lines. Reading
 * takes the count, then records of three words until the text ends or a music number cannot be
 * read; it stores what it met in the report and words no message. mapListMessages works from the
 * report alone, so it needs a finished one and no stream. The line of a word is looked up before
 * the word is extracted, because a failed stream no longer gives its position.
 */
#include "content/map_list.h"

#include <locale>
#include <sstream>

#include "content/number_reading.h"

namespace {

// Both ends are allowed. The reader keeps numbers outside the range; only mapListMessages tests
// them, and its texts spell out 1 and 9 themselves.
const int FIRST_MUSIC = 1;
const int LAST_MUSIC = 9;

// The line of the next word after the stream's position (0 at the end).
int nextLine(std::istream& in, const std::string& text, const LineIndex& lines) {
    // Looks ahead in text without moving the stream, so text must be the very string the stream
    // reads, or the offsets would not match.
    const std::streampos pos = in.tellg();
    if (pos == std::streampos(-1)) return 0;
    const size_t at = text.find_first_not_of(" \t\n\r\f\v", static_cast<size_t>(pos));
    return at == std::string::npos ? 0 : lines.lineOf(std::streampos(at));
}

}  // namespace

MapListReport readMapListReport(std::istream& in) {
    // Read as the title screen reads the list (plain extraction), keeping
    // the line of every record.
    std::istringstream text(readAll(in));
    const std::string& whole = text.str();
    const LineIndex lines(whole);
    MapListReport report;
    report.countLine = nextLine(text, whole, lines);
    std::streampos start = text.tellg();
    if (!(text >> report.count)) {
        // Stays empty when the text holds no word at all; mapListMessages tells an empty list from
        // a wrong first word by this.
        report.badCount = tokenAt(text, start);
        return report;
    }
    report.countRead = true;
    for (;;) {
        MapListRecord record;
        record.line = nextLine(text, whole, lines);
        // No further name is the normal end of the list, as no record has been begun.
        if (!(text >> record.name)) break;
        const int bossLine = nextLine(text, whole, lines);
        if (!(text >> record.bossName)) {
            report.cutRecord = true;
            report.cutLine = record.line;
            break;
        }
        const int musicLine = nextLine(text, whole, lines);
        start = text.tellg();
        if (!(text >> record.bossMusic)) {
            // An empty token means the text ended after the boss map name; a word such as "x" is
            // kept for the message instead.
            const std::string token = tokenAt(text, start);
            if (token.empty()) {
                report.cutRecord = true;
                report.cutLine = bossLine;
            } else {
                report.badMusic = token;
                report.badMusicLine = musicLine;
            }
            break;
        }
        report.recordsInFile++;
        // With a count of 2 and three records, two are kept and recordsInFile is 3. A count of 0
        // or less keeps them all.
        if (report.count <= 0 || static_cast<int>(report.records.size()) < report.count) {
            report.records.push_back(record);
        }
    }
    return report;
}

std::vector<std::string> mapListMessages(const std::string& path, const MapListReport& report) {
    std::vector<std::string> messages;
    if (!report.countRead) {
        if (report.badCount.empty()) {
            messages.push_back(fileMessage(path, 0, "the list is empty: the game shows NO MAPS"));
        } else {
            messages.push_back(fileMessage(
                path, report.countLine,
                "the list must start with the number of maps, not \"" + report.badCount + "\""));
        }
        // Without a count no record was read, so the checks below have nothing to work on.
        return messages;
    }
    if (report.count <= 0) {
        messages.push_back(fileMessage(
            path, report.countLine,
            "the number of maps is " + std::to_string(report.count) + ": it must be 1 or more"));
    } else if (report.count != report.recordsInFile) {
        messages.push_back(
            fileMessage(path, report.countLine,
                        "the list says " + std::to_string(report.count) + " maps but holds " +
                            std::to_string(report.recordsInFile) +
                            (report.recordsInFile == 1 ? " record" : " records") +
                            (report.count < report.recordsInFile
                                 ? "; the game offers the first " + std::to_string(report.count)
                                 : "; the game offers those")));
    }
    if (!report.badMusic.empty()) {
        messages.push_back(fileMessage(path, report.badMusicLine,
                                       "boss music: a whole number from 1 to 9 was expected, "
                                       "not \"" +
                                           report.badMusic +
                                           "\"; the records from here on are not read"));
    }
    for (const MapListRecord& record : report.records) {
        // A 12 reads as a number and is reported here, while reading goes on after it.
        if (record.bossMusic < FIRST_MUSIC || record.bossMusic > LAST_MUSIC) {
            messages.push_back(fileMessage(
                path, record.line,
                "map \"" + record.name + "\": boss music " + std::to_string(record.bossMusic) +
                    " is outside 1 to 9, so its boss level plays a random ordinary track"));
        }
    }
    if (report.cutRecord) {
        messages.push_back(fileMessage(path, report.cutLine,
                                       "the file ends inside a record: a record is a map name, a "
                                       "boss map name and a music number"));
    }
    return messages;
}
