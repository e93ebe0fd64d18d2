#pragma once
// Marks the frames a figure is taken over, for a run under valgrind's callgrind, which counts the
// instructions of every thread (the software rasteriser's too) whatever else the machine is doing:
//   valgrind --tool=callgrind --instr-atstart=no PROGRAM ...
// Each KICK_COUNT_BEGIN / KICK_COUNT_END(name) pair becomes one dump named after the figure
// ("menu", "flight", "boxes"); the dump's total divided by its frames is the figure. Nothing is
// counted outside the pairs, so start-up runs at valgrind's uninstrumented speed. Outside valgrind
// both do nothing. bench/budgets/count-instructions runs it all.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KICK_COUNT_BEGIN()                                                                                             \
    do {                                                                                                               \
        CALLGRIND_START_INSTRUMENTATION;                                                                               \
        CALLGRIND_ZERO_STATS;                                                                                          \
    } while (false)
#define KICK_COUNT_END(name)                                                                                           \
    do {                                                                                                               \
        CALLGRIND_DUMP_STATS_AT(name);                                                                                 \
        CALLGRIND_STOP_INSTRUMENTATION;                                                                                \
    } while (false)
#else
#define KICK_COUNT_BEGIN() ((void)0)
#define KICK_COUNT_END(name) ((void)(name))
#endif
