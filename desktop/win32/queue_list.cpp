/*
 * Creates the queue's list view and reads and changes it through messages. No state is kept here:
 * rows, texts and selection live in the control. A TQueueColumn value indexes the headers, the
 * widths and a row's cells and is also the list view's subitem number, so all of these must stay
 * in the same order.
 */
#include "queue_list.h"

#include <commctrl.h>

#include "controls.h"
#include "pictures.h"
#include "resource_ids.h"
#include "window_sizes.h"

namespace {

constexpr const wchar_t* kColumnHeaders[kQueueColumns] = {L"Folder", L"Status", L"Files Deleted",
                                                           L"Elapsed Time"};

HIMAGELIST NewImageList1() {
  const HIMAGELIST images = ImageList_Create(Scaled(16), Scaled(16), ILC_COLOR32 | ILC_MASK, 1, 0);
  const HICON folder = LoadPicture(IDI_FOLDER, 16, 16);
  ImageList_AddIcon(images, folder);
  // The image list has its own copy of the picture by now, so the icon can go.
  DestroyIcon(folder);
  return images;
}

}  // namespace

HWND NewQueueList(HWND parent, int id, HFONT font) {
  const HWND list = NewControl(
      parent, WC_LISTVIEWW, L"",
      LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP | WS_CLIPSIBLINGS,
      TPlace{0, 0, 100, 100}, id, font, WS_EX_CLIENTEDGE);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  // The list view destroys its image list with itself.
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(NewImageList1()));
  for (int column = 0; column < kQueueColumns; ++column) {
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    header.pszText = const_cast<wchar_t*>(kColumnHeaders[column]);
    header.cx = Scaled(kQueueColumnWidths[static_cast<std::size_t>(column)]);
    header.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
  }
  return list;
}

void AppendQueueRow(HWND list, const TQueueRow& cells) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  // An index equal to the row count appends: with three rows (0 to 2) the new one is row 3.
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.iImage = 0;
  item.pszText = const_cast<wchar_t*>(cells[qcFolder].c_str());
  // LVM_INSERTITEMW can fill only the first column, so the other cells are set afterwards, in the
  // row it returns.
  const auto row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  for (int column = qcStatus; column < kQueueColumns; ++column)
    SetQueueCell(list, row, static_cast<TQueueColumn>(column), cells[static_cast<std::size_t>(column)]);
}

void SetQueueCell(HWND list, int row, TQueueColumn column, const NativeString& text) {
  LVITEMW item{};
  // LVM_SETITEMTEXTW reads just the subitem and the text, so no mask is needed.
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int SelectedQueueRow(HWND list) {
  // Starting from -1 makes the search include row 0.
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FitFolderColumn(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  int others = 0;
  // Widths are read back from the control, so a column the user has dragged counts at its present
  // width.
  for (int column = qcStatus; column < kQueueColumns; ++column)
    others += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  // The client area starts at 0, so its right edge is its width. The starting width is scaled
  // because the other two values are already in screen pixels.
  const int width = FolderColumnWidth(client.right, others, Scaled(kQueueColumnWidths[qcFolder]));
  SendMessageW(list, LVM_SETCOLUMNWIDTH, qcFolder, width);
}
