// Numbers in the game's text files are read by plain stream extraction; when
// one cannot be read, the token that stood there is kept so that a message can
// name it.
#pragma once

#include <istream>
#include <string>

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
