#pragma once
// The renderer's copy of a CPU-side resource (mesh buffers, texture), hung on the resource so it
// goes when the resource goes. The renderer defines the concrete kinds; game code never sees them.
#include <cstdint>
#include <memory>

namespace Engine {

class GpuResource {
public:
    virtual ~GpuResource() = default;
};

// A slot holding the renderer's copy and the version of the data it was made from.
struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    std::uint64_t version = 0;
};

} // namespace Engine
