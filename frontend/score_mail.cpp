/*
 * Collects the score submission form and hands it to the mail client as a message with the score
 * files attached. btSENDClick packs recipient, subject, body and attachments into "key=value"
 * strings, and SendMailMapi takes them apart again, checks the recipient and calls SendMail.
 * ScoreMailBody and ClearSubmitForm work on the global FSUBMIT rather than on a form passed in, so
 * it must be set before they are called.
 */
#include "frontend/score_mail.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/hall_of_fame_file.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/dialogs.h"
#include "platform/os/mail.h"
#include "platform/ui/application.h"

TFSUBMIT* FSUBMIT = nullptr;

namespace {

bool IsAtomCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+/=?^_`{|}~-.").find(c) != std::string_view::npos;
}

bool IsDomainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

// Accepts exactly one bare address. Spaces, commas, semicolons and angle brackets are in neither
// character set, so lists and display names fail. A dot in the domain is not required: "a@b"
// passes.
bool IsSingleMailAddress(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    if (address.size() > 254 || address[0] == '-' || address[0] == '.') return false;
    for (std::size_t i = 0; i < at; ++i)
        if (!IsAtomCharacter(address[i])) return false;
    // Cannot be empty, since an "@" at the end was refused above; front and back below rely on
    // that.
    const std::string domain = address.substr(at + 1);
    if (domain.front() == '.' || domain.front() == '-' || domain.back() == '.' || domain.find("..") != std::string::npos)
        return false;
    for (char c : domain)
        if (!IsDomainCharacter(c)) return false;
    return true;
}

std::string ScoreServiceAddress() {
    const char* setting = std::getenv("ORVANTA_SCORE_ADDRESS");
    // An unset variable, or one that is not a single valid address, falls back to the default.
    if (setting && IsSingleMailAddress(setting)) return setting;
    return DefaultScoreServiceAddress;
}

std::string WithoutControlCharacters(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Without the unsigned cast, bytes from 128 up could be negative where char is signed and
        // would be dropped as below 32, damaging accented letters. Control characters are removed,
        // not replaced: "a", line feed, "b" becomes "ab".
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) continue;
        out += c;
    }
    return out;
}

std::string ScoreMailBody() {
    const TFSUBMIT& f = *FSUBMIT;
    // Each typed field passes through this filter, so a line break pasted into a box cannot split
    // the body into further lines.
    auto field = [](const Edit& e) { return WithoutControlCharacters(e.Text()); };
    std::string body = "NICK NAME:" + field(f.edNAME) + " EMAIL:" + field(f.edMAIL) + " Score included:";
    if (f.CB1.Checked) body += "MISSION ";
    if (f.CB2.Checked) body += "DEATH-M ";
    if (f.CB3.Checked) body += "CAMPAIGN ";
    body += " c1:" + field(f.ED1) + " c2:" + field(f.ED2) + " c3:" + field(f.ED3);
    return body;
}

// Returns 0 when the message was handed to the mail client, 1 when there is no client, after
// telling the player, and 2 for any other result.
int SendMailMapi(Form* /*owner*/, const std::vector<std::string>& list) {
    std::map<std::string, std::string> values;
    for (const std::string& item : list) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        // Splits at the first "=" only, so an "=" typed into a comment stays in the body. If a key
        // occurs twice, the first value is kept.
        values.emplace(item.substr(0, eq), item.substr(eq + 1));
    }
    MailMessage message;
    // Only a checked single address may become the recipient.
    if (auto to = values.find("to"); to != values.end() && IsSingleMailAddress(to->second))
        message.to = to->second;
    // Attachments are numbered from 0 without gaps; the search ends at the first missing number,
    // so 0 and 2 without 1 would attach only the first.
    for (int n = 0;; ++n) {
        auto it = values.find("attachment" + std::to_string(n));
        if (it == values.end()) break;
        message.attachments.push_back(it->second);
    }
    if (auto s = values.find("subject"); s != values.end()) message.subject = s->second;
    if (auto b = values.find("body"); b != values.end()) message.body = b->second;

    // The game's windows take no input while the mail client has the message.
    std::vector<std::pair<Form*, bool>> enabled;
    for (Form* form : Application.Forms()) {
        enabled.emplace_back(form, form->Enabled);
        form->Enabled = false;
    }
    const MailResult result = SendMail(message);
    // Restores each window's earlier state instead of enabling them all, so one that was already
    // disabled stays so. This happens before the error box opens.
    for (auto& [form, was] : enabled) form->Enabled = was;

    if (result == MailResult::NoMailClient) {
        CurrentDialogs().MessageBox("Error while trying to send email", "Error", DialogIcon::Error);
        return 1;
    }
    return result == MailResult::Handed ? 0 : 2;
}

void ClearSubmitForm() {
    TFSUBMIT& f = *FSUBMIT;
    f.edNAME.Text = "";
    f.edMAIL.Text = "";
    f.ED1.Text = "";
    f.ED2.Text = "";
    f.ED3.Text = "";
    f.CB1.Checked = true;
    f.CB2.Checked = true;
    f.CB3.Checked = true;
}

// Makes two labels for each text: a blue one shifted one pixel right and down, then a yellow one
// at the given place. For 8, 32 the blue copy sits at 9, 33. labels_ owns both, which keeps them
// alive after this returns.
void TFSUBMIT::AddShadowedLabel(int x, int y, const std::string& text) {
    for (int layer = 0; layer < 2; ++layer) {
        auto label = std::make_unique<Label>(this, Bounds{x + (layer == 0 ? 1 : 0), y + (layer == 0 ? 1 : 0), 0, 0}, text);
        label->Transparent = true;
        label->Font.Color = layer == 0 ? Colors::Blue : Colors::Yellow;
        labels_.push_back(std::move(label));
    }
}

TFSUBMIT::TFSUBMIT() {
    Color = Colors::Black;
    Font.Name = "Arial";
    Font.SetPixelHeight(13);
    Font.Bold = true;
    // The first box is silver by its table; the other two get the same
    // face so their black captions read on the black window.
    CB1.Color = Colors::Silver;
    CB2.Color = Colors::Silver;
    CB3.Color = Colors::Silver;
    AddShadowedLabel(8, 32, "Enter your nick-name");
    AddShadowedLabel(240, 53, "This name will appear on OV web score page");
    AddShadowedLabel(8, 80, "Enter your contact e-mail (optional)");
    AddShadowedLabel(240, 101, "If you want to contact with other players");
    AddShadowedLabel(8, 127, "Submit:");
    AddShadowedLabel(240, 190, "Choose the score table you want to send");
    AddShadowedLabel(8, 266, "Add comment:");
    AddShadowedLabel(240, 312, "Comment regarding the score or the game");
    AddShadowedLabel(8, 470, "OV team will check your score and");
    AddShadowedLabel(8, 486, "publish your results a.s.a.p.");
    const char* titles[] = {"SCORE SUBMISSION", "to the", "ORVANTA OFFICIAL SITE"};
    for (int i = 0; i < 3; ++i) {
        auto label = std::make_unique<Label>(this, Bounds{520, 200 + 40 * i, 270, 30}, titles[i]);
        label->AutoSize = false;
        label->Transparent = true;
        label->Alignment = Alignment::Center;
        label->Font.Color = Colors::Red;
        label->Font.SetPixelHeight(i == 1 ? 16 : 22);
        labels_.push_back(std::move(label));
    }
    auto strip = std::make_unique<Label>(
        this, Bounds{0, 572, 800, 16},
        " Problems with sending mail? Check if your e-mail program client has turned on option (Tools/Options/) "
        "Make OE my default single mapi client ");
    strip->AutoSize = false;
    strip->Color = Colors::Yellow;
    strip->Font.Color = Colors::Navy;
    // The line is longer than the window in the form's own font: it takes
    // the largest size in which it is read whole.
    Bitmap measure(1, 1);
    // Tries heights from 13 down to 9 and stops at the first that fits the 800-pixel strip. If
    // none fits, the strip stays at 9.
    for (int pixels = 13; pixels > 8; --pixels) {
        strip->Font.SetPixelHeight(pixels);
        measure.Canvas()->Font = strip->Font.Get();
        if (measure.Canvas()->TextWidth(strip->Caption()) <= strip->Width) break;
    }
    // Taken before the move below, which leaves strip empty. The pointer does not own the label;
    // it is valid as long as labels_ holds it.
    problemsStrip_ = strip.get();
    labels_.push_back(std::move(strip));

    OnShow = [this] { edNAME.SetFocus(); };
    OnPaint = [this] { FormPaint(); };
    btSEND.OnClick = [this] { btSENDClick(); };
    btCANCEL.OnClick = [this] { btCANCELClick(); };
    btBACK.OnClick = [this] { btBACKClick(); };
}

void TFSUBMIT::FormPaint() {
    Bitmap picture;
    picture.LoadFromFile(PicturePath("\\BMP\\MENI\\Ssmeni.BMP"));
    Canvas->Draw(2, 2, picture);
}

void TFSUBMIT::btSENDClick() {
    std::vector<std::string> list{"to=" + ScoreServiceAddress(), "subject=OV TX Score Submission",
                                  "body=" + ScoreMailBody()};
    // All three tables go whatever the boxes say; the boxes only name them.
    for (int n = 0; n < 3; ++n) list.push_back("attachment" + std::to_string(n) + "=" + ScoreFilePath(n + 1));
    SendMailMapi(this, list);
}

// Cancel resets the fields and leaves the window open. Back closes it without clearing, so the
// typed text remains in the form.
void TFSUBMIT::btCANCELClick() { ClearSubmitForm(); }

void TFSUBMIT::btBACKClick() { Close(); }
