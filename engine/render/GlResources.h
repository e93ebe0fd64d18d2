#pragma once
// Internal to the window renderer (includes OpenGL): GPU copies of meshes, textures and render
// targets. Each copy remembers the context generation it was made in and frees its objects only
// while that context lives; resources outliving the renderer just drop their names.
#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/GpuResource.h"

namespace Engine {

class Mesh;
class Texture;
class RenderTexture;

class GlContextGeneration {
public:
    // Called when a context is made current for rendering, and when it is about to be destroyed.
    static void Begin();
    static void End();
    static std::uint64_t Current();
    static bool Alive(std::uint64_t generation);
};

class GlMeshBuffers final : public GpuResource {
public:
    // The mesh's buffers, uploaded now if missing or stale.
    static GlMeshBuffers& For(const Mesh& mesh);
    ~GlMeshBuffers() override;

    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;

private:
    void Upload(const Mesh& mesh);
    std::uint64_t generation_ = GlContextGeneration::Current();
};

class GlTextureObject final : public GpuResource {
public:
    static GlTextureObject& For(const Texture& texture);
    // Whether mipmapped textures blend their two nearest levels (on by default); a software
    // rasteriser reads half the texels with it off. Applies to textures uploaded afterwards.
    static void SetBlendMipLevels(bool blend);
    ~GlTextureObject() override;

    GLuint name = 0;

private:
    void Upload(const Texture& texture);
    std::uint64_t generation_ = GlContextGeneration::Current();
};

class GlRenderTarget final : public GpuResource {
public:
    static GlRenderTarget& For(const RenderTexture& target);
    ~GlRenderTarget() override;

    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

private:
    void Create(const RenderTexture& target);
    void Release();
    std::uint64_t generation_ = GlContextGeneration::Current();
};

} // namespace Engine
