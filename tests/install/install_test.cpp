// What `cmake --install` puts where, and whether the installed game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/install_tree.h"
#include "support/test_world.h"
#include "tethership_version.h"

namespace fs = std::filesystem;

namespace {

class InstallTest : public testing::Test {
protected:
    InstalledTree tree;

    void SetUp() override { ASSERT_TRUE(tree.installed()) << tree.log(); }
};

// Width and height from a PNG file's header; 0, 0 when it is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string data = readFile(path);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (data.size() < 24 || data.compare(0, 8, signature) != 0 || data.compare(12, 4, "IHDR")) {
        return {0, 0};
    }
    auto number = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4; i++)
            value = value * 256 + static_cast<unsigned char>(data[i]);
        return value;
    };
    return {number(16), number(20)};
}

// The icon files the install picks up, by size; the game data's own icons
// take the place of the placeholders.
std::map<int, std::string> iconSources() {
    std::map<int, std::string> icons;
    for (const std::string& folder : {std::string(DIST_DIR "/icons"), gameDataDir() + "/icon"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const std::string prefix = "tethership-";
            const std::string suffix = ".png";
            if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            const std::string size =
                name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            if (!std::all_of(size.begin(), size.end(), ::isdigit)) continue;
            icons[std::stoi(size)] = entry.path().string();
        }
    }
    return icons;
}

TEST_F(InstallTest, PutsEveryPartInItsPlace) {
    struct Part {
        std::string path;
        bool executable;
    };
    const std::vector<Part> parts = {
        {tree.launcher(), true},
        {tree.mapcheckLauncher(), true},
        {tree.programDir() + "/tethership", true},
        {tree.programDir() + "/tethership-mapcheck", true},
        {tree.shareDir() + "/applications/tethership.desktop", false},
        {tree.shareDir() + "/metainfo/" INSTALL_METAINFO, false},
        {tree.manDir() + "/tethership.6", false},
        {tree.manDir() + "/tethership-mapcheck.6", false},
        {tree.docDir() + "/modding.md", false},
        {tree.docDir() + "/examples/maplist", false},
        {tree.docDir() + "/examples/options", false},
    };
    for (const Part& part : parts) {
        EXPECT_TRUE(fileExists(part.path)) << part.path;
        EXPECT_EQ(part.executable, isExecutable(part.path)) << part.path;
    }

    // The whole data folder, file for file.
    int dataFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(gameDataDir())) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), gameDataDir()).string();
        const std::string installed = tree.dataDir() + "/" + relative;
        ASSERT_TRUE(fs::is_regular_file(installed)) << relative;
        EXPECT_EQ(entry.file_size(), fs::file_size(installed)) << relative;
        dataFiles++;
    }
    EXPECT_GT(dataFiles, 0);

    // Every icon in the folder of its size, and of that size.
    const std::map<int, std::string> icons = iconSources();
    EXPECT_FALSE(icons.empty());
    for (const auto& icon : icons) {
        const std::string size = std::to_string(icon.first);
        const std::string installed =
            tree.shareDir() + "/icons/hicolor/" + size + "x" + size + "/apps/tethership.png";
        ASSERT_TRUE(fileExists(installed)) << installed;
        EXPECT_EQ(readFile(icon.second), readFile(installed)) << installed;
        EXPECT_EQ(std::make_pair(icon.first, icon.first), pngSize(installed)) << installed;
    }
}

// The launchers are POSIX shell scripts that find their folders relative to
// themselves: nothing in them may name the build or the DESTDIR.
TEST_F(InstallTest, LaunchersAreRelocatableShellScripts) {
    for (const std::string& launcher : {tree.launcher(), tree.mapcheckLauncher()}) {
        const std::string text = readFile(launcher);
        EXPECT_EQ(0u, text.rfind("#!/bin/sh\n", 0)) << launcher;
        EXPECT_EQ(std::string::npos, text.find(INSTALL_BUILD_DIR)) << launcher;
        EXPECT_EQ(std::string::npos, text.find(tree.destdir())) << launcher;
        const CommandRun syntax = runCommand("sh -n " + shellQuote(launcher));
        EXPECT_EQ(0, syntax.status) << syntax.output;
    }
}

// How the launcher is reached: from its place, through a link elsewhere, on
// the PATH, and after the whole tree was moved.
struct LaunchCase {
    const char* name;
    bool moveTree;
    bool throughLink;
    bool onPath;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchTest : public InstallTest, public testing::WithParamInterface<LaunchCase> {};

// SDL turns SIGTERM into a quit event; a game that reached its title screen
// quits there with status 0 and prints nothing, while a game that failed on
// the way prints its message and ends with status 1.
TEST_P(LaunchTest, StartsTheGameToItsTitleScreen) {
    const LaunchCase& c = GetParam();
    std::string launcher = tree.launcher();
    if (c.moveTree) {
        const std::string moved = tree.destdir() + "/moved";
        ASSERT_EQ(0, runCommand("mkdir " + shellQuote(moved) + " && mv " +
                                shellQuote(tree.prefix()) + " " + shellQuote(moved) + "/")
                         .status);
        launcher = moved + "/usr/" + INSTALL_LAUNCHERDIR + "/tethership";
    }
    if (c.throughLink) {
        const std::string link = tree.destdir() + "/games/tethership";
        fs::create_directories(tree.destdir() + "/games");
        fs::create_symlink(launcher, link);
        launcher = link;
    }
    std::string command = "timeout --preserve-status -s TERM 3 " + shellQuote(launcher);
    std::string env;
    if (c.onPath) {
        env = "PATH=" + shellQuote(fs::path(launcher).parent_path().string()) + ":\"$PATH\"";
        command = "timeout --preserve-status -s TERM 3 tethership";
    }
    // Started from a folder that holds no game data.
    const ProgramRun run = runProgram(command, tree.destdir(), env);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ("", run.output);
}

const LaunchCase LAUNCH_CASES[] = {
    {"FromItsPlace", false, false, false},
    {"ThroughALink", false, true, false},
    {"OnThePath", false, false, true},
    {"AfterTheTreeWasMoved", true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Launcher, LaunchTest, testing::ValuesIn(LAUNCH_CASES),
                         [](const testing::TestParamInfo<LaunchCase>& info) {
                             return std::string(info.param.name);
                         });

// The launcher runs the installed program in the installed data folder and
// hands on its messages and exit status.
TEST_F(InstallTest, LauncherPassesOnWhatTheGameReports) {
    struct Case {
        const char* name;
        std::string removed;  // below the data folder; "" for the folder itself
        std::string output;   // start of the output
        int status;
    };
    const Case cases[] = {
        {"no tuning file", "data", "Error opening data", 1},
        {"no title image", "main/titlescreen.png",
         "Unable to load image main/titlescreen.png: ", 1},
        {"no map list", "maps/maplist", "Error opening data", 1},
        // The launcher's own complaint goes to standard error.
        {"no data folder", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tree.dataDir() + (c.removed.empty() ? "" : "/" + c.removed);
        const std::string saved = tree.destdir() + "/saved";
        fs::rename(path, saved);
        const ProgramRun run = runProgram(
            "timeout --preserve-status -s TERM 3 " + shellQuote(tree.launcher()), tree.destdir());
        fs::rename(saved, path);
        EXPECT_EQ(c.status, run.status) << run.output;
        EXPECT_EQ(0u, run.output.rfind(c.output, 0)) << run.output;
        if (c.output.empty() || c.output.back() != ' ') {
            EXPECT_EQ(c.output, run.output);
        }
    }
}

TEST_F(InstallTest, LauncherHandsItsArgumentsToTheGame) {
    const ProgramRun version =
        runProgram(shellQuote(tree.launcher()) + " --version", tree.destdir());
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("tethership " TETHERSHIP_VERSION "\n", version.output);
    const ProgramRun unknown =
        runProgram(shellQuote(tree.launcher()) + " --no-such-option", tree.destdir());
    EXPECT_EQ(2, unknown.status);
    EXPECT_EQ("", unknown.output);  // the usage goes to standard error
}

// Key=value lines of a desktop entry's main group.
std::map<std::string, std::string> desktopEntryKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const size_t equals = line.find('=');
        if (inMainGroup && equals != std::string::npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

bool commandAvailable(const std::string& name) {
    return runCommand("command -v " + name + " >/dev/null").status == 0;
}

TEST_F(InstallTest, DesktopEntryStartsTheLauncherWithTheIcon) {
    const std::string entry = tree.shareDir() + "/applications/tethership.desktop";
    std::map<std::string, std::string> keys = desktopEntryKeys(readFile(entry));
    EXPECT_EQ("Application", keys["Type"]);
    EXPECT_EQ("Tethership", keys["Name"]);
    EXPECT_EQ("false", keys["Terminal"]);
    EXPECT_EQ("Game;ActionGame;", keys["Categories"]);
    // Exec names the launcher, found on the PATH where it was installed.
    EXPECT_EQ("tethership", keys["Exec"]);
    EXPECT_TRUE(isExecutable(tree.path(INSTALL_LAUNCHERDIR "/" + keys["Exec"])));
    // Icon names an icon of the hicolor theme.
    EXPECT_EQ("tethership", keys["Icon"]);
    EXPECT_FALSE(iconSources().empty());
    for (const auto& icon : iconSources()) {
        const std::string size = std::to_string(icon.first);
        EXPECT_TRUE(fileExists(tree.shareDir() + "/icons/hicolor/" + size + "x" + size + "/apps/" +
                               keys["Icon"] + ".png"));
    }
    if (commandAvailable("desktop-file-validate")) {
        const CommandRun validation = runCommand("desktop-file-validate " + shellQuote(entry));
        EXPECT_EQ(0, validation.status) << validation.output;
        EXPECT_EQ("", validation.output);
    }
}

// The AppStream metadata names the installed desktop entry and icon, lists the
// changelog's newest entry as its newest release, and passes the validator
// (without looking up the screenshots' addresses, which needs the network).
TEST_F(InstallTest, MetainfoDescribesTheInstalledGame) {
    const std::string metainfo = readFile(tree.shareDir() + "/metainfo/" INSTALL_METAINFO);
    const std::string launchable =
        "<launchable type=\"desktop-id\">tethership.desktop</launchable>";
    EXPECT_NE(std::string::npos, metainfo.find(launchable));
    EXPECT_TRUE(fileExists(tree.shareDir() + "/applications/tethership.desktop"));
    EXPECT_NE(std::string::npos, metainfo.find("<icon type=\"stock\">tethership</icon>"));
    const size_t release = metainfo.find("<release ");
    ASSERT_NE(std::string::npos, release);
    EXPECT_EQ(release, metainfo.find(std::string("<release version=\"") + TETHERSHIP_VERSION +
                                     "\" date=\"" TETHERSHIP_RELEASE_DATE "\""));
    EXPECT_EQ(std::string::npos, metainfo.find('@'));
    if (commandAvailable("appstreamcli")) {
        const CommandRun validation =
            runCommand("appstreamcli validate --no-color --no-net " +
                       shellQuote(tree.shareDir() + "/metainfo/" INSTALL_METAINFO) + " 2>&1");
        EXPECT_EQ(0, validation.status) << validation.output;
        // Errors (E:) and warnings (W:) fail; infos and pedantic notes do not.
        EXPECT_EQ(std::string::npos, validation.output.find("E: ")) << validation.output;
        EXPECT_EQ(std::string::npos, validation.output.find("W: ")) << validation.output;
    }
}

// A page as plain text on one long line per paragraph, runs of white space
// made single spaces.
std::string renderedManPage(const std::string& page) {
    const CommandRun run = runCommand("LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -rLL=2000n " +
                                      shellQuote(page) + " 2>/dev/null");
    std::string text;
    for (char c : run.output) {
        const bool space = std::isspace(static_cast<unsigned char>(c));
        if (space && (text.empty() || text.back() == ' ')) continue;
        text += space ? ' ' : c;
    }
    return text;
}

TEST_F(InstallTest, ManualPagesRenderWithoutWarnings) {
    if (!commandAvailable("groff")) GTEST_SKIP() << "groff is not installed";
    for (const std::string& page :
         {tree.manDir() + "/tethership.6", tree.manDir() + "/tethership-mapcheck.6"}) {
        const CommandRun run =
            runCommand("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z " + shellQuote(page));
        EXPECT_EQ(0, run.status) << page;
        EXPECT_EQ("", run.output) << page;
        // The pages name the installed files of the configured prefix, never
        // a folder of the build.
        EXPECT_EQ(std::string::npos, readFile(page).find(INSTALL_BUILD_DIR)) << page;
        EXPECT_EQ(std::string::npos, readFile(page).find('@')) << page;
        // The header names the version and the date of the release.
        EXPECT_NE(std::string::npos,
                  readFile(page).find(std::string(" 6 " TETHERSHIP_RELEASE_DATE " \"tethership ") +
                                      TETHERSHIP_VERSION + "\" "))
            << page;
    }
}

TEST_F(InstallTest, GamePageDocumentsEverySectionAndMessage) {
    if (!commandAvailable("groff")) GTEST_SKIP() << "groff is not installed";
    const std::string text = renderedManPage(tree.manDir() + "/tethership.6");
    const char* const expected[] = {
        // sections
        "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CONTROLS", "FILES", "DIAGNOSTICS",
        "ENVIRONMENT", "EXIT STATUS", "SEE ALSO", "tethership-mapcheck(6)",
        // the game's messages
        "Unable to init SDL: ", "Unable to open audio!",
        "Unable to set 800x600 video: ", "Error opening data", "Unable to load image ", "NO MAPS",
        "Error opening map", "is no entry name: it and the", "the rest of the map is not read",
        "no map called", "Mix_SetPosition: ", "Average frame time: ", "ms; Maximum frame time: ",
        // the tuning file's refusals
        "data:", "a number was expected, not", "is missing", "is no section name",
        "cannot load image ", "is outside its range",
        // the options and the pause
        "--window", "--no-frame-pacing", "--map", "--ship", "--help", "--version", "PAUSED",
        // what SDL reads
        "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "sdl12-compat", "SDL12COMPAT_SCALE_METHOD",
        // the data folder
        "maps/maplist", "data", ".local/share/tethership/maps"};
    for (const char* phrase : expected) {
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase;
    }
}

// Every file of the game that an installed man page names is installed, and
// every link of the installed README finds its file.
TEST_F(InstallTest, InstalledDocumentsNameOnlyInstalledFiles) {
    if (!commandAvailable("groff")) GTEST_SKIP() << "groff is not installed";
    // (The README's paths are those of the Debian package, which
    // scripts/package-test.sh checks; its links are checked here.)
    std::string text;
    for (const char* page : {"/tethership.6", "/tethership-mapcheck.6"}) {
        text += renderedManPage(tree.manDir() + page);
    }
    // The pages name paths under the prefix the build was configured with;
    // the tree installs the same layout under its own.
    const std::regex path("/usr(/local)?(/[A-Za-z0-9_.+/-]*tethership[A-Za-z0-9_.+/-]*)");
    int named = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path);
         it != std::sregex_iterator(); ++it) {
        std::string found = (*it)[2].str();
        while (!found.empty() && std::string(".,:;").find(found.back()) != std::string::npos) {
            found.pop_back();
        }
        EXPECT_TRUE(fs::exists(tree.prefix() + found)) << it->str();
        named++;
    }
    EXPECT_GE(named, 5);
    const std::string readme = readFile(tree.docDir() + "/README.md");
    const std::regex link("\\]\\(([^):]*)\\)");
    int links = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), link);
         it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(fs::exists(tree.docDir() + "/" + (*it)[1].str())) << (*it)[1].str();
        links++;
    }
    EXPECT_GE(links, 1);
}

// The installed checker reads the installed tuning file, and takes map files
// relative to the folder it is run from.
TEST_F(InstallTest, MapCheckerChecksAgainstTheInstalledData) {
    TempDir maps;
    maps.write("good", readFile(DOCS_DIR "/examples/slingshot"));
    maps.write("stray", "spawn 1000 1000 0 0\nenemy1 300 300 0 0 0\nstray\n");
    const ProgramRun run =
        runProgram(shellQuote(tree.mapcheckLauncher()) + " good stray", maps.path());
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(maps.path() + "/good: 3 enemies, clean\n"))
        << run.output;
    EXPECT_NE(
        std::string::npos,
        run.output.find(maps.path() + "/stray:3: \"stray\" is no entry name and is skipped\n"))
        << run.output;

    const ProgramRun clean = runProgram(shellQuote(tree.mapcheckLauncher()) + " good", maps.path());
    EXPECT_EQ(0, clean.status) << clean.output;
}

}  // namespace
