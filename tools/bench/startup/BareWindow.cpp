// The yardstick of the start-up benchmark: a bare SDL program that opens a window the size the game
// opens, clears it to one colour, presents that one frame and reports it, as the game does with its
// first frame. It waits to be stopped (SIGTERM) so the window is not closed while it is timed.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnStop(int) {
    g_stop = 1;
}

void Report(const char* name) {
    const char* fdText = std::getenv("LUDO_STARTUP_FD");
    if (!fdText) return;
    int fd = std::atoi(fdText);
    if (fd < 3) return;
    char line[64];
    int n = std::snprintf(line, sizeof line, "%s 0\n", name);
    if (n > 0 && ::write(fd, line, size_t(n)) < 0) {
    }
}

} // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--width") == 0)
            width = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0)
            height = std::atoi(argv[++i]);
    }
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "bare-window: bad window size\n");
        return 2;
    }
    std::signal(SIGTERM, OnStop);
    std::signal(SIGINT, OnStop);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 42, 36, 144, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Report("first-frame");
    while (!g_stop) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) g_stop = 1;
        SDL_Delay(5);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
