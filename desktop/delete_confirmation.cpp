#include "delete_confirmation.h"

#include "batch_cells.h"
#include "control_names.h"
#include "method_from_page.h"
#include "settings_store.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kAskKey = "AskBeforeDeleting";

NativeString FoldersText(int folders) {
  return DecimalText(folders) + (folders == 1 ? NTEXT(" folder") : NTEXT(" folders"));
}

NativeString MethodText(const TSettingsPage& page) {
  const TPageState& state = page.State();
  switch (MethodFromPage(state.Checked(kDeleteAtRebootButton), state.Checked(kSecureDeletionButton))) {
    case dmAtReboot:
      return NTEXT("Method: deleted at the next restart.");
    case dmSecure: {
      const int passes = page.Values().Passes();
      return NTEXT("Method: each file overwritten ") +
             (passes == 1 ? NativeString(NTEXT("once")) : DecimalText(passes) + NTEXT(" times")) +
             NTEXT(", then deleted.");
    }
    case dmStandard:
      break;
  }
  return NTEXT("Method: standard deletion.");
}

}  // namespace

TQuestion DeleteQuestion(int folders, const TSettingsPage& page) {
  TQuestion question;
  question.Instruction = NTEXT("Delete the files in ") + FoldersText(folders) + NTEXT("?");
  question.Details = (page.State().Checked(kRecurseBox) ? NTEXT("Sub-folders are emptied and removed too.")
                                                : NTEXT("Sub-folders are left as they are.")) +
                     NativeString(NTEXT("\n")) + MethodText(page) + NTEXT("\nThis cannot be undone.");
  question.ConfirmCaption = NTEXT("Delete");
  question.CancelCaption = NTEXT("Cancel");
  question.CheckBoxCaption = NTEXT("Do not ask again");
  return question;
}

bool TDeleteConfirmation::Confirmed(TMainView& view, const TSettingsPage& page, int folders) {
  if (folders == 0 || !FAsk || page.State().Checked(kSimulateBox)) return true;
  const TAnswer answer = view.Ask(DeleteQuestion(folders, page));
  if (answer.Confirmed && answer.Checked) StopAsking();
  return answer.Confirmed;
}

void TDeleteConfirmation::Load(const TIniFile& file) {
  bool ask = true;
  FAsk = !ToBoolean(file.ReadString(kSection, kAskKey, ""), ask) || ask;
}

void TDeleteConfirmation::Save(TIniFile& file) const {
  if (!FAsk) file.WriteString(kSection, kAskKey, BoolValue(false));
}
