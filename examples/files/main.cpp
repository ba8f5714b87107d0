// Files and folders: a counter kept between runs, a text file written and read back line by
// line, and listings of a folder in the write folder and of the shipped media folder, all
// shown in the window. Run it twice: the count goes up. Escape quits.
#include <string>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

// Relative names are written into the per-user write folder (under the current folder,
// "media/" at start) and read from there first, then from the media folder beside the program.
constexpr const char* kCounterFile = "notes/runs.dat";
constexpr const char* kTextFile = "notes/greeting.txt";

int CountThisRun() {
    using namespace orbix;
    int runs = 0;
    if (GetFileExists(kCounterFile)) {
        const uint32_t file = OpenToRead(kCounterFile);
        runs = ReadInteger(file);
        CloseFile(file);
    }
    // Writing replaces the file as a whole once it is closed, so a crash never leaves half a file.
    const uint32_t file = OpenToWrite(kCounterFile);
    WriteInteger(file, ++runs);
    CloseFile(file);
    return runs;
}

std::string WriteAndReadBack(int runs) {
    using namespace orbix;
    uint32_t file = OpenToWrite(kTextFile);
    WriteLine(file, "Hello from the files example.");
    WriteLine(file, "This is run number " + std::to_string(runs) + ".");
    CloseFile(file);

    std::string text;
    file = OpenToRead(kTextFile);
    while (GetFilePos(file) < GetFileSize(file))
        text += "  " + ReadLine(file) + "\n";
    CloseFile(file);
    return text;
}

// The entries of the current folder: mode 0 those in the read folder, 1 in the write folder.
std::string List(int mode, bool folders) {
    using namespace orbix;
    std::string names;
    for (std::string name = folders ? GetFirstFolder(mode) : GetFirstFile(mode); !name.empty();
         name = folders ? GetNextFolder() : GetNextFile())
        names += " " + name;
    return names + "\n";
}

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Files and folders");
    SetVirtualResolution(640, 360);
    SetClearColor(25, 35, 45);

    MakeFolder("notes"); // in the write folder; folders on the way to a written file are made anyway
    const int runs = CountThisRun();
    std::string report =
        "Write folder: " + GetWritePath() + "\nCurrent folder in it: " + GetFolder() + "\n\n";
    report += "Read back from " + std::string(kTextFile) + ":\n" + WriteAndReadBack(runs) + "\n";
    SetFolder("notes");
    report += "Files in notes/:" + List(1, false);
    SetFolder("..");
    report += "Folders in the shipped media folder:" + List(0, true);

    const uint32_t text = CreateText(report);
    SetTextSize(text, 14);
    SetTextMaxWidth(text, 620);
    SetTextPosition(text, 10, 10);

    while (loop.Running())
        loop.Sync();
    CloseApplication();
    return 0;
}
