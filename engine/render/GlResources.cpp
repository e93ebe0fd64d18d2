/*
 * Keeps OpenGL copies of meshes, textures and render textures in the GpuSlot each of them carries,
 * built on demand. A For() call drops a copy made by a context that is gone, finds or makes the
 * object through SlotFor, and fills it only when it is new or the source's version has moved. Each
 * copy notes the context generation at its construction, and deletes its names only while that
 * generation is alive. So Begin() has to run before the first For() of a context, and End() before
 * the context is destroyed.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Starts at 0 and is raised by Begin() before the live flag is set, so a copy made before the
// first Begin() carries 0 and never counts as alive.
std::uint64_t& Generation()
{
    static std::uint64_t generation = 0;
    return generation;
}

bool& GenerationLive()
{
    static bool live = false;
    return live;
}

// Gives the slot's T, making one if the slot is empty or holds another type, since the cast yields
// null in both cases. The source's version is recorded here, before anything is uploaded, so a
// caller that ignores fresh would leave old contents marked as current.
template <class T, class Source>
T& SlotFor(const Source& source, GpuSlot& slot, bool& fresh)
{
    auto* existing = dynamic_cast<T*>(slot.resource.get());
    // A slot at version 3 with its source at 4 is fresh but keeps its object, so the GL names in
    // it can be refilled instead of made again.
    fresh = !existing || slot.version != source.Version();
    if (!existing) {
        auto made = std::make_unique<T>();
        existing = made.get();
        slot.resource = std::move(made);
    }
    slot.version = source.Version();
    return *existing;
}

GLint WrapMode(TextureWrap wrap) { return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// One mip level of rows of `channels` bytes a texel: each texel the mean of the 2 x 2 block above
// it (an odd last row or column is folded into its neighbour's block).
void HalveTexels(const std::uint8_t* source, int width, int height, std::size_t channels,
                 std::vector<std::uint8_t>& out)
{
    // Halving rounds down but stops at 1, so a 5 x 1 picture gives a 2 x 1 level.
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * channels);
    const auto rowBytes = static_cast<std::size_t>(width) * channels;
    std::uint8_t* to = out.data();
    for (int y = 0; y < h; ++y) {
        // The clamps matter only for a side of one texel: with height 1, row 2 * 0 + 1 is pulled
        // back to row 0, which then counts twice in the mean.
        const std::uint8_t* upper = source + static_cast<std::size_t>(std::min(2 * y, height - 1)) * rowBytes;
        const std::uint8_t* lower = source + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const auto left = static_cast<std::size_t>(std::min(2 * x, width - 1)) * channels;
            const auto right = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * channels;
            // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42 and
            // give 11, where plain division gives 10. The sum is done in int, so four bytes of 255
            // do not overflow.
            for (std::size_t c = 0; c < channels; ++c)
                *to++ = static_cast<std::uint8_t>(
                    (upper[left + c] + upper[right + c] + lower[left + c] + lower[right + c] + 2) / 4);
        }
    }
}

// The alpha of an RGBA picture, one byte a texel: a coverage texture goes to the device in that
// form (every level of a texture has to be of the same format, or it does not sample).
std::vector<std::uint8_t> AlphaOf(const Image& image)
{
    const std::uint8_t* rgba = image.Data();
    const std::size_t texels = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    std::vector<std::uint8_t> alpha(texels);
    for (std::size_t i = 0; i < texels; ++i) alpha[i] = rgba[4 * i + 3];
    return alpha;
}

// Fills one level of the texture bound at the time. The rows are taken as tightly packed, which
// relies on the unpack alignment of 1 set in GlTextureObject::Upload.
void UploadLevel(GLint index, int width, int height, const std::uint8_t* texels, bool coverage)
{
    if (coverage)
        glTexImage2D(GL_TEXTURE_2D, index, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    else
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

// The levels below the base, averaged here rather than by glGenerateMipmap: a software rasteriser
// compiles a blit program for that call, which cost the first frame over 100 ms, while the box
// filter of the game's small pictures takes a fraction of a millisecond. A coverage texture is
// averaged in its one channel. The first level is halved straight from the base texels (no copy
// of a picture that may be megabytes), each later one from the level above.
void UploadMipLevels(const std::uint8_t* base, int width, int height, bool coverage)
{
    const std::size_t channels = coverage ? 1 : 4;
    const std::uint8_t* above = base;
    std::vector<std::uint8_t> level;
    std::vector<std::uint8_t> previous;
    // Runs down to 1 x 1, because a mipmapped texture samples properly only with its chain
    // complete: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1 as levels 1 to 3. A 1 x 1 base needs no more
    // levels.
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        HalveTexels(above, width, height, channels, level);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        UploadLevel(index, width, height, level.data(), coverage);
        // Swapping makes the finished level the next source and leaves the other buffer to write
        // into, so HalveTexels never resizes the memory it is reading.
        previous.swap(level);
        above = previous.data();
    }
}

} // namespace

// A new number keeps copies from an earlier context dead even though a context is live again.
void GlContextGeneration::Begin()
{
    ++Generation();
    GenerationLive() = true;
}

// The number stays as it is; clearing the flag alone makes Alive() false for every copy until the
// next Begin().
void GlContextGeneration::End() { GenerationLive() = false; }

std::uint64_t GlContextGeneration::Current() { return Generation(); }

bool GlContextGeneration::Alive(std::uint64_t generation) { return GenerationLive() && generation == Generation(); }

GlMeshBuffers& GlMeshBuffers::For(const Mesh& mesh)
{
    GpuSlot& slot = mesh.Gpu();
    // This has to come before SlotFor, which compares versions only: an unchanged mesh would
    // otherwise keep buffer names that mean nothing in the new context.
    if (auto* existing = dynamic_cast<GlMeshBuffers*>(slot.resource.get());
        existing && !GlContextGeneration::Alive(existing->generation_))
        slot.resource.reset(); // made by a context that is gone
    bool fresh = false;
    GlMeshBuffers& buffers = SlotFor<GlMeshBuffers>(mesh, slot, fresh);
    if (fresh) buffers.Upload(mesh);
    return buffers;
}

void GlMeshBuffers::Upload(const Mesh& mesh)
{
    // The names are made once; a later version of the mesh refills the same buffers.
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
    }
    // The vertex array is bound first because it records the element buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Locations 0, 1 and 2 are the position, normal and uv inputs of the lit vertex shader, so the
    // two have to change together.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Unbound so that a later element buffer binding does not replace the one recorded in this
    // vertex array.
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(mesh.Indices().size());
}

GlMeshBuffers::~GlMeshBuffers()
{
    // Once its context is gone the names are just dropped, as the same numbers may belong to other
    // objects in a newer context.
    if (!GlContextGeneration::Alive(generation_)) return;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
}

namespace {
bool blendMipLevels = true;
} // namespace

void GlTextureObject::SetBlendMipLevels(bool blend) { blendMipLevels = blend; }

namespace {} // namespace

GlTextureObject& GlTextureObject::For(const Texture& texture)
{
    // Done ahead of the version check and upload below, so that pixels painted by this call are
    // the ones sent.
    if (texture.WaitsForFirstUse() && texture.Pixels().Empty()) texture.RunFirstUse(); // may paint at once
    GpuSlot& slot = texture.Gpu();
    if (auto* existing = dynamic_cast<GlTextureObject*>(slot.resource.get());
        existing && !GlContextGeneration::Alive(existing->generation_))
        slot.resource.reset();
    bool fresh = false;
    GlTextureObject& object = SlotFor<GlTextureObject>(texture, slot, fresh);
    if (fresh) object.Upload(texture);
    return object;
}

void GlTextureObject::Upload(const Texture& texture)
{
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const Image& image = texture.Pixels();
    // The default alignment of 4 would read a one-channel row 3 texels wide as 4 bytes and skew
    // the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.PixelsFreed())
        Log::Warning("Texture '" + texture.Name() +
                     "' is uploaded again after its pixels were freed; it shows white (keep its pixels)");
    // A texture without pixels becomes one white texel, which leaves the colour it is multiplied
    // by unchanged. Coverage and mipmaps are both switched off for it below.
    if (image.Empty()) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    const TextureSettings& s = texture.Settings();
    const bool coverage = s.coverageOnly && !image.Empty();
    const bool mipmapped = s.filter == TextureFilter::Mipmapped && !image.Empty();
    if (!image.Empty()) {
        // Rows go up top-first, so v = 0 samples the picture's top row.
        // A coverage texture's picture is kept as its one channel already; an RGBA one is
        // narrowed here.
        std::vector<std::uint8_t> alpha;
        if (coverage && image.Channels() == 4) alpha = AlphaOf(image);
        // Points into either the texture's own pixels or the narrowed copy, so both have to stay
        // alive until the last level is uploaded.
        const std::uint8_t* base = alpha.empty() ? image.Data() : alpha.data();
        UploadLevel(0, image.Width(), image.Height(), base, coverage);
        if (mipmapped) UploadMipLevels(base, image.Width(), image.Height(), coverage);
    }
    // A coverage texture samples as white with its single channel as alpha: a stored 128 reads as
    // (1, 1, 1, 128/255). The plain order is set as well, since a reused name may still hold the
    // other swizzle.
    const GLint swizzle[4] = {coverage ? GL_ONE : GL_RED, coverage ? GL_ONE : GL_GREEN, coverage ? GL_ONE : GL_BLUE,
                              coverage ? GL_RED : GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    const GLint magnify = s.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps this must be a filter that reads the base level alone; OpenGL's default
    // minifying filter expects a full chain and would leave the texture incomplete.
    const GLint minify = mipmapped ? (blendMipLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST) : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(s.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(s.wrap));
    glBindTexture(GL_TEXTURE_2D, 0);
    // Comes last, as the uploads above read straight from these pixels; glTexImage2D has copied
    // them by the time it returns.
    texture.FreePixelsAfterUpload();
}

GlTextureObject::~GlTextureObject()
{
    if (GlContextGeneration::Alive(generation_)) glDeleteTextures(1, &name);
}

GlRenderTarget& GlRenderTarget::For(const RenderTexture& target)
{
    GpuSlot& slot = target.Gpu();
    if (auto* existing = dynamic_cast<GlRenderTarget*>(slot.resource.get());
        existing && !GlContextGeneration::Alive(existing->generation_))
        slot.resource.reset();
    bool fresh = false;
    GlRenderTarget& made = SlotFor<GlRenderTarget>(target, slot, fresh);
    if (fresh) made.Create(target);
    return made;
}

// Builds the target anew for each version, as its size may have changed. It leaves framebuffer 0
// bound, so a caller drawing elsewhere has to bind its own target after For().
void GlRenderTarget::Create(const RenderTexture& target)
{
    Release();
    width = target.Width();
    height = target.Height();
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // The null pointer only reserves storage; the contents are undefined until something is drawn
    // or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // An incomplete target is logged but kept, and as its version is already recorded, For() does
    // not try again until that version changes.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render texture " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::Release()
{
    if (!GlContextGeneration::Alive(generation_)) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color) glDeleteTextures(1, &color);
    // Zeroed names let Release() run again without deleting twice, as when Create() is followed by
    // the destructor.
    framebuffer = depth = color = 0;
}

GlRenderTarget::~GlRenderTarget() { Release(); }

} // namespace Engine
