// Shared by the dialog tests: event pumping and a fixture with a private
// settings root and recorded message boxes (answered OK).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/utils.h>

#include "platform/fenra/tests/WxTestApp.h"
#include "win/MessageBox.h"
#include "win/tests/TestFiles.h"

namespace dlgtest {

inline void Pump(int rounds = 4) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

class DialogTest : public ::testing::Test {
 protected:
  // Derived fixtures call this first and return when Ready() is false.
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    temp_.emplace();
    root_ = temp_->path();
    ASSERT_FALSE(root_.empty());
    oldHook_ = qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes.push_back(c);
      return qwin::IDOK;
    });
  }
  void TearDown() override {
    if (root_.empty()) return;
    CloseDialogs();
    Pump(2);
    qwin::SetMessageBoxHook(oldHook_);
    temp_.reset();
  }
  bool Ready() const { return !root_.empty() && !IsSkipped() && !HasFatalFailure(); }
  // Destroys the fixture's dialogs before the root goes.
  virtual void CloseDialogs() {}

  std::vector<qwin::MessageBoxCall> boxes;
  std::optional<TempRoot> temp_;
  std::string root_;

 private:
  qwin::MessageBoxHook oldHook_;
};

}  // namespace dlgtest
