#pragma once
// Health and shield, the score with its flying pop-ups, stage and banner messages, the
// scrolling stars, and the stored high score.
#include <string>

namespace zindral {

struct Colour {
    int red, green, blue;
};

void Damage(float amount);
void AddScore(int amount);
void ShowStageMessage(int stage);
void ShowBanner(const std::string& text, Colour colour);
void UpdateHUD();
void ShowFinalScore();

// The stored best score; a missing or empty file reads as 0.
int ReadHighScore();
// Stores the run's score when it is at least the stored one (an equal score is written again).
void SaveHighScore();

}  // namespace zindral
