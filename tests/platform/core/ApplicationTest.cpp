#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Platform::Application;

// The build stages the shipped data beside the executables' folders as an install does, so a test
// executable (in <build>/tests) finds it in <build>/share/cinema.
TEST(CoreApplication, FindsTheShippedDataBesideTheExecutablesFolder) {
    Application::SetDataPath("");  // look again
    const std::string data = Application::dataPath();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(std::filesystem::path(data).filename(), "cinema");
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/fonts/DejaVuSans.ttf")) << data;

    Application::SetDataPath("/opt/elsewhere/share/cinema");
    EXPECT_EQ(Application::dataPath(), "/opt/elsewhere/share/cinema");
    Application::SetDataPath("");
    EXPECT_EQ(Application::dataPath(), data);
}
