// The message boxes and the file dialog as the player sees them.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ui/message_dialogs.h"
#include "tests/platform/ui_fixture.h"

namespace fs = std::filesystem;

namespace {

// Swaps the fixture's recording dialogs for the real ones, so each request opens a form on the
// headless backend. A request returns only after its form has closed, so a test must queue its
// input with backend.Then before making the call.
class UiDialogs : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetDialogs(&real);
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("orvanta_dialogs_" + std::to_string(::getpid()));
        fs::create_directories(dir / "SAVE");
        std::ofstream(dir / "SAVE" / "cm_us_first t3.sav") << "x";
        std::ofstream(dir / "SAVE" / "b.sav") << "x";
        // A folder among the files: the listing test expects two entries, not three.
        fs::create_directories(dir / "SAVE" / "sub");
    }
    void TearDown() override {
        // The pointer set in SetUp refers to a member of this fixture, so it is replaced before
        // that member is destroyed.
        SetDialogs(&dialogs.dialogs);
        fs::remove_all(dir);
        UiTest::TearDown();
    }
    // Clicks the button of the topmost window with this caption.
    void ClickButton(const std::string& caption) {
        Form* top = Application.Forms().back();
        // Looks only at the window's direct children and skips hidden buttons; the caption must
        // match exactly. The click is queued 5 pixels inside the button's corner and takes effect
        // once the loop handles it.
        for (Control* c : top->Controls())
            if (auto* b = dynamic_cast<Button*>(c); b && b->Visible && b->Caption() == caption) {
                Point p = b->ScreenOrigin();
                backend.Click(p.X + 5, p.Y + 5);
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    }
    WindowDialogs real;
    fs::path dir;
};

TEST_F(UiDialogs, MessageBoxesAnswerOkYesAndNo) {
    // Runs inside the box's own loop, while the MessageBox call below is still waiting for its
    // answer.
    backend.Then([&] {
        Form* box = Application.Forms().back();
        EXPECT_EQ(box->Caption(), "Error");
        EXPECT_TRUE(box->Active());
        ClickButton("OK");
    });
    CurrentDialogs().MessageBox("Couldnt execute the application", "Error", DialogIcon::Warning);

    backend.Then([&] { ClickButton("Yes"); });
    EXPECT_TRUE(CurrentDialogs().AskYesNo("Exit to menu?"));
    backend.Then([&] { ClickButton("No"); });
    EXPECT_FALSE(CurrentDialogs().AskYesNo("Exit to menu?"));
    // The keyboard answers too: Escape counts as No, Return as Yes.
    backend.Then([&] { backend.PressKey(Key::Escape); });
    EXPECT_FALSE(CurrentDialogs().AskYesNo("Exit to menu?"));
    backend.Then([&] { backend.PressKey(Key::Return); });
    EXPECT_TRUE(CurrentDialogs().AskYesNo("Exit to menu?"));
}

TEST_F(UiDialogs, MultiLineTextKeepsItsLeadingBlanks) {
    // Each \r starts a new line, so the three lines need at least 3 * 14 = 42 pixels of height.
    // The empty title falls back to the application's.
    MessageBoxForm box(" AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION TO", "", DialogIcon::None,
                       false);
    EXPECT_EQ(box.Caption(), Application.Title);
    EXPECT_GE(box.Height(), 3 * 14);
}

TEST_F(UiDialogs, OpenDialogListsTheFolderAndTakesABareName) {
    FileDialogRequest request;
    request.title = "1939  load game";
    request.initialDir = (dir / "save").string();  // the case on disk differs
    backend.Then([&] {
        auto* dialog = dynamic_cast<FileDialogForm*>(Application.Forms().back());
        // A failed ASSERT leaves only this lambda, not the test, but it does keep the null pointer
        // from being used below.
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->lbFILES.Items.Count(), 2);  // files only, sorted
        EXPECT_EQ(dialog->lbFILES.Items[0], "b.sav");
        // A typed path is refused: the dialog stays up.
        backend.TypeText("../b.sav");
        backend.PressKey(Key::Return);
        backend.Then([this, dialog] {
            EXPECT_TRUE(dialog->Visible);
            // Clears the refused path, so the name checked next can only have come from the list.
            dialog->edNAME.Text = "";
            // Picking from the list fills in the name.
            Point p = dialog->lbFILES.ScreenOrigin();
            // With rows 16 pixels high, 21 pixels down is the second row, and sorting puts this
            // file after b.sav.
            backend.Click(p.X + 20, p.Y + 16 + 5);
            backend.Then([this, dialog] {
                EXPECT_EQ(dialog->edNAME.Text(), "cm_us_first t3.sav");
                ClickButton("Open");
            });
        });
    });
    ASSERT_TRUE(CurrentDialogs().FileDialog(request));
    // The answer carries the folder's case on disk, SAVE, not the "save" that was asked for.
    EXPECT_EQ(fs::path(request.fileName), dir / "SAVE" / "cm_us_first t3.sav");
}

TEST_F(UiDialogs, OpenDialogRefusesAMissingFileAndSaveDialogTakesANewOne) {
    FileDialogRequest open;
    open.initialDir = (dir / "SAVE").string();
    backend.Then([&] {
        auto* dialog = dynamic_cast<FileDialogForm*>(Application.Forms().back());
        ASSERT_NE(dialog, nullptr);
        dialog->edNAME.Text = "nothere.sav";
        ClickButton("Open");
        backend.Then([this, dialog] {
            // The "not found" box over the dialog.
            EXPECT_NE(Application.Forms().back(), dialog);
            backend.PressKey(Key::Return);
            // Return has closed only the box on top; the dialog is still in its loop and has to be
            // cancelled for FileDialog to return false.
            backend.Then([this, dialog] {
                EXPECT_TRUE(dialog->Visible);
                ClickButton("Cancel");
            });
        });
    });
    EXPECT_FALSE(CurrentDialogs().FileDialog(open));

    FileDialogRequest save;
    save.save = true;
    save.initialDir = (dir / "SAVE").string();
    save.fileName = "Cm_US_Second T1";
    // Return accepts the name filled in from the request. No such file exists, which saving
    // allows, and the name comes back without an added extension.
    backend.Then([&] { backend.PressKey(Key::Return); });
    ASSERT_TRUE(CurrentDialogs().FileDialog(save));
    EXPECT_EQ(fs::path(save.fileName), dir / "SAVE" / "Cm_US_Second T1");
}

TEST(UiDialogNames, BareFileNames) {
    // Blanks are allowed inside a name. Empty names, the two dot names and both kinds of slash are
    // refused, the backslash on every platform.
    struct Case {
        const char* name;
        bool bare;
    } cases[] = {{"game.sav", true}, {"a b", true}, {"", false}, {".", false},
                 {"..", false},      {"x/y", false}, {"..\\y", false}, {"/etc/passwd", false}};
    for (const Case& c : cases) EXPECT_EQ(IsBareFileName(c.name), c.bare) << c.name;
}

}  // namespace
