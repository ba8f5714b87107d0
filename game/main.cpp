// Zindral's entry point: the command line, then the game on the engine's application frame,
// played live, recorded as it is played, or played back from a recording.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "Game.h"
#include "GameLoop.h"
#include "SessionReplay.h"
#include "StartUp.h"
#include <orbix/Orbix.h>

namespace {

// The engine makes the executable's folder the current one, so a file named on the command
// line is pinned to the folder the player started from first.
std::string FromStartingFolder(const std::string& path) {
    return std::filesystem::absolute(path).string();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zindral: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const zindral::ParsedCommandLine parsed = zindral::ParseCommandLine({argv + 1, argv + argc});
    const zindral::CommandLine& options = parsed.options;
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zindral: %s\n%s", parsed.error.c_str(), zindral::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(zindral::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zindral %s\n", zindral::kGameVersion);
        return 0;
    }

    zindral::Game game;
    game.session.autopilot = options.autopilot;
    game.session.fullScreen = options.fullScreen;
    game.session.windowFromSettings = !options.windowChosen;
    game.session.windowWidth = options.windowWidth;
    game.session.windowHeight = options.windowHeight;
    std::function<int()> loop = [&game] { return zindral::Loop(game); };

    // A recording that cannot be read or written is reported before any window opens.
    zindral::ReplayWriter recording;
    std::optional<zindral::ReplayPlayer> player;
    if (!options.replayPath.empty()) {
        zindral::LoadedReplay loaded = zindral::LoadReplay(FromStartingFolder(options.replayPath));
        if (!loaded.replay) return Fail("cannot replay " + loaded.error);
        player.emplace(std::move(*loaded.replay));
        player->Prepare(game);
        // Escape ends the replay early; the recorded input is the only input it plays.
        loop = [&game, &player] {
            return orbix::GetRawKeyPressed(orbix::Key::Escape) ? 1 : player->Loop(game);
        };
    } else if (!options.recordPath.empty()) {
        const std::string error = recording.Open(FromStartingFolder(options.recordPath), options.autopilot,
                                                 game.settings.invertMouse);
        if (!error.empty()) return Fail("cannot record to " + error);
        game.session.recordingToFile = true;
        loop = [&game, &recording] { return zindral::RecordingLoop(game, recording); };
    }

    orbix::AppSettings settings;
    // A framed window opens at its size; full screen starts from the default framed window.
    if (!options.fullScreen) settings = {.width = options.windowWidth, .height = options.windowHeight};
    const int status = orbix::RunApplication(settings, {
                                                           .begin = [&game] { zindral::Begin(game); },
                                                           .loop = loop,
                                                           .end = [&game] { zindral::End(game); },
                                                       });
    return game.session.cannotStart ? 1 : status;
}
