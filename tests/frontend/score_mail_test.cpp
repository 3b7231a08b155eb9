// The score mail: the body from the fields, the three tables attached, the
// checked recipient, all handed to the mail client through a recording
// launcher.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/process.h"
#include "platform/rtl/paths.h"
#include "tests/frontend/end_screens_fixture.h"

namespace {

// Runs the score form's send button and checks the exact argument list that reaches the recording
// launcher. The form's fields and check boxes become the body, the environment setting or the
// default supplies the recipient, and the launcher answers with queued results in place of a real
// mail client. The form and the environment outlive a single test, so both are reset around each
// one. Clicks and typed text are queued and act once the message loop runs, through Drain or
// ShowModal.
class ScoreMailTest : public EndScreensTest {
protected:
    void SetUp() override {
        EndScreensTest::SetUp();
        ::unsetenv("ORVANTA_SCORE_ADDRESS");
        SetLauncher(&launcher);
        // Later checks count on this starting state: empty fields and all three boxes checked.
        ClearSubmitForm();
    }
    void TearDown() override {
        // Unhooked while the member still exists, so that no pointer to a destroyed launcher stays
        // behind.
        SetLauncher(nullptr);
        ::unsetenv("ORVANTA_SCORE_ADDRESS");
        EndScreensTest::TearDown();
    }
    std::vector<std::string> Attachments() const {
        std::vector<std::string> files;
        for (int n = 1; n <= 3; ++n) files.push_back(ResolveDataPath(GamePath, "\\BAZE\\SK" + std::to_string(n) + ".OBJ"));
        return files;
    }
    // The body lands at index 5, after the program, --utf8, --subject, its text and --body. Three
    // --attach pairs fill 6 to 11 and the recipient comes last, at 12.
    std::vector<std::string> Expected(const std::string& body, const std::string& to = DefaultScoreServiceAddress) {
        std::vector<std::string> argv{"xdg-email", "--utf8", "--subject", "OV TX Score Submission", "--body", body};
        for (const std::string& f : Attachments()) {
            argv.push_back("--attach");
            argv.push_back(f);
        }
        argv.push_back(to);
        return argv;
    }
    RecordingLauncher launcher;
};

TEST_F(ScoreMailTest, EmptyFieldsAndAllBoxesGiveTheFixedTextsAlone) {
    FSUBMIT->btSENDClick();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0],
              Expected("NICK NAME: EMAIL: Score included:MISSION DEATH-M CAMPAIGN  c1: c2: c3:"));
    EXPECT_TRUE(dialogs.dialogs.shown.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ScoreMailTest, TypedFieldsGoIntoTheBodyOnlyAndEveryTableIsAttached) {
    FSUBMIT->Show();
    ClickOn(backend, FSUBMIT->edNAME);
    backend.TypeText("Nova");
    ClickOn(backend, FSUBMIT->edMAIL);
    backend.TypeText("nova@example.org");
    ClickOn(backend, FSUBMIT->CB1);
    ClickOn(backend, FSUBMIT->CB3);
    ClickOn(backend, FSUBMIT->ED1);
    backend.TypeText("great game");
    Drain();
    FSUBMIT->ED3.Text = std::string("line\r\nBcc: x@y.z\t\x7f!");
    SaveScreen("score-mail-filled");
    // The window's picture from (2, 2), seen where no control covers it.
    {
        Bitmap picture;
        picture.LoadFromFile(ResolveDataPath(GamePath, "\\BMP\\MENI\\Ssmeni.BMP"));
        const Bitmap& screen = Application.ComposeScreen();
        int differ = 0;
        for (int y = 360; y < 460; ++y)
            for (int x = 300; x < 500; ++x) differ += screen.Pixel(x, y) != picture.Pixel(x - 2, y - 2);
        EXPECT_EQ(differ, 0);
    }
    FSUBMIT->ED3.Text = std::string("line\r\nBcc: x@y.z\t\x7f\x1f!");  // with a unit separator too
    ClickOn(backend, FSUBMIT->btSEND);
    Drain();
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0],
              Expected("NICK NAME:Nova EMAIL:nova@example.org Score included:DEATH-M  c1:great game c2: c3:lineBcc: "
                       "x@y.z!"));
    // No box checked: " c1:" follows directly, and the files go all the same.
    FSUBMIT->CB2.Checked = false;
    FSUBMIT->btSENDClick();
    EXPECT_EQ(launcher.launched[1][5],
              "NICK NAME:Nova EMAIL:nova@example.org Score included: c1:great game c2: c3:lineBcc: x@y.z!");
    EXPECT_EQ(launcher.launched[1], Expected(launcher.launched[1][5]));
    FSUBMIT->Close();
    Drain();
}

TEST_F(ScoreMailTest, NoMailClientShowsTheErrorAndARefusalShowsNothing) {
    // Not started at all, with error 2 (ENOENT). Each queued result serves the next launch.
    launcher.results.push_back(LaunchResult{false, 2, -1});
    FSUBMIT->btSENDClick();
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "Error while trying to send email");
    EXPECT_EQ(dialogs.dialogs.shown[0].caption, "Error");
    EXPECT_EQ(dialogs.dialogs.shown[0].icon, DialogIcon::Error);
    launcher.results.push_back(LaunchResult{true, 0, 3});  // xdg-email found no client
    FSUBMIT->btSENDClick();
    EXPECT_EQ(dialogs.dialogs.shown.size(), 2u);
    // Exit code 3 above raised the box count to 2; exit code 1 must leave it there.
    launcher.results.push_back(LaunchResult{true, 0, 1});  // the client refused
    FSUBMIT->btSENDClick();
    EXPECT_EQ(dialogs.dialogs.shown.size(), 2u);
    // The windows take input again afterwards.
    for (Form* f : Application.Forms()) EXPECT_TRUE(f->Enabled);
}

TEST_F(ScoreMailTest, TheRecipientIsASettingCheckedToBeOneAddress) {
    struct Case {
        const char* setting;
        const char* to;
    } cases[] = {
        {"league@scores.example.net", "league@scores.example.net"},
        {"a@b.c, evil@x.y", DefaultScoreServiceAddress},
        {"a@b.c;evil@x.y", DefaultScoreServiceAddress},
        {"Name <a@b.c>", DefaultScoreServiceAddress},
        {"--help@x.y", DefaultScoreServiceAddress},
        {"a@b.c\nBcc: evil@x.y", DefaultScoreServiceAddress},
        {"a b@c.d", DefaultScoreServiceAddress},
        {"nobody", DefaultScoreServiceAddress},
        {"a@@b.c", DefaultScoreServiceAddress},
        {"a@b..c", DefaultScoreServiceAddress},
        {"", DefaultScoreServiceAddress},
        {"@b.c", DefaultScoreServiceAddress},
        {"a@", DefaultScoreServiceAddress},
        {".a@b.c", DefaultScoreServiceAddress},
        {"a@.b.c", DefaultScoreServiceAddress},
        {"a@-b.c", DefaultScoreServiceAddress},
        {"a@b.c.", DefaultScoreServiceAddress},
        {"a@b_c.d", DefaultScoreServiceAddress},
    };
    EXPECT_TRUE(IsSingleMailAddress(DefaultScoreServiceAddress));
    // An address of 254 characters is taken, one of 255 is not.
    const std::string domain = "@scores.example.net";
    EXPECT_TRUE(IsSingleMailAddress(std::string(254 - domain.size(), 'a') + domain));
    EXPECT_FALSE(IsSingleMailAddress(std::string(255 - domain.size(), 'a') + domain));
    for (const Case& c : cases) {
        ::setenv("ORVANTA_SCORE_ADDRESS", c.setting, 1);
        EXPECT_EQ(ScoreServiceAddress(), c.to) << c.setting;
    }
    ::setenv("ORVANTA_SCORE_ADDRESS", "league@scores.example.net", 1);
    FSUBMIT->btSENDClick();
    EXPECT_EQ(launcher.launched.back().back(), "league@scores.example.net");
    // A list whose "to" is no single address goes without a recipient.
    SendMailMapi(FSUBMIT, {"to=a@b.c -x", "subject=s"});
    EXPECT_EQ(launcher.launched.back(), (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "s"}));
    // Attachments are counted up to the first missing number.
    SendMailMapi(FSUBMIT, {"subject=s", "attachment0=/a", "attachment2=/c"});
    EXPECT_EQ(launcher.launched.back(),
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "s", "--attach", "/a"}));
}

// The window as the program creates it: empty fields, every box checked.
TEST_F(ScoreMailTest, TheWindowStartsWithEmptyFieldsAndEveryBoxChecked) {
    Application.Reset();
    CreateGameWindows();
    for (const Edit* e : {&FSUBMIT->edNAME, &FSUBMIT->edMAIL, &FSUBMIT->ED1, &FSUBMIT->ED2, &FSUBMIT->ED3})
        EXPECT_EQ(e->Text(), "");
    for (const CheckBox* b : {&FSUBMIT->CB1, &FSUBMIT->CB2, &FSUBMIT->CB3}) EXPECT_TRUE(b->Checked) << b->Caption();
}

// The help line along the bottom is read to its last word.
TEST_F(ScoreMailTest, TheHelpLineAlongTheBottomFitsTheWindow) {
    const Label& strip = FSUBMIT->ProblemsStrip();
    EXPECT_EQ(strip.Caption(),
              " Problems with sending mail? Check if your e-mail program client has turned on option "
              "(Tools/Options/) Make OE my default single mapi client ");
    // A single pixel is enough: the bitmap only lends a canvas on which to measure the text in the
    // label's own font.
    Bitmap measure(1, 1);
    measure.Canvas()->Font = strip.Font.Get();
    EXPECT_LE(measure.Canvas()->TextWidth(strip.Caption()), 800);
    // Keeps the line from being made to fit by shrinking its font below 9 pixels.
    EXPECT_GE(strip.Font.PixelHeight(), 9);
    EXPECT_EQ(strip.Left + strip.Width, 800);
    EXPECT_LE(strip.Top + strip.Height, 600);
}

TEST_F(ScoreMailTest, ClearEmptiesTheFieldsAndBackKeepsThem) {
    FSUBMIT->edNAME.Text = "Nova";
    FSUBMIT->ED2.Text = "gg";
    FSUBMIT->CB2.Checked = false;
    backend.Then([&] { SaveScreen("score-mail-typed"); });
    ClickOn(backend, FSUBMIT->btBACK);
    FSUBMIT->ShowModal();
    EXPECT_FALSE(FSUBMIT->Visible);
    EXPECT_EQ(FSUBMIT->edNAME.Text(), "Nova");
    backend.Then([&] {
        EXPECT_TRUE(FSUBMIT->edNAME.Focused()) << "the nickname has the focus";
    });
    // Every field typed in and every box off before CLEAR.
    Edit* const edits[] = {&FSUBMIT->edNAME, &FSUBMIT->edMAIL, &FSUBMIT->ED1, &FSUBMIT->ED2, &FSUBMIT->ED3};
    CheckBox* const boxes[] = {&FSUBMIT->CB1, &FSUBMIT->CB2, &FSUBMIT->CB3};
    backend.Then([&] {
        for (Edit* e : edits) e->Text = "typed";
        for (CheckBox* b : boxes) b->Checked = false;
    });
    ClickOn(backend, FSUBMIT->btCANCEL);
    backend.Then([&] {
        for (Edit* e : edits) EXPECT_EQ(e->Text(), "");
        for (CheckBox* b : boxes) EXPECT_TRUE(b->Checked) << b->Caption();
        SaveScreen("score-mail-empty");
    });
    ClickOn(backend, FSUBMIT->btBACK);
    FSUBMIT->ShowModal();
}

}  // namespace
