#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace {

// The renderer names a window's context reports, and whether the processor fills its pixels (such
// a window opens without multisampled edges).
TEST(Window, SoftwareRasterisersAreToldApartByTheirRendererName)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::Window::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

} // namespace
