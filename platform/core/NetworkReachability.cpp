// Application::internetReachability: a fixed answer when one is set, else the headless default or a
// look at the machine's network interfaces (getifaddrs), kept for a second of the steady clock. The
// answer is a reading of the run (platform/core/Outside.h), so a recorded run plays back with the
// answers it had, whatever the machine's network does then.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Outside.h"

namespace Platform {

namespace {

struct ReachabilityState {
    std::optional<NetworkReachability> fixed;
    NetworkReachability probed = NetworkReachability::NotReachable;
    std::chrono::steady_clock::time_point probedAt{};
    bool hasProbed = false;
};
ReachabilityState& State() {
    static ReachabilityState s;
    return s;
}

// An interface that is up and running, is not the loopback and carries an IPv4 or IPv6 address.
NetworkReachability ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
        result = NetworkReachability::ReachableViaLocalAreaNetwork;
        break;
    }
    freeifaddrs(list);
    return result;
}

NetworkReachability LiveReachability() {
    ReachabilityState& s = State();
    if (s.fixed) return *s.fixed;
    if (Application::platform() == RuntimePlatform::Headless)
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    const auto now = std::chrono::steady_clock::now();
    if (!s.hasProbed || now - s.probedAt >= std::chrono::seconds(1)) {
        s.probed = ProbeInterfaces();
        s.probedAt = now;
        s.hasProbed = true;
    }
    return s.probed;
}

}  // namespace

NetworkReachability Application::internetReachability() {
    const std::int64_t v =
        Outside::ReadInt(OutsideChannel::Reachability, static_cast<int>(LiveReachability()));
    return v >= 0 && v <= static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)
               ? static_cast<NetworkReachability>(v)
               : NetworkReachability::NotReachable;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    State().fixed = reachability;
}

void Application::ClearInternetReachability() {
    State().fixed.reset();
}

}  // namespace Platform
