#include "content/number_reading.h"

std::string tokenAt(std::istream& in, std::streampos start) {
    in.clear();
    // A stream that cannot tell its position gives what is left of the token.
    if (start != std::streampos(-1)) in.seekg(start);
    std::string token;
    in >> token;
    return token;
}
