#include "battle/deployment.h"

#include "battle/battle_window.h"

// Stand-ins until unit production and deployment are built.
void ShowDeployList() {}
void DrawDeployListRow(std::uint16_t, bool) {}
void EndDeployment() {}

void TForm1::PBAVIONMouseDown(int) {}
void TForm1::TMavionTimer() {}
bool PlaceDeployUnitAt(int, int) { return false; }
void StartDeploymentInstructions() {}
