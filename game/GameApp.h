#pragma once
// The game object the application frame drives: Begin once, Loop every frame, End at quit.
namespace zindral {

class GameApp {
  public:
    void Begin();
    // One frame; returns 1 to end the program.
    int Loop();
    // Frees every engine object.
    void End();
    // The ship flies itself in every run.
    void SetAutopilot(bool on);
};

}  // namespace zindral
