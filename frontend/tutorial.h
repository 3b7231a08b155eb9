#pragma once
// TFTUTOR: the seven-page tutorial.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

// The tutorial's pages change only through BACK and NEXT: its tabs take no
// clicks. (A disabled page control would also grey every text on the pages,
// so the control stays enabled and passes over clicks on its tabs.)
class TutorialPageControl : public PageControl {
public:
    using PageControl::PageControl;
    void MouseDown(MouseButton button, int x, int y) override { Control::MouseDown(button, x, y); }
};

class TFTUTOR : public Form {
public:
    TFTUTOR();
    Label Label1{this, {6, 5, 0, 0}};
    Button btBACK{this, {429, 6, 108, 27}, "BACK"};
    Button btNEXT{this, {539, 6, 102, 27}, "NEXT"};
    Button btCLOSE{this, {700, 4, 61, 27}, "CLOSE"};
    TutorialPageControl PC{this, {1, 43, 761, 443}};
    TabSheet papir0{&PC, "main"};
    TabSheet papir1{&PC, "map"};
    TabSheet papir2{&PC, "move"};
    TabSheet papir3{&PC, "find enemy"};
    TabSheet papir4{&PC, "radar"};
    TabSheet papir5{&PC, "game turn"};
    TabSheet papir6{&PC, "victory"};
    TabSheet TabSheet1{&PC};
    // Each image takes the size of its picture when that is loaded.
    Image Image0{&papir0, {0, 0, 0, 0}};
    Image Image1{&papir1, {0, 0, 0, 0}};
    Image Image2{&papir2, {0, 0, 0, 0}};
    Image Image3{&papir3, {0, 0, 0, 0}};
    Image Image4{&papir4, {0, 0, 0, 0}};
    Image Image5{&papir5, {0, 0, 0, 0}};
    Image Image6{&papir6, {0, 0, 0, 0}};

    void FormActivate();
    void FormPaint() {}
    void btNEXTClick();
    void btBACKClick();
    void btCLOSEClick();
    // Loads the picture of the page now selected into that page's image.
    void LoadTutorPicture();

private:
    // The page's texts and drawings, in front of its picture.
    Label& Text(TabSheet& page, int x, int y, const std::string& caption, ::Color color, int pixels = 13,
                std::optional<::Color> band = std::nullopt);
    // A text placed right after another on the same line.
    Label& After(Label& before, const std::string& caption, ::Color color, int pixels = 13,
                 std::optional<::Color> band = std::nullopt);
    Shape& Figure(TabSheet& page, Bounds bounds, ShapeKind kind, ::Color pen, ::Color brush,
                  BrushStyle style = BrushStyle::Solid, int penWidth = 1);
    void BuildPages();
    void DrawClassicGrid(TabSheet& page, int x, int y, int cell, int cells);
    void DrawMapPane(TabSheet& page, int x, int y, int w, int h, bool radar);
    int PageIndex() const;
    Image& PageImage(int index);
    void LoadPicture(Image& image, const std::string& relative);
    bool opening_ = false;
    std::vector<std::unique_ptr<Control>> drawings_;
};

extern TFTUTOR* FTUTOR;
