/*
 * Turns images into PNG bytes and back through the stb libraries, and puts bytes on disk so that a
 * target path changes in one step. Write runs Encode and then WriteFileAtomically; Read loads a
 * whole file into memory and hands it to Decode. No state is kept between calls, and failure comes
 * back as an empty vector, an empty optional or false.
 */
#include "engine/render/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The context is the vector Encode passes in; appending gives the right result however many pieces
// stb delivers.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> PngFile::Encode(const Image& image)
{
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    const int ok = stbi_write_png_to_func(AppendBytes, &out, image.Width(), image.Height(), image.Channels(),
                                          image.Data(), static_cast<int>(image.RowBytes()));
    // Write takes an empty vector as failure, so bytes from a failed encode must not survive.
    if (!ok) out.clear();
    return out;
}

std::optional<Image> PngFile::Decode(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty()) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return std::nullopt;
    // Two channels are grey with alpha and become RGBA to keep the alpha; plain grey becomes RGB.
    const int wanted = channels == 4 || channels == 2 ? 4 : 3;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, wanted);
    if (!pixels) return std::nullopt;
    // Sized by wanted, because stb sets channels to the file's own count even when it converts: a
    // 10 × 10 grey file reports 1 but yields 300 bytes.
    Image image(width, height, wanted);
    std::copy(pixels, pixels + image.Bytes().size(), image.Data());
    stbi_image_free(pixels);
    return image;
}

bool PngFile::WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path temporary = target;
    // The process id keeps two processes that write the same target from sharing one temporary
    // file.
    temporary += ".tmp" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Cannot write " + path + ": the folder is missing or not writable");
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a write error shows in the stream before the
        // rename replaces the target.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            Log::Error("Cannot write " + path + ": the write failed");
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        Log::Error("Cannot write " + path + ": " + error.message());
        return false;
    }
    return true;
}

bool PngFile::Write(const Image& image, const std::string& path)
{
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("Cannot encode " + path + ": the picture is empty");
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

std::optional<Image> PngFile::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

} // namespace Engine
