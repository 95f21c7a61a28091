// Command ids of the main dialog (its tool bar buttons, in this order).
#pragma once

enum : int {
  ID_MV_OPEN = 9020,     // open a map XML file or a format 2000 file set
  ID_MV_SAVE = 9021,     // save as map XML
  ID_MV_MAPINFO = 9022,  // map settings
  ID_MV_DPTLIST = 9023,  // 基準点 list
  ID_MV_KPTLIST = 9024,  // 筆界点 list
  ID_MV_TLNLIST = 9025,  // 仮行政界線 list
  ID_MV_KLNLIST = 9026,  // 筆界線 list
  ID_MV_KDTLIST = 9027,  // 筆 list
  ID_MV_ZKKLIST = 9028,  // 図郭 list
  ID_MV_CHECK = 9029,    // check
  ID_MV_DRAWSET = 9030,  // display settings
  ID_MV_PRINT = 9031,    // print
  ID_MV_CLOSE = 9032,    // close the dialog
};

enum : int {
  IDD_MAPVIEW = 9000,   // the main dialog's template
  IDC_PLOTVIEW = 9000,  // its plot window
  IDI_MAPVIEW = 9033,   // its icon
};
