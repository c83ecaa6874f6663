#include "app/App.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pixel buffers of a megabyte or more come and go on several threads (sprites rasterised on
    // workers, freed once uploaded). glibc's sliding threshold would soon serve them from
    // per-thread heaps that keep their pages; a fixed one maps each apart and hands it back
    // when freed, and few heaps leave little slack.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
    return RunGame(argc, argv);
}
