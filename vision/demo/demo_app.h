#pragma once
// The demonstration program of the windowing library: a menu bar, a status line, the demo
// dialog (F2 or File/Dialog) and message boxes.
#include "vision/application.h"
#include "vision/demo/demo_dialog.h"

namespace wex::demo {

class TDemoApp : public TApplication {
 public:
  TDemoApp(VideoBuffer& screen, Keyboard& keyboard);

  void HandleEvent(TEvent& event) override;
  void InitMenuBar() override;
  void InitStatusLine() override;

 private:
  void RunDialog();
  DemoSettings settings_;
};

}  // namespace wex::demo
