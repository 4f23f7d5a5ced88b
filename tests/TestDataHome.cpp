// Every test executable keeps its data in a temporary folder of its own from its first test on, so a
// test that makes no folder of its own (TestDataDir) never reads or writes the player's real saves and
// preferences, nor finds what an earlier run left there. The folder goes when the executable ends.
// After each test the assets it made are cleared and the preference store closed, so a test run in
// one process after others starts as it would alone (a save manager left by an earlier test would
// otherwise keep that test's folder).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Asset.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

class TestDataHome final : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cinema-tests-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "mkdtemp failed: no data folder for the tests";
            return;
        }
        _path = pattern;
        Platform::PlayerPrefs::Close();
        Platform::Application::SetPersistentDataPath(_path);
    }
    void TearDown() override {
        Platform::PlayerPrefs::Close();
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }

  private:
    std::string _path;
};

class CleanSlate final : public ::testing::EmptyTestEventListener {
  public:
    // Called once the test's fixture is gone.
    void OnTestEnd(const ::testing::TestInfo&) override {
        Platform::Assets::Clear();
        Platform::PlayerPrefs::Close();
    }
};

// gtest owns the environment and the listener once added; adding them before main is what the
// library allows for.
[[maybe_unused]] ::testing::Environment* const kHome = ::testing::AddGlobalTestEnvironment(new TestDataHome);
[[maybe_unused]] const bool kCleanSlate = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanSlate);
    return true;
}();

}  // namespace
