/*
 * Downloads one promotion image and puts it on a material by way of a file. The coroutine decodes
 * the answer, SaveTextureToDisk writes it out as PNG, and ApplySavedTextureToMaterial reads that
 * file back into a new texture. Each step runs only if the one before succeeded, so a failure logs
 * an error and leaves the material as it was.
 */
#include "game/ads/LoadPromotionOnline.h"

#include "game/ads/RemoteConfigHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"
#include "platform/services/WebRequest.h"

using namespace Platform;

namespace {
// The span only borrows the string's storage, so the string must outlive it and stay unchanged
// while it is in use.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
// O3: a name, not a path.
bool IsPlainFileName(const std::string& name) {
    // Refusing both separators and the dot names keeps the combined path directly inside the data
    // folder: "a/b.png" and ".." fail, "a.png" passes. A NUL is refused because C file functions
    // would end the name there.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

void LoadPromotionOnline::Start() {
    // Without a handler, imageUrl keeps the value it already had, and the check below judges that
    // one.
    if (RemoteConfigHandler* handler = RemoteConfigHandler::Instance.get())
        imageUrl = handler->GetLink(linkNo);
    if (!targetMaterial || imageUrl.empty()) {
        Debug::LogError("Image URL or target material is not set!", this);
        return;
    }
    StartCoroutine(LoadAndSaveImage());
}

Routine LoadPromotionOnline::LoadAndSaveImage() {
    auto request = WebRequest::Get(imageUrl);
    co_await request->SendWebRequest();
    if (request->result() != WebRequestResult::Success) {
        Debug::LogError("Failed to load image from URL: " + imageUrl + "\nError: " + request->error(), this);
        co_return;
    }
    // This local texture serves only to decode and re-encode; the one the material gets is created
    // from the saved file.
    Texture2D texture(2, 2, "Downloaded Promotion");
    if (!texture.LoadImage(Bytes(request->text()))) {
        Debug::LogError("Failed to load image from URL: " + imageUrl + "\nError: the answer is not an image",
                        this);
        co_return;
    }
    if (std::optional<std::string> path = SaveTextureToDisk(texture, kFileName))
        ApplySavedTextureToMaterial(*path);
}

std::optional<std::string> LoadPromotionOnline::SaveTextureToDisk(const Texture2D& texture,
                                                                  const std::string& fileName) {
    if (!IsPlainFileName(fileName)) {
        Debug::LogError("Failed to save the image to disk: '" + fileName + "' is not a plain file name",
                        this);
        return std::nullopt;
    }
    // Encoding again means the file holds PNG data whatever image format the server sent.
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    if (png.empty()) {
        Debug::LogError("Failed to save the image to disk: the image could not be encoded as PNG", this);
        return std::nullopt;
    }
    const std::string path = Path::Combine(Application::persistentDataPath(), fileName);
    const FileStatus written =
        File::WriteAllBytes(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written) {
        Debug::LogError("Failed to save the image to disk: " + written.error, this);
        return std::nullopt;
    }
    Debug::Log("Image saved to: " + path, this);
    return path;
}

void LoadPromotionOnline::ApplySavedTextureToMaterial(const std::string& filePath) {
    const FileReadResult read = File::ReadAllBytes(filePath);
    auto texture = Texture2D::Create(2, 2, "Downloaded Promotion");
    // The read status is tested first, so after a failed read no decoding is attempted.
    if (!read.status || !texture->LoadImage(Bytes(read.bytes))) {
        Debug::LogError("Failed to load the saved image as a Texture2D.", this);
        return;
    }
    // Start checked the material before the download, but it may have gone while the coroutine
    // waited.
    if (!targetMaterial) return;
    // Both slots share this one texture, so a later change to it would show in both.
    targetMaterial->SetMainTexture(texture);
    targetMaterial->SetTexture(kDetailSlot, texture);
    Debug::Log("Saved image successfully applied to the material.", this);
}
