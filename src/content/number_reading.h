// Numbers in the game's text files are read by plain stream extraction; when
// one cannot be read, the token that stood there is kept so that a message can
// name it.
#pragma once

#include <istream>
#include <string>
#include <vector>

// After a failed extraction that began at start: the token found there, or ""
// at the end of the stream. The stream is of no further use afterwards.
std::string tokenAt(std::istream& in, std::streampos start);

// Reads one number into target. On failure target keeps its value (extraction
// itself would have written 0) and badToken receives the token that is no
// number ("" at the end of the stream).
template <typename T>
bool readNumber(std::istream& in, T& target, std::string& badToken) {
    const std::streampos start = in.tellg();
    T value{};
    if (in >> value) {
        target = value;
        return true;
    }
    badToken = tokenAt(in, start);
    return false;
}

// Line numbers of positions in a text read whole, for messages that say where
// in a file something stands.
class LineIndex {
public:
    explicit LineIndex(const std::string& text);
    // The line (from 1) of the character at pos; a position past the end is
    // on the last line.
    int lineOf(std::streampos pos) const;

private:
    std::vector<size_t> lineEnds;  // offsets of every '\n'
};

// Reads the next word of text, the stream over whole (the same text read
// whole), and the line it starts on (0 when the stream cannot tell where it
// is). False at the end of the text.
bool readWordOnLine(std::istream& text, const std::string& whole, const LineIndex& lines,
                    std::string& word, int& line);

// Reads what is left of a stream into a string.
std::string readAll(std::istream& in);

// "path:line: text", or "path: text" for line 0: every message about a map, a
// map list or a tuning file has this form, in the game and in the checker.
std::string fileMessage(const std::string& path, int line, const std::string& text);
