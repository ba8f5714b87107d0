/*
 * Shows an error text in a modal SDL box, or passes it to an installed handler instead.
 */
#include "MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "Window.h"

namespace orbix {
namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
    // A handler replaces both the standard error line and the box.
    if (Handler()) {
        Handler()(caption, text);
        return;
    }
    // Written first, because the box blocks until it is closed.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(),
                             static_cast<SDL_Window*>(GameWindowHandle()));
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

} // namespace orbix
