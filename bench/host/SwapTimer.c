// Preloaded into the desktop host by host_figures.sh: writes the wall-clock time (ns, CLOCK_REALTIME)
// at which the first buffer swap returned to the file named by FREECELL_FIRST_SWAP_FILE, and the
// number of swaps so far to FREECELL_SWAP_COUNT_FILE on SIGUSR1 and at exit. At the first SIGUSR1
// it also writes, in microseconds of the swapping (main) thread's CPU time, the launch up to the
// first swap to FREECELL_LAUNCH_CPU_FILE and the worst frame since then to
// FREECELL_WORST_FRAME_FILE. A frame ends with its swap or with the pacing sleep (nanosleep or
// clock_nanosleep on the main thread) of a frame the host does not present, so each counts on its
// own; only an unpresented frame that overran its deadline (no sleep) counts with the next. A frame the host shows by copying part of its back buffer to the
// window (glXCopySubBufferMESA, found through SDL_GL_GetProcAddress) counts as a swap.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <sys/syscall.h>
#include <unistd.h>

typedef void (*SwapFn)(void*);

static volatile unsigned long swaps;
static volatile unsigned long long execCpuNs, launchCpuNs, lastFrameEndNs, worstFrameNs;
static volatile int framesFrozen;  // set at the first SIGUSR1: later frames are not counted

static unsigned long long threadCpuNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (unsigned long long)now.tv_sec * 1000000000ull + now.tv_nsec;
}

static void writeNumber(const char* variable, unsigned long long value);

// A swap or a pacing sleep on the main thread ends a frame.
static void frameEnds(void) {
    if (syscall(SYS_gettid) != getpid() || swaps == 0) return;
    const unsigned long long cpu = threadCpuNs();
    if (!framesFrozen && cpu - lastFrameEndNs > worstFrameNs) worstFrameNs = cpu - lastFrameEndNs;
    lastFrameEndNs = cpu;
}

static void countSwap(void) {
    if (swaps++ == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        writeNumber("FREECELL_FIRST_SWAP_FILE", (unsigned long long)now.tv_sec * 1000000000ull + now.tv_nsec);
        lastFrameEndNs = threadCpuNs();
        launchCpuNs = lastFrameEndNs - execCpuNs;
        return;
    }
    frameEnds();
}

int nanosleep(const struct timespec* request, struct timespec* remaining) {
    typedef int (*NanosleepFn)(const struct timespec*, struct timespec*);
    static NanosleepFn next;
    if (!next) next = (NanosleepFn)dlsym(RTLD_NEXT, "nanosleep");
    frameEnds();
    return next(request, remaining);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request, struct timespec* remaining) {
    typedef int (*ClockNanosleepFn)(clockid_t, int, const struct timespec*, struct timespec*);
    static ClockNanosleepFn next;
    if (!next) next = (ClockNanosleepFn)dlsym(RTLD_NEXT, "clock_nanosleep");
    frameEnds();
    return next(clock, flags, request, remaining);
}

void SDL_GL_SwapWindow(void* window) {
    static SwapFn next;
    if (!next) next = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    next(window);
    countSwap();
}

typedef void (*CopySubBufferFn)(void*, unsigned long, int, int, int, int);
static CopySubBufferFn copySubBuffer;

static void countedCopySubBuffer(void* display, unsigned long drawable, int x, int y, int width, int height) {
    copySubBuffer(display, drawable, x, y, width, height);
    countSwap();
}

void* SDL_GL_GetProcAddress(const char* name) {
    typedef void* (*GetProcAddressFn)(const char*);
    static GetProcAddressFn next;
    if (!next) next = (GetProcAddressFn)dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* function = next(name);
    if (!function || strcmp(name, "glXCopySubBufferMESA") != 0) return function;
    copySubBuffer = (CopySubBufferFn)function;
    return (void*)countedCopySubBuffer;
}

// Async-signal-safe: open, write and close only. Written beside and renamed over, so a reader
// never sees a half-written number.
static void writeNumber(const char* variable, unsigned long long value) {
    const char* path = getenv(variable);
    if (!path) return;
    char digits[24];
    int n = sizeof digits;
    digits[--n] = '\n';
    do {
        digits[--n] = (char)('0' + value % 10);
        value /= 10;
    } while (value && n > 0);
    char temporary[4096];
    size_t length = 0;
    while (path[length] && length + 5 < sizeof temporary) {
        temporary[length] = path[length];
        ++length;
    }
    const char suffix[] = ".tmp";
    for (size_t i = 0; i < sizeof suffix; ++i) temporary[length + i] = suffix[i];
    const int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = write(fd, digits + n, sizeof digits - n);
    (void)ignored;
    close(fd);
    rename(temporary, path);
}

static void writeSwapCount(int signal) {
    writeNumber("FREECELL_SWAP_COUNT_FILE", swaps);
    if (signal == SIGUSR1 && !framesFrozen) {
        framesFrozen = 1;
        writeNumber("FREECELL_LAUNCH_CPU_FILE", launchCpuNs / 1000);
        writeNumber("FREECELL_WORST_FRAME_FILE", worstFrameNs / 1000);
    }
}

// The thread's CPU clock goes on across exec: the launch counts from here.
__attribute__((constructor)) static void installCountSignal(void) {
    execCpuNs = threadCpuNs();
    signal(SIGUSR1, writeSwapCount);
}
__attribute__((destructor)) static void reportSwaps(void) { writeSwapCount(0); }
