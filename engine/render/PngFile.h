#pragma once
// PNG encoding and decoding of images, and crash-safe file writes (a temporary file next to the
// target, renamed over it, so a reader never sees half a picture).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace Engine {

class PngFile {
public:
    // Empty on failure (empty image).
    static std::vector<std::uint8_t> Encode(const Image& image);
    // Keeps the channel count of the file when it is 3 or 4, converts grey images to RGB.
    static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes);

    // Encodes and writes atomically; logs and returns false when the picture cannot be written.
    static bool Write(const Image& image, const std::string& path);
    static std::optional<Image> Read(const std::string& path);

    // Writes bytes to path through a temporary file and a rename.
    static bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

} // namespace Engine
