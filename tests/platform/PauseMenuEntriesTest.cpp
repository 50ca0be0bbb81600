// The desktop host's pause menu keeps the phone's entries and adds the ways to the shop and to the
// main menu.

#include <filesystem>

#include "ToolkitFixture.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/HostOverlay.h"
#include "support/ScratchFolder.h"

using namespace toolkit_test;

TEST_F(ToolkitTest, PauseMenuLeadsToTheShop) {
    const auto folder = test_support::makeScratchFolder("host_pause_menu");
    ASSERT_FALSE(folder.empty());
    auto host = std::make_unique<DesktopHost>(DesktopSettings{}, folder.string() + "/");
    HostBridge::install(host.get());
    std::vector<int> heard;
    hostCallbacks().menuClick = [&heard](int n) { heard.push_back(n); };
    // The phone's five entries, then the desktop's own: the shop and the main menu.
    const struct {
        size_t row;
        const char* text;
        int choice;
    } added[] = {{5, "상점", kMenuShop}, {6, "메인 메뉴", kMenuMainMenu}};
    for (const auto& entry : added) {
        heard.clear();
        HostBridge::showMenu(0);
        ASSERT_NE(host->overlay(), nullptr);
        ASSERT_EQ(host->overlay()->rowCount(), 7u);
        EXPECT_EQ(host->overlay()->row(entry.row).text, entry.text);
        tap(host->overlay()->rowCentre(entry.row));
        steps();
        EXPECT_EQ(heard, std::vector<int>{entry.choice});
    }
    HostBridge::install(nullptr);
    host.reset();
    std::filesystem::remove_all(folder);
}
