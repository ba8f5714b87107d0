// mediagen <media folder> [--contact-sheet <png>] [--icons <folder>]
// Writes every picture, font, model, sound and music file of the game; with --icons also the
// desktop icons, laid out as the hicolor theme is (<folder>/16x16/apps/zindral.png, ...).
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "FontGrid.h"
#include "ImageFiles.h"
#include "JobRunner.h"
#include "MediaList.h"
#include "ModelFile.h"
#include "OggFile.h"
#include "Songs.h"
#include "SoundEffects.h"
#include "Synth.h"
#include "TitleArt.h"
#include "WavFile.h"
#include "Wireframe.h"

namespace fs = std::filesystem;
using namespace orbix::mediagen;

namespace {
// A folder that already exists is not an error, so jobs that share one can each call this.
void EnsureParent(const fs::path& file) {
    fs::create_directories(file.parent_path());
}
} // namespace

int main(int argc, char** argv) {
    std::string contactSheet, iconFolder;
    bool understood = argc >= 2;
    // Options come in pairs of name and value. An unknown name or a missing value clears the flag,
    // which ends the loop and leads to the usage text; a repeated option keeps its last value.
    for (int i = 2; understood && i < argc; i += 2) {
        const std::string option = argv[i];
        understood = i + 1 < argc && (option == "--contact-sheet" || option == "--icons");
        if (understood) (option == "--icons" ? iconFolder : contactSheet) = argv[i + 1];
    }
    if (!understood) {
        std::fprintf(stderr, "usage: %s <media folder> [--contact-sheet <png>] [--icons <folder>]\n",
                     argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const auto start = std::chrono::steady_clock::now();
    try {
        // Tasks are only queued here and run further down. They hold the lists, the sheet and the
        // root by reference, so these must outlive the run; the loop index is copied because it
        // changes before the task starts.
        std::vector<std::function<void()>> tasks;
        // The music takes longest, so it starts first.
        fs::create_directories(root / "sounds");
        std::vector<SongFile> songs = Songs();
        for (size_t i = 0; i < songs.size(); ++i) {
            tasks.push_back([&, i] {
                StereoTrack track = RenderSong(songs[i].plan);
                // The last argument differs by song, 7001 for the first and 7002 for the second,
                // and depends on list order, not on which task runs first.
                WriteBytes(
                    (root / "sounds" / songs[i].fileName).string(),
                    EncodeOggVorbis(track.left, track.right, kSampleRate, 0.35f, 7001 + static_cast<int>(i)));
            });
        }
        std::vector<SoundEffect> effects = SoundEffects();
        for (size_t i = 0; i < effects.size(); ++i) {
            tasks.push_back([&, i] {
                WriteBytes((root / "sounds" / effects[i].fileName).string(),
                           EncodeWav(ToPcm16(effects[i].make()), 1, kSampleRate));
            });
        }
        std::vector<ImageJob> images = ImageJobs();
        // Sized up front so that each task fills its own slot: no two tasks write the same entry,
        // and the sheet's order doesn't depend on which finishes first.
        std::vector<SheetEntry> sheet(images.size());
        for (size_t i = 0; i < images.size(); ++i) {
            tasks.push_back([&, i] {
                const fs::path path = root / images[i].path;
                EnsureParent(path);
                Image picture = images[i].make();
                // The file gets the single tile, while the sheet shows tiling surfaces repeated so
                // that seams are visible. Writing must come first, as the picture may be moved
                // from below.
                WriteImage(path.string(), picture);
                sheet[i] = {images[i].path + (images[i].tiles ? " (2 x 2)" : ""),
                            images[i].tiles ? Tiled2x2(picture) : std::move(picture)};
            });
        }
        std::vector<ModelJob> models = ModelJobs();
        // Models take two slots each after the images. With 10 images and 3 models the sheet grows
        // to 16, and model 1 fills slots 12 and 13.
        size_t firstModel = sheet.size();
        sheet.resize(firstModel + 2 * models.size());
        for (size_t i = 0; i < models.size(); ++i) {
            tasks.push_back([&, i] {
                const fs::path path = root / models[i].path;
                EnsureParent(path);
                Mesh mesh = models[i].make();
                WriteFbx(path.string(), mesh, path.stem().string(), models[i].texture);
                sheet[firstModel + 2 * i] = {models[i].path, WireframeView(mesh, 35, 25, 480)};
                sheet[firstModel + 2 * i + 1] = {models[i].path + " (top)", WireframeView(mesh, 0, 90, 480)};
            });
        }
        if (!iconFolder.empty()) {
            for (int size : kAppIconSizes) {
                // The size is copied because the loop variable is gone by the time the task runs;
                // the folder string lives until main returns.
                tasks.push_back([&iconFolder, size] {
                    const std::string side = std::to_string(size);
                    const fs::path path = fs::path(iconFolder) / (side + "x" + side) / "apps" / "zindral.png";
                    EnsureParent(path);
                    WriteImage(path.string(), AppIcon(size));
                });
            }
        }
        // The engine's built-in fonts, for review beside the game's own.
        sheet.push_back({"built-in ascii.png", MakeBuiltinAsciiFont()});
        // Appending after the model slots leaves the indexes held by the tasks valid. It has to
        // happen before the run, since growing the vector can move entries that tasks would be
        // writing.
        sheet.push_back({"built-in asciiExt.png", MakeBuiltinAsciiExtFont()});
        // Every task must have finished when this returns, because the next line reads the whole
        // sheet.
        RunParallel(tasks, 2);
        if (!contactSheet.empty()) WriteImage(contactSheet, MakeContactSheet(sheet));
    } catch (const std::exception& e) {
        // Files written before the failure stay on disk. Status 1 means a failed run, 2 a command
        // line that wasn't understood.
        std::fprintf(stderr, "mediagen: %s\n", e.what());
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mediagen: media written to %s in %.1f s\n", root.string().c_str(), seconds);
    return 0;
}
