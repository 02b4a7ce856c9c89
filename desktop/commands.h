// The enabled state of the main window's commands, held here and shown by the view: what the
// program does never depends on reading a button back.
#pragma once

#include <array>

#include "views.h"

class TCommands {
public:
  // As the window starts: everything enabled but Stop.
  explicit TCommands(TMainView& view) : FView(view) {
    for (int command = 0; command < kCommands; ++command)
      Set(static_cast<TCommand>(command), command != cmStop);
  }
  bool Enabled(TCommand command) const { return FEnabled[command]; }
  void Set(TCommand command, bool enabled) {
    FEnabled[command] = enabled;
    FView.SetCommandEnabled(command, enabled);
  }

private:
  TMainView& FView;
  std::array<bool, kCommands> FEnabled{};
};
