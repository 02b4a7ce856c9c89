// Lv, the folder queue: a report-style list view with four columns, the folder picture on every
// row, grid lines, whole-row selection and one selected row at most.
#pragma once

#include <windows.h>

#include "views.h"

HWND NewQueueList(HWND parent, int id, HFONT font);

void AppendQueueRow(HWND list, const TQueueRow& cells);
void SetQueueCell(HWND list, int row, TQueueColumn column, const NativeString& text);
// The selected row; -1 when none.
int SelectedQueueRow(HWND list);
// The Folder column takes the width the others leave, and at least its starting width.
void FitFolderColumn(HWND list);
