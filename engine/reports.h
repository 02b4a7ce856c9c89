// The failure and simulation reports, for callers that use all of them (the walk).
#pragma once

#include "failure_log.h"
#include "report_files.h"
#include "report_folders.h"
#include "report_lists.h"
