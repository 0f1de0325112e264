/*
 * Reads words from text streams and works out the lines they stand on. LineIndex notes the offset
 * of each line end once; readWordOnLine takes the stream position before a word, finds the word's
 * first character in the full text and asks the index for its line. This works only while stream
 * and text share the same offsets.
 */
#include "content/number_reading.h"

#include <algorithm>
#include <iterator>

std::string tokenAt(std::istream& in, std::streampos start) {
    // seekg does nothing on a failed stream, so the error state has to go first.
    in.clear();
    // A stream that cannot tell its position gives what is left of the token.
    if (start != std::streampos(-1)) in.seekg(start);
    std::string token;
    in >> token;
    return token;
}

LineIndex::LineIndex(const std::string& text) {
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n') lineEnds.push_back(i);
    }
}

int LineIndex::lineOf(std::streampos pos) const {
    if (pos == std::streampos(-1)) return static_cast<int>(lineEnds.size()) + 1;
    const size_t offset = static_cast<size_t>(static_cast<std::streamoff>(pos));
    return static_cast<int>(std::lower_bound(lineEnds.begin(), lineEnds.end(), offset) -
                            lineEnds.begin()) +
           1;
}

std::string readAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fileMessage(const std::string& path, int line, const std::string& text) {
    if (line <= 0) return path + ": " + text;
    return path + ":" + std::to_string(line) + ": " + text;
}

bool readWordOnLine(std::istream& text, const std::string& whole, const LineIndex& lines,
                    std::string& word, int& line) {
    const std::streampos before = text.tellg();
    if (!(text >> word)) return false;
    const size_t at = before == std::streampos(-1)
                          ? std::string::npos
                          : whole.find_first_not_of(" \t\n\r\f\v", static_cast<size_t>(before));
    line = at == std::string::npos ? 0 : lines.lineOf(std::streampos(at));
    return true;
}
