// PNG encoding of captured frames through stb_image_write. The implementation is compiled here with
// static linkage so no stb symbol leaves this file.
#include <cstdio>
#include <string>

#include "platform/core/Debug.h"
#include "platform/files/File.h"
#include "platform/gfx/Image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Platform::Gfx {

bool WritePng(const Image& image, const std::string& path) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Debug::LogError("Screenshot: nothing to write to " + path);
        return false;
    }
    // Image rows run bottom-up and PNG rows top-down; stb writes the rows in reverse when asked. The
    // bytes are made in memory and written as one file, so a failure says why (and a half-written
    // picture never stands under the name).
    stbi_flip_vertically_on_write(1);
    std::string bytes;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        Debug::LogError("Screenshot: could not encode " + path + " as PNG");
        return false;
    }
    if (FileStatus written = File::WriteAllBytes(path, bytes); !written) {
        Debug::LogError("Screenshot: could not write " + path + ": " + written.error);
        return false;
    }
    return true;
}

}  // namespace Platform::Gfx
