#pragma once
// A fresh persistent-data directory for one test: made empty under the system's temporary folder,
// set as Application::persistentDataPath(), and removed with everything in it afterwards. The
// preference store is closed on both ends so each test opens its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TestSupport {

class TestDataDir {
  public:
    TestDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cinema-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        _path = pattern;
        Platform::PlayerPrefs::Close();
        Platform::Application::SetPersistentDataPath(_path);
    }
    ~TestDataDir() {
        Platform::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TestDataDir(const TestDataDir&) = delete;
    TestDataDir& operator=(const TestDataDir&) = delete;

    [[nodiscard]] const std::string& path() const { return _path; }
    [[nodiscard]] std::string File(const std::string& name) const { return _path + "/" + name; }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    [[nodiscard]] static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string _path;
};

}  // namespace TestSupport
