#pragma once
// LoadPromotionOnline: downloads one image whose link comes from remote configuration
// (RemoteConfigHandler::GetLink(linkNo)), saves it as "DownloadedImage.png" in the persistent-data
// directory and puts it on a material (main texture and "_DetailAlbedoMap").
//
// Rules:
//   O1. When it first runs: no material or an empty link logs "Image URL or target material is not set!"
//       and downloads nothing.
//   O2. A failed download, and an answer that does not decode as an image, log
//       "Failed to load image from URL: <url>\nError: <reason>"; nothing is written and the material
//       keeps its texture.
//   O3. The picture is written only under a plain file name inside the persistent-data directory,
//       replacing the earlier file ("Image saved to: <path>"); a write error logs
//       "Failed to save the image to disk: <reason>".
//   O4. The saved file is read back and decoded; the new texture replaces (and so frees) the one the
//       material showed ("Saved image successfully applied to the material."), or
//       "Failed to load the saved image as a Texture2D." leaves the material as it was.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/render/Material.h"
#include "platform/ui/Texture2D.h"

class LoadPromotionOnline : public Platform::MonoBehaviour {
  public:
    static constexpr const char* kFileName = "DownloadedImage.png";
    static constexpr const char* kDetailSlot = "_DetailAlbedoMap";

    void Start() override;
    Platform::Routine LoadAndSaveImage();
    [[nodiscard]] std::optional<std::string> SaveTextureToDisk(const Platform::Texture2D& texture,
                                                               const std::string& fileName);
    void ApplySavedTextureToMaterial(const std::string& filePath);

    int linkNo = 1;  // 2 selects link2, any other value link1
    std::string imageUrl;
    std::shared_ptr<Platform::Material> targetMaterial;
};
