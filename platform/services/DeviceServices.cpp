// The device queries: SystemInfo and the address opener of Application (the network reachability
// is platform/core/NetworkReachability.cpp's).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <mutex>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Outside.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/WebRequest.h"

namespace Platform {

namespace {

struct DeviceOverrides {
    std::optional<int> memory;
    std::optional<std::string> model;
    Application::UrlOpener opener;
};
DeviceOverrides& Overrides() {
    static DeviceOverrides o;
    return o;
}

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// Starts xdg-open on the address through a double fork, so no child is left to reap; no shell is
// involved, the address is one argument.
bool OpenWithDesktop(const std::string& url) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

namespace {
int LiveMemorySize() {
    if (Overrides().memory) return *Overrides().memory;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>((static_cast<long long>(pages) * pageSize) >> 20);
}

std::string LiveDeviceModel() {
    if (Overrides().model) return *Overrides().model;
    const std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (vendor.empty() && product.empty()) return "Linux PC";
    if (vendor.empty()) return product;
    if (product.empty()) return vendor;
    return vendor + " " + product;
}

bool LiveOpenUrl(const std::string& url) {
    if (Overrides().opener) return Overrides().opener(url);
    if (Application::platform() == RuntimePlatform::Headless) {
        Debug::Log("OpenURL (no browser while headless): " + url);
        return false;
    }
    if (!OpenWithDesktop(url)) {
        Debug::LogWarning("OpenURL could not start the desktop's opener for " + url);
        return false;
    }
    return true;
}
}  // namespace

// Each answer is a reading of the run (platform/core/Outside.h), so a recorded run plays back with
// the answers it had.
int SystemInfo::systemMemorySize() {
    const std::int64_t mb = Outside::ReadInt(OutsideChannel::MemorySize, LiveMemorySize());
    return static_cast<int>(std::clamp<std::int64_t>(mb, 0, std::numeric_limits<int>::max()));
}

std::string SystemInfo::deviceModel() {
    return Outside::ReadText(OutsideChannel::DeviceModel, LiveDeviceModel());
}

void SystemInfo::SetSystemMemorySizeOverride(std::optional<int> megabytes) {
    Overrides().memory = megabytes;
}

void SystemInfo::SetDeviceModelOverride(std::optional<std::string> model) {
    Overrides().model = std::move(model);
}

void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> value) {
    if (value) {
        SetInternetReachability(*value);
    } else {
        ClearInternetReachability();
    }
}

bool Application::OpenURL(const std::string& url) {
    if (!WebRequest::IsHttpUrl(url)) {
        Debug::LogWarning("OpenURL refused a link that is not http or https: " + url);
        return false;
    }
    // A recorded run playing back opens nothing: whether the address was handed on is in the recording.
    if (Outside::Replaying()) return Outside::ReadInt(OutsideChannel::UrlOpened, 0) != 0;
    return Outside::ReadInt(OutsideChannel::UrlOpened, LiveOpenUrl(url) ? 1 : 0) != 0;
}

void Application::SetUrlOpener(UrlOpener opener) {
    Overrides().opener = std::move(opener);
}

}  // namespace Platform
