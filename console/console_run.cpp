#include "console_run.h"

#include <atomic>
#include <exception>
#include <optional>

#include "console_visitor.h"
#include "folders.h"
#include "walk.h"
#include "pattern_files.h"
#include "power_off.h"
#include "progress_line.h"
#include "reports.h"
#include "walk.h"

namespace {

void WriteSummary(TStandardStreams& out, const TConsoleSettings& settings,
                  const TDeleteCounters& counters, std::uint32_t elapsedMs, bool interrupted) {
  const auto line = [&](const NativeString& text) { WriteConsoleLine(out, settings, text); };
  const auto count = [](const NativeChar* label, std::uint32_t value) {
    return NativeString(label) + NTEXT("(") + NativeNumber(value) + NTEXT(")");
  };
  line(NTEXT(""));
  line(NTEXT("---<<< Operation Complete >>>---"));
  line(NTEXT(""));
  line(NTEXT("Elapsed Time: (") + NativeNumber(elapsedMs / 1000) + NTEXT(") Seconds"));
  line(NTEXT(""));
  if (settings.Simulate) line(NTEXT("Simulation Only: (Nothing was Deleted)"));
  line(count(NTEXT("Files Deleted: "), counters.FilesDeleted));
  line(count(NTEXT("Files Processed: "), counters.FilesProcessed));
  line(count(NTEXT("Folders Processed: "), counters.FoldersProcessed));
  line(count(NTEXT("Failed Deletions: "), counters.FailedDeletions));
  // Gone, but not overwritten as asked: neither deleted as asked nor still there.
  if (counters.DeletedWithoutOverwriting != 0)
    line(count(NTEXT("Deleted without Overwriting: "), counters.DeletedWithoutOverwriting));
  // What could not be listed failed too, though no file of it was tried: the exit code says so,
  // and so does the summary.
  if (counters.FailedFolders != 0)
    line(count(NTEXT("Folders not Listed: "), counters.FailedFolders));
  if (interrupted) line(NTEXT("Run Interrupted: files not reached were left as they were"));
  line(NTEXT(""));
}

// Loads both pattern files into the filters; an invalid mask stops the run before anything is
// deleted. False (with the message printed) when the run must not go on.
bool LoadPatterns(TPlatform& os, TStandardStreams& out, TConsoleFilters& filters) {
  const NativeString exclusions = NTEXT("exclusions.txt");
  const NativeString wildcards = NTEXT("wildcard.txt");
  filters.Exclusions = LoadPatternFile(os, exclusions);
  filters.Wildcards = LoadPatternFile(os, wildcards);
  filters.WildcardMode = !filters.Wildcards.empty();
  std::string error = FirstInvalidEntry(os, exclusions, filters.Exclusions);
  if (error.empty()) error = FirstInvalidEntry(os, wildcards, filters.Wildcards);
  if (error.empty()) return true;
  out.WriteError(os.FromAnsiText("Error: " + error) + kLineBreak);
  return false;
}

// Unless /threads says otherwise, the engine's default for the folder, which takes on workers
// while they wait. Workers the open-file limit has no room for would fail folders that fewer
// empty, so /threads is lowered to fit, and says so.
TWalkWorkers WalkWorkers(TPlatform& os, TStandardStreams& out, const TConsoleSettings& settings) {
  if (settings.Threads == 0) return DefaultWalkWorkers(os, settings.Walk);
  const unsigned threads = WalkThreadsWithinFileLimit(os, settings.Threads);
  if (threads < settings.Threads)
    out.WriteError(NTEXT("Note: /threads ") + NativeNumber(settings.Threads) +
                   NTEXT(" lowered to ") + NativeNumber(threads) +
                   NTEXT(" to fit the open-file limit (") + NativeNumber(os.OpenFileLimit()) +
                   NTEXT(")") + kLineBreak);
  return {threads, threads};
}

// The walk, with the progress line while it runs when standard error is a terminal and the run
// is not quiet. The line is gone when this returns. A simulation draws none: its list on standard
// output, on the same terminal, would tear the line and be torn by it.
void EmptyFolder(TPlatform& os, TStandardStreams& out, const TConsoleSettings& settings,
                 TWalkRun& run) {
  const TWalkWorkers workers = WalkWorkers(os, out, settings);
  TWalkMonitor monitor(workers.Most);
  const unsigned columns = settings.Verbose && !settings.Simulate ? os.StandardErrorColumns() : 0;
  std::optional<TProgressLine> line;
  if (columns > 0) line.emplace(os, out, monitor, columns);
  DeleteFolderContentsInParallel(run, settings.Walk.RootFolder, workers, line ? &monitor : nullptr);
}

bool IsSet(const std::atomic<bool>* flag) {
  return flag != nullptr && flag->load(std::memory_order_relaxed);
}

TExitCode Run(TPlatform& os, TStandardStreams& out, const std::vector<NativeString>& parameters,
              const std::atomic<bool>* interrupt) {
  EnableAllPrivileges(os);
  TConsoleSettings settings;
  const TParseResult parsed = ParseCommandLine(os, out, parameters, settings);
  if (!parsed.Proceed) return parsed.ExitCode;
  if (!LoadPatterns(os, out, settings.Filters)) return ecUsageError;
  // Found missing only once the run is over, the report would be lost with the files it names.
  if (settings.LogFailures && os.DataFolder().empty()) {
    out.WriteError(NTEXT("Error: /logfail: no folder for the reports (no home folder is known)") +
                   NativeString(kLineBreak));
    return ecRunError;
  }

  TWalkRecords walked;
  const std::uint32_t startTick = os.TickCount();
  std::optional<TConsoleSimulation> simulation;
  if (settings.Simulate) simulation.emplace(os, out, settings.LogFailures);
  // Without /logfail failures are only counted, and the log stays empty.
  TConsoleVisitor visitor(os, settings.Walk, settings.Filters, walked, settings.LogFailures,
                          interrupt, simulation ? &*simulation : nullptr);
  TWalkRun run{os, settings.Walk, visitor};
  EmptyFolder(os, out, settings, run);
  // Files scheduled for the restart count as deleted: their schedule must reach the disk.
  const TStatus scheduled = os.FlushScheduledDeletions();
  // An interrupted run keeps its root folder, even one that happens to be empty by then.
  const bool interrupted = IsSet(interrupt);
  const NativeString& root = settings.Walk.RootFolder;
  // The named folder goes last if it is empty; a simulating visitor keeps it.
  if (!interrupted) visitor.RemoveEmptyFolder(TEntryRef{nullptr, ExtractFileName(root), root});
  const std::uint32_t elapsed = os.TickCount() - startTick;  // right across one wrap

  WriteSummary(out, settings, walked.Counters, elapsed, interrupted);
  if (!scheduled)
    out.WriteError(NTEXT("Error: The Restart Schedule cannot be Written (error ") +
                   ErrorCodeText(scheduled.Code()) + NTEXT(")!") + kLineBreak);
  if (simulation) simulation->SaveReport(ConsoleSimulationReportsFolder(os.DataFolder()));
  TFailureLog failureLog;
  LogFailures(failureLog, walked.Failures);
  SaveFailureLog(os, failureLog, ConsoleReportsFolder(os.DataFolder()));
  if (!scheduled) return ecRunError;
  // Asked again: an interrupt while the summary was written still keeps the computer on.
  if (settings.PowerOff && !settings.Simulate && !IsSet(interrupt))
    PowerOffComputer(os, poConsole);
  if (interrupted) return ecInterrupted;
  const TDeleteCounters& counters = walked.Counters;
  const bool failed = counters.FailedDeletions != 0 || counters.FailedFolders != 0 ||
                      counters.DeletedWithoutOverwriting != 0;
  return failed ? ecFilesFailed : ecSuccess;
}

// A write to standard output that failed is said once, at the end, as careful command-line tools
// say it: the run has done all it was asked (deleted, scheduled, reported) all the same, but what
// it printed is not whole, so the run is an error. A refused command line keeps its own code:
// nothing was done.
TExitCode CheckedStreams(TStandardStreams& out, TExitCode code) {
  if (const TStatus output = out.OutputStatus(); !output)
    out.WriteError(NTEXT("Error: Standard Output cannot be Written (error ") +
                   ErrorCodeText(output.Code()) + NTEXT(")!") + kLineBreak);
  const bool whole = out.OutputStatus() && out.ErrorStatus();
  return whole || code == ecUsageError ? code : ecRunError;
}

}  // namespace

void WriteConsoleLine(TStandardStreams& out, const TConsoleSettings& settings,
                      const NativeString& text) {
  if (settings.Verbose) out.WriteOutput(text + kLineBreak);
}

TExitCode RunConsole(TPlatform& os, const std::vector<NativeString>& parameters,
                     const std::atomic<bool>* interrupt) {
  if (parameters.empty()) return ecSuccess;
  TStandardStreams out(os);
  TExitCode code = ecRunError;
  try {
    code = Run(os, out, parameters, interrupt);
  } catch (const std::exception& error) {
    out.WriteError(os.FromAnsiText(error.what()) + kLineBreak);
  }
  return CheckedStreams(out, code);
}
