#include <cstdio>

int main() {
    std::fprintf(stderr, "Orvanta: the game's windows are not built yet.\n");
    return 1;
}
