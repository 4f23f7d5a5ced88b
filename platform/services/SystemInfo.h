#pragma once
// SystemInfo: what the game may ask about the device. Read from the machine (memory from the kernel,
// the model from the firmware tables), with overrides that tests and the simulator set.
#include <optional>
#include <string>

namespace Platform {

class SystemInfo {
  public:
    // Installed memory in megabytes (MB of 1024 * 1024 bytes).
    [[nodiscard]] static int systemMemorySize();
    // The maker and model, e.g. "LENOVO 20XW"; "Linux PC" when the firmware does not say.
    [[nodiscard]] static std::string deviceModel();

    static void SetSystemMemorySizeOverride(std::optional<int> megabytes);
    static void SetDeviceModelOverride(std::optional<std::string> model);
};

}  // namespace Platform
