// The question Delete asks before a batch that deletes: how many folders, whether their
// sub-folders go, and how the files go; and the user's "Do not ask again", kept in Settings.ini.
#pragma once

#include "ini_file.h"
#include "settings_page.h"
#include "views.h"

class TDeleteConfirmation {
public:
  // Whether a batch of `folders` existing folders may start with the page's options as they are
  // now. Nothing is asked for no folder, for a simulation, or once the user said not to ask again.
  // Cancel, Escape and Enter answer no and change nothing, the check box included.
  bool Confirmed(TMainView& view, const TSettingsPage& page, int folders);

  // A file without the key asks, as does a value that is not a state.
  void Load(const TIniFile& file);
  // The key is written only once the user said not to ask, so a file saved before stays as it was.
  void Save(TIniFile& file) const;
  bool Asks() const { return FAsk; }
  // "Do not ask again" with the batch confirmed.
  void StopAsking() { FAsk = false; }

private:
  bool FAsk = true;
};

// The question for `folders` folders with the page's options.
TQuestion DeleteQuestion(int folders, const TSettingsPage& page);
