#pragma once
// TFSUBMIT: the score mail: the three hall-of-fame tables handed to the
// desktop's mail client, addressed to the score service, with the player's
// nickname, contact and comments in the body.
#include <string>
#include <vector>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TFSUBMIT : public Form {
public:
    TFSUBMIT();
    Edit edNAME{this, {8, 49, 225, 24}};
    Edit edMAIL{this, {8, 97, 225, 24}};
    CheckBox CB1{this, {8, 144, 225, 33}, "MISSION SCORE TABLE", true};
    CheckBox CB2{this, {8, 177, 225, 41}, "DEATH-MATCH SCORE TABLE", true};
    CheckBox CB3{this, {8, 218, 225, 33}, "CAMPAIGN SCORE TABLE", true};
    Edit ED1{this, {8, 284, 227, 24}};
    Edit ED2{this, {8, 309, 227, 24}};
    Edit ED3{this, {8, 333, 227, 24}};
    Button btSEND{this, {8, 400, 225, 41}, "SEND (VIA E-MAIL)"};
    Button btCANCEL{this, {608, 515, 73, 41}, "CLEAR"};
    Button btBACK{this, {696, 515, 73, 41}, "BACK"};

    void FormPaint();
    void btSENDClick();
    void btCANCELClick();
    void btBACKClick();

    // The help line along the bottom, navy on yellow.
    const Label& ProblemsStrip() const { return *problemsStrip_; }

private:
    // The yellow captions, each over a blue copy as its shadow.
    void AddShadowedLabel(int x, int y, const std::string& text);
    std::vector<std::unique_ptr<Label>> labels_;
    Label* problemsStrip_ = nullptr;
};

extern TFSUBMIT* FSUBMIT;

// Empties the fields and checks the three boxes.
void ClearSubmitForm();

// The score service's address: the ORVANTA_SCORE_ADDRESS setting of the
// environment when it holds one plain address, else the default.
constexpr const char* DefaultScoreServiceAddress = "scores@orvanta.example";
std::string ScoreServiceAddress();
// One address of the form local@domain, with nothing that a mail client or
// a command line could read as a second address or an option.
bool IsSingleMailAddress(const std::string& address);
// The text with its control characters taken out, as it may go into the body.
std::string WithoutControlCharacters(const std::string& text);
// The body of the score mail from the form's fields.
std::string ScoreMailBody();

// Hands the mail in the name=value list ("to", "subject", "body",
// "attachment0", "attachment1", ...) to the desktop's mail client: 0 when it
// took the message. No mail client counts as a failed logon and shows the
// error box; a refusal by the client is not reported.
int SendMailMapi(Form* owner, const std::vector<std::string>& list);
