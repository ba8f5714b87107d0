#pragma once
// The game object the application frame drives: Begin once, Loop every frame, End at quit.
namespace zindral {

class GameApp {
  public:
    void Begin();
    // One frame; returns 1 to end the program.
    int Loop();
    // Frees every engine object and ends the process with status 0.
    [[noreturn]] void End();
};

}  // namespace zindral
