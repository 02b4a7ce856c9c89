/* The resources of Quellix.exe, shared by quellix.rc and the code. Plain C: windres reads it. */
#pragma once

/* The program icon comes first, so the shell shows it for the file. */
#define IDI_QUELLIX 1
#define IDI_FOLDER 2
#define IDI_LOGO_HEADER 3
#define IDI_LOGO_ABOUT 4
#define IDI_LIKE 5
#define IDI_SHARE 6
