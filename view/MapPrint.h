// The print routine of the main dialog and its page layout: the shown area
// or the whole data fitted onto the printable part of the paper at the
// largest scale that fits, centred on the sheet.
#pragma once
#include <string>

#include <wx/gdicmn.h>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "view/PrinterManager.h"

class CSkevra;
class MapDrawer;
class MapXmlData;
class wxWindow;

// Paper sides in millimetres: portrait SIZEX / 10 by SIZEY / 10, landscape
// swapped.
void PrnGetPaperMm(long sizeX, long sizeY, BOOL portrait, double& width, double& height);

// The transform the renderer's size tests use while printing: the view
// transform, or (printing the maximum plot area) the user transform followed
// by the fit of the maximum area into the view's drawing rectangle.
MTRX PrnGetVisibilityMtrx(const MTRX& view, const MTRX& user, const RECTX& maxArea, const wxRect& drawRect,
                          BOOL printViewArea);

// A plot area turned into world coordinates, as a sorted bounding rectangle.
RECTX PrnGetWorldRect(const RECTX& plotArea, const MTRX& plotToWorld);

// Scale denominator of the fit: the larger of the world Y extent over the
// printable width and the X extent over the printable height (metres per
// paper millimetre times 1000). 0 when the printable part or the world
// rectangle has no size.
double PrnGetScaleDenominator(const RECTX& world, double paperWidth, double paperHeight, const PRN_MARGINS& m);

// World to device pixels: the world rectangle at 1 : denominator, centred on
// the whole sheet, then the page transform.
MTRX PrnGetDrawMtrx(const RECTX& world, double denominator, double paperWidth, double paperHeight,
                    const MTRX& page);

// Mark and text factor: printer over screen vertical resolution, as an
// integer, at least 1.
int PrnGetPrintScale(int printerDpiY, int screenDpiY);

// The main dialog's print routine: asks for the print settings (kept in
// setDir) and prints what the plot view shows of the document. 0 printed,
// -1 cancelled in the print settings dialog, -2 failed.
int PrintMapView(wxWindow* parent, const std::string& setDir, CSkevra& plot, MapDrawer& drawer,
                 const MapXmlData& doc, const std::string& docName);
