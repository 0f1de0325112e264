/*
 * Suggests the keyword that takes the fewest edits to reach from a misspelt word, and words it for
 * a message.
 */
#include "content/keyword_hint.h"

#include <algorithm>
#include <cctype>

namespace {

int lower(char c) {
    // The cast matters because tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(c));
}

// Edits (a letter added, dropped, changed, or two neighbours swapped) that
// turn a into b, letters compared without regard to case.
size_t editDistance(const std::string& a, const std::string& b) {
    const size_t w = b.size() + 1;
    // d[i * w + j] is the distance between the first i letters of a and the first j of b.
    std::vector<size_t> d((a.size() + 1) * w);
    for (size_t i = 0; i <= a.size(); i++) d[i * w] = i;
    for (size_t j = 0; j <= b.size(); j++) d[j] = j;
    for (size_t i = 1; i <= a.size(); i++) {
        for (size_t j = 1; j <= b.size(); j++) {
            const size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            size_t best = std::min(
                {d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + change});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1])) {
                // Swapped neighbours cost one edit instead of two: "plante" is 1 from "planet".
                best = std::min(best, d[(i - 2) * w + j - 2] + 1);
            }
            d[i * w + j] = best;
        }
    }
    return d[a.size() * w + b.size()];
}

}  // namespace

std::string nearestKeyword(const std::string& word, const std::vector<std::string>& keywords) {
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& keyword : keywords) {
        if (keyword == word) continue;  // the word itself is no hint
        const size_t distance = editDistance(word, keyword);
        // On a tie the earlier keyword stays.
        if (best.empty() || distance < bestDistance) {
            best = keyword;
            bestDistance = distance;
        }
    }
    // "sum" against "sun" allows 3 / 3 = 1 edit; the minimum of 1 keeps shorter words correctable.
    const size_t allowed = std::max<size_t>(1, std::max(word.size(), best.size()) / 3);
    return bestDistance <= allowed ? best : "";
}

std::string keywordHint(const std::string& word, const std::vector<std::string>& keywords) {
    const std::string nearest = nearestKeyword(word, keywords);
    return nearest.empty() ? "" : " (did you mean \"" + nearest + "\"?)";
}
