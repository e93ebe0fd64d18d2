#include "engine/platform/HeapPolicy.h"

#include <cstdlib> // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void HeapPolicy::Apply()
{
#if defined(__GLIBC__)
    // A fixed threshold also keeps the heap's own trim threshold from growing with it.
    mallopt(M_MMAP_THRESHOLD, kSystemBlockBytes);
    mallopt(M_ARENA_MAX, kHeaps);
#endif
}

} // namespace Engine
