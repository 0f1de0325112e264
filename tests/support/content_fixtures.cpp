/*
 * Builds tuning text and image files for tests, and redirects an output stream into a file to read
 * back what was printed. Tuning text is made in two steps: a full list of sections, then a join
 * that can swap or drop some. A capture swaps the file descriptor itself, keeping the real one in
 * savedStream, so each begin needs its matching end before the same stream is captured again.
 */
#include "support/content_fixtures.h"

#include <SDL/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/test_world.h"

std::vector<std::pair<std::string, std::string>> completeTuningSections(
    const std::string& imagePath) {
    std::vector<std::pair<std::string, std::string>> sections = {
        {"ship", "20 10 0.6 0.012 0.005 500"}, {"mine", "32 5 50"},
        {"enemy1t", "20 20 " + imagePath},     {"enemy2t1", "24 14 " + imagePath},
        {"enemy2t2", "24 34 " + imagePath},    {"enemy3t", "22 22 " + imagePath},
    };
    // Values grow with kind so that the enemies can be told apart: enemy3 gets 18, 8 and, before
    // the image, 300.
    for (int kind = 1; kind <= 12; kind++) {
        sections.push_back(
            {"enemy" + std::to_string(kind), std::to_string(15 + kind) + " " +
                                                 std::to_string(5 + kind) + " 0.4 0.01 0.03 800 " +
                                                 std::to_string(100 * kind) + " " + imagePath});
    }
    sections.push_back({"hook", "6 2 1.5 350 8 400 " + imagePath});
    sections.push_back({"node", "8 100 0 0 0 0 " + imagePath});
    sections.push_back({"planet", "100 " + imagePath});
    sections.push_back({"sun", "100 " + imagePath});
    sections.push_back({"blackhole", "50"});
    return sections;
}

std::string tuningText(const std::vector<std::pair<std::string, std::string>>& sections,
                       const std::vector<std::pair<std::string, std::string>>& replaced) {
    std::string text;
    for (const auto& section : sections) {
        std::string values = section.second;
        bool dropped = false;
        // With several replacements for one keyword the last wins; one that matches no section
        // adds nothing.
        for (const auto& replacement : replaced) {
            if (replacement.first != section.first) continue;
            values = replacement.second;
            dropped = values.empty();
        }
        if (!dropped) text += section.first + " " + values + "\n";
    }
    return text;
}

// The path needs a folder part, since everything before its last slash is what gets created.
void writeImage(const std::string& path, int w, int h) {
    const std::string command = "mkdir -p '" + path.substr(0, path.rfind('/')) + "'";
    if (system(command.c_str()) != 0) perror("mkdir");
    SDL_Surface* image = SDL_CreateRGBSurface(0, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(image, nullptr, 0x336699);
    SDL_SaveBMP(image, path.c_str());
    SDL_FreeSurface(image);
}

namespace {
// Indexed by descriptor; -1 while that stream is not captured.
int savedStream[3] = {-1, -1, -1};
FILE* streamOf(int fd) {
    return fd == 2 ? stderr : stdout;
}
}  // namespace

std::string beginCapture() {
    return beginCaptureOf(STDOUT_FILENO);
}

std::string endCapture(const std::string& path) {
    return endCaptureOf(STDOUT_FILENO, path);
}

std::string beginCaptureOf(int fd) {
    const std::string path = testOutputPath() + (fd == 2 ? ".err" : "");
    // Text still buffered from before the capture would otherwise end up in the file.
    fflush(streamOf(fd));
    savedStream[fd] = dup(fd);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, fd);
    close(file);
    return path;
}

std::string endCaptureOf(int fd, const std::string& path) {
    // Flushed while the descriptor still points at the file, or the last buffered text would go to
    // the real stream and be missing from the result.
    fflush(streamOf(fd));
    dup2(savedStream[fd], fd);
    close(savedStream[fd]);
    savedStream[fd] = -1;
    return readFile(path);
}
