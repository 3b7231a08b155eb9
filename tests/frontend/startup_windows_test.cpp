#include "battle/battle_window.h"
#include "frontend/main_menu.h"
#include "tests/window_fixture.h"

using StartupWindows = WindowTest;

TEST_F(StartupWindows, EveryWindowIsCreatedHiddenWithTheMenuAsTheMainWindow) {
    EXPECT_EQ(Application.MainForm, F2_MENI);
    ASSERT_EQ(Application.Forms().size(), 16u);
    for (Form* f : Application.Forms()) EXPECT_FALSE(f->Visible);
    EXPECT_NE(Form1, nullptr);
}
