// For tests: counts the progress windows shown while it is installed.
#pragma once
#include <wx/eventfilter.h>
#include <wx/event.h>

#include "model/ProgressDlg.h"

class ProgressWindowSpy : public wxEventFilter {
 public:
  ProgressWindowSpy() { wxEvtHandler::AddFilter(this); }
  ~ProgressWindowSpy() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_SHOW && wxDynamicCast(event.GetEventObject(), CProgressDlg) &&
        static_cast<wxShowEvent&>(event).IsShown())
      ++shown;
    return Event_Skip;
  }
  int shown = 0;
};
