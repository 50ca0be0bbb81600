// The desktop host's pause menu keeps the phone's entries and adds the way to the shop.

#include <filesystem>

#include "ToolkitFixture.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/HostOverlay.h"

using namespace toolkit_test;

TEST_F(ToolkitTest, PauseMenuLeadsToTheShop) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "host_pause_menu";
    std::filesystem::create_directories(folder);
    auto host = std::make_unique<DesktopHost>(DesktopSettings{}, folder.string() + "/");
    HostBridge::install(host.get());
    std::vector<int> heard;
    hostCallbacks().menuClick = [&heard](int n) { heard.push_back(n); };
    HostBridge::showMenu(0);
    ASSERT_NE(host->overlay(), nullptr);
    const size_t rows = host->overlay()->rowCount();
    ASSERT_EQ(rows, 6u);
    EXPECT_EQ(host->overlay()->row(rows - 1).text, "상점");
    tap(host->overlay()->rowCentre(rows - 1));
    steps();
    EXPECT_EQ(heard, std::vector<int>{kMenuShop});
    HostBridge::install(nullptr);
    host.reset();
    std::filesystem::remove_all(folder);
}
