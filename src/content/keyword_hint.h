// Hints for a misspelt keyword in the game's text files.
#pragma once

#include <string>
#include <vector>

// The keyword closest to word when one is close enough to be the word meant
// (letters compared without regard to case, at most one edit in three
// letters); "" when none is.
std::string nearestKeyword(const std::string& word, const std::vector<std::string>& keywords);

// " (did you mean \"planet\"?)" for the nearest keyword, or "".
std::string keywordHint(const std::string& word, const std::vector<std::string>& keywords);
