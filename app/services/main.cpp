// cinema-services: the game's remote services on this machine. It serves, from a folder, the remote
// configuration ("/config", the folder's config.json) and the cross-promotion pictures
// ("/images/<name>.png", the folder's images/), logs each request, and stops cleanly on Ctrl-C or
// SIGTERM.
//
//   cinema-services [--dir D] [--port N]
//
// The server listens on the loopback address only (127.0.0.1). In config.json the text "{{base}}" is
// replaced by the server's own address ("http://127.0.0.1:<port>"), so links to the pictures work on
// whatever port it was given. Port 0 takes a free port; the first line on stdout names the address.
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/File.h"
#include "platform/services/LocalHttpServer.h"

#ifndef CINEMA_SERVICES_SAMPLES
#define CINEMA_SERVICES_SAMPLES "samples"
#endif

namespace {

const char* kUsage = "usage: cinema-services [--dir D] [--port N] [--help]";

struct Options {
    std::string dir = CINEMA_SERVICES_SAMPLES;
    int port = 8765;
};

bool ParsePort(const std::string& v, int& out) {
    if (v.empty() || v.size() > 5) return false;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
    }
    const int n = std::atoi(v.c_str());
    if (n > 65535) return false;
    out = n;
    return true;
}

// A picture name: letters, digits, '-' and '_', then ".png"; nothing that could leave the folder.
bool IsPictureName(const std::string& name) {
    if (name.size() <= 4 || name.size() > 100 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
    for (std::size_t i = 0; i + 4 < name.size(); ++i) {
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    using Platform::LocalHttpServer;
    Options opt;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::printf(
                "%s\n  --dir D   serve the folder D (default: the samples in the repository)\n"
                "  --port N  listen on port N of 127.0.0.1 (default 8765; 0 picks a free port)\n",
                kUsage);
            return 0;
        }
        if ((a == "--dir" || a == "--port") && i + 1 >= args.size()) {
            std::fprintf(stderr, "cinema-services: %s needs a value\n%s\n", a.c_str(), kUsage);
            return 2;
        }
        if (a == "--dir") {
            opt.dir = args[++i];
        } else if (a == "--port") {
            if (!ParsePort(args[++i], opt.port)) {
                std::fprintf(stderr, "cinema-services: --port needs a number from 0 to 65535, not '%s'\n%s\n",
                             args[i].c_str(), kUsage);
                return 2;
            }
        } else {
            std::fprintf(stderr, "cinema-services: unknown option '%s'\n%s\n", a.c_str(), kUsage);
            return 2;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(opt.dir, ec)) {
        std::fprintf(stderr, "cinema-services: '%s' is not a folder\n", opt.dir.c_str());
        return 1;
    }

    // Signals are taken by sigwait below, not by a handler, so every thread started later blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LocalHttpServer server;
    std::string base;  // set once bound, before the first request is taken
    std::mutex logMutex;
    server.onRequest = [&logMutex](const std::string& method, const std::string& path, int status,
                                   std::size_t bytes) {
        std::lock_guard lock(logMutex);
        std::fprintf(stderr, "[info] %s %s %d (%zu bytes)\n", method.c_str(), path.c_str(), status, bytes);
    };
    const std::string dir = opt.dir;
    server.Route("/config", [dir, &base](const std::string&) {
        const Platform::FileReadResult r =
            Platform::File::ReadAllBytes(Platform::Path::Combine(dir, "config.json"));
        if (!r.status) return LocalHttpServer::Answer(404, "No config.json in the served folder\n");
        return LocalHttpServer::Answer(200, ReplaceAll(r.bytes, "{{base}}", base), "application/json");
    });
    server.SetFallback([dir](const std::string& path) {
        const std::string prefix = "/images/";
        if (path.rfind(prefix, 0) == 0 && IsPictureName(path.substr(prefix.size()))) {
            const Platform::FileReadResult r = Platform::File::ReadAllBytes(
                Platform::Path::Combine(Platform::Path::Combine(dir, "images"), path.substr(prefix.size())));
            if (r.status) return LocalHttpServer::Answer(200, r.bytes, "image/png");
        }
        return LocalHttpServer::Answer(404, "Not found\n");
    });
    if (!server.Start("127.0.0.1", opt.port)) {
        std::fprintf(stderr, "cinema-services: %s\n", server.error().c_str());
        return 1;
    }
    base = server.baseUrl();
    std::printf("cinema-services: serving %s on %s\n", opt.dir.c_str(), base.c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    std::fprintf(stderr, "[info] cinema-services: stopped on %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    return 0;
}
