/*
 * Queues screen captures and serves them in the order they were requested: RequestCapture only
 * appends, ServeCaptures later reads the pixels, writes the file and reports to the callback.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace Engine {

Renderer::Renderer(Scene& scene) : scene_(scene) {}

Renderer::~Renderer() = default;

void Renderer::RequestCapture(PixelRect rect, std::string path, CaptureCallback callback)
{
    captures_.push_back({rect, std::move(path), std::move(callback)});
}

void Renderer::ServeCaptures()
{
    if (captures_.empty()) return;
    std::vector<CaptureRequest> due;
    due.swap(captures_); // callbacks may queue captures for the next frame
    for (CaptureRequest& request : due) {
        // Stays false for an empty rectangle, so the callback still runs and learns that no file
        // was written.
        bool written = false;
        if (request.rect.Empty()) {
            Log::Error("Screen capture of " + request.path + " skipped: the rectangle is empty");
        } else {
            written = PngFile::Write(ReadScreen(request.rect), request.path);
        }
        if (request.callback) request.callback(written, request.path);
    }
}

} // namespace Engine
