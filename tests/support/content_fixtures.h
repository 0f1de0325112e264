// Fixture files for tests of the tuning and map readers: a complete tuning
// file with chosen values, and small images written to disk.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The sections of a complete tuning file, keyword and values, in file order.
// Every image value is imagePath.
std::vector<std::pair<std::string, std::string>> completeTuningSections(
    const std::string& imagePath);

// The sections as file text, one per line; a section whose keyword is in
// replaced takes the replacement's values instead, and a replacement with
// empty values drops the section.
std::string tuningText(const std::vector<std::pair<std::string, std::string>>& sections,
                       const std::vector<std::pair<std::string, std::string>>& replaced = {});

// Writes a w x h BMP image, creating its folder (IMG_Load reads it whatever
// the file's name).
void writeImage(const std::string& path, int w, int h);

// Standard output goes to a file of the running test until endCapture, which
// puts it back and returns what was printed.
std::string beginCapture();
std::string endCapture(const std::string& path);

// The same for any of standard output (1) and standard error (2).
std::string beginCaptureOf(int fd);
std::string endCaptureOf(int fd, const std::string& path);

// Runs code with standard error captured and returns what it printed there.
template <typename F>
std::string captureStderr(F code) {
    const std::string path = beginCaptureOf(2);
    code();
    return endCaptureOf(2, path);
}

// Runs code with standard output captured and returns what it printed.
template <typename F>
std::string captureStdout(F code) {
    const std::string path = beginCapture();
    code();
    return endCapture(path);
}
