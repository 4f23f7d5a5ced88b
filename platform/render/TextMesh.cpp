#include "platform/render/TextMesh.h"

#include <algorithm>

namespace Platform {

float TextMesh::lineHeight() const {
    int size = fontSize > 0 ? fontSize : 13;
    return characterSize * static_cast<float>(size) / 10.0f;
}

int TextMesh::lineCount() const {
    return 1 + static_cast<int>(std::count(_text.begin(), _text.end(), '\n'));
}

}  // namespace Platform
