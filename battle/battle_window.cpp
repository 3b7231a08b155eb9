#include "battle/battle_window.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {}
