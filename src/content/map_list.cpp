#include "content/map_list.h"

#include <cctype>
#include <locale>
#include <sstream>

#include "content/number_reading.h"

namespace {

const int FIRST_MUSIC = 1;
const int LAST_MUSIC = 9;

// Whether word is a whole decimal number, as the game reads one.
bool isWhole(const std::string& word, int* value) {
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    return (in >> *value) && in.peek() == EOF;
}

}  // namespace

MapListReport readMapListReport(std::istream& in) {
    std::istringstream text(readAll(in));
    const std::string& whole = text.str();
    const LineIndex lines(whole);
    // Every word with its line.
    std::vector<std::pair<std::string, int>> words;
    for (;;) {
        const std::streampos before = text.tellg();
        std::string word;
        if (!(text >> word)) break;
        const size_t at = whole.find_first_not_of(" \t\n\r\f\v", static_cast<size_t>(before));
        words.push_back({word, lines.lineOf(std::streampos(at))});
    }
    MapListReport report;
    if (words.empty()) return report;
    report.countLine = words[0].second;
    if (!isWhole(words[0].first, &report.count)) {
        report.badCount = words[0].first;
        return report;
    }
    report.countRead = true;
    size_t i = 1;
    bool reading = true;
    for (; i + 2 < words.size(); i += 3) {
        report.recordsInFile++;
        MapListRecord record;
        record.name = words[i].first;
        record.bossName = words[i + 1].first;
        record.line = words[i].second;
        if (!isWhole(words[i + 2].first, &record.bossMusic)) {
            if (report.badMusic.empty()) {
                report.badMusic = words[i + 2].first;
                report.badMusicLine = words[i + 2].second;
            }
            reading = false;
        }
        const bool room =
            report.count <= 0 || static_cast<int>(report.records.size()) < report.count;
        if (reading && room) report.records.push_back(record);
    }
    if (i < words.size()) {
        report.cutRecord = true;
        report.cutLine = words[i].second;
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
