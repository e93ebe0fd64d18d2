/*
 * Keeps one process-wide pointer, not owned, to the installed uploader and forwards the static
 * calls to its virtual methods.
 */
#include "engine/render/GpuUploader.h"

namespace Engine {
namespace {

GpuUploader*& Current()
{
    static GpuUploader* current = nullptr;
    return current;
}

} // namespace

void GpuUploader::Install(GpuUploader* uploader) { Current() = uploader; }

void GpuUploader::Uninstall(GpuUploader* uploader)
{
    // An uploader already replaced by a later Install can leave without cutting off its successor.
    if (Current() == uploader) Current() = nullptr;
}

std::uintptr_t GpuUploader::Upload(const Texture& texture)
{
    GpuUploader* uploader = Current();
    return uploader ? uploader->UploadTexture(texture) : 0;
}

std::uintptr_t GpuUploader::Prepare(const RenderTexture& target)
{
    GpuUploader* uploader = Current();
    return uploader ? uploader->PrepareTarget(target) : 0;
}

} // namespace Engine
