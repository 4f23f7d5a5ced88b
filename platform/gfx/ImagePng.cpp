// PNG encoding of captured frames through stb_image_write. The implementation is compiled here with
// static linkage so no stb symbol leaves this file.
#include <cstdio>
#include <string>

#include "platform/core/Debug.h"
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
    // Image rows run bottom-up and PNG rows top-down; stb writes the rows in reverse when asked.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Debug::LogError("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace Platform::Gfx
