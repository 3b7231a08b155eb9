#pragma once
// Preparing the map layers for a map file: everything cleared and the
// sector grid laid over the current map size; the file's tiles are then
// written over it.

// ViewX, ViewY := 0; clears Map and OverlayMap over MapWidth x MapHeight
// and writes the grid marks on every 8th column and row.
void ResetMapGrid();
