// Save Settings and Export onto a symbolic link, as the window does them.
#include "app/Frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FrameFixture.h"
#include "TempFolder.h"

namespace {

// A folder holding dot/quorvel.ini and dot/list.txt, with quorvel.ini and
// list.txt beside dot as relative links to them.
class FrameLinks : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-links");
        std::filesystem::create_directory(Path("dot"));
        WriteFile(Path("dot/quorvel.ini"), "fontsize 20\n");
        WriteFile(Path("dot/list.txt"), "an older export\n");
        // The targets are relative, so the system resolves them from the folder that holds the
        // link, whatever the working directory is.
        std::filesystem::create_symlink("dot/quorvel.ini", Path("quorvel.ini"));
        std::filesystem::create_symlink("dot/list.txt", Path("list.txt"));
    }
};

}  // namespace

TEST_F(FrameLinks, SaveSettingsAndExportWriteThroughTheLink)
{
    SettingsRecord record;
    ReadSettings("fontsize 20\n", record);
    Open(record, m_sDir);
    m_pFrame->SetSize(60, 70, 400, 300);
    Enter("1+2");

    Choose(ID_SAVE_SETTINGS);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("quorvel.ini")));
    EXPECT_EQ(ReadFile(Path("dot/quorvel.ini")),
              "pos 60 70\nsize 400 300\nfontsize 20\nstay_on_top 0\n"
              "default_front_color 0 0 0\ndefault_back_color 255 255 255\n"
              "selected_front_color 255 255 255\nselected_back_color 0 0 100\n"
              "invalid_front_color 220 220 220\n");

    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.txt").c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("list.txt")));
    EXPECT_EQ(ReadFile(Path("dot/list.txt")), "1+2 = 3\n");
}
