/*
 * Runs one trace from the command line to the exit code. Options and input are parsed in full,
 * then the records folder is entered, the window is set up and opened, and the commands are played
 * in order before the final state is dumped. It returns 2 for a refused run, 1 when the trace
 * could not be written and 0 otherwise.
 */
#include "tools/trace/trace_session.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "records/records_tables.h"
#include "tools/trace/trace_input.h"
#include "tools/trace/trace_options.h"
#include "tools/trace/trace_records.h"
#include "tools/trace/trace_window.h"

namespace shtormal::trace {

int RunTrace(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = ParseTraceOptions(args, error);
    // Every argument and the whole input are checked before anything runs,
    // so a refused run changes no file.
    std::optional<std::vector<TraceCommand>> commands;
    // The input is left unread after bad options, which keeps their message in error.
    if (options) commands = ParseTraceInput(in, options->recordsDir.has_value(), error);
    if (!options || !commands) {
        err << "shtormal-trace: " << error << '\n';
        return 2;
    }

    if (options->recordsDir) {
        // The folder's name is UTF-8 on every platform.
        const std::string& dir = *options->recordsDir;
        std::error_code failure;
        // Changes the directory of the whole process, since the table is opened by its bare name
        // in the current folder.
        std::filesystem::current_path(std::filesystem::path(std::u8string(dir.begin(), dir.end())), failure);
        if (failure) {
            err << "shtormal-trace: cannot enter --records-dir " << Quoted(dir) << ": " << failure.message() << '\n';
            return 2;
        }
    }

    TraceWindow window(out, options->seed);
    window.view.answers.assign(options->answers.begin(), options->answers.end());
    std::unique_ptr<TraceRecords> records;
    if (options->recordsDir) {
        records = std::make_unique<TraceRecords>(out, err, options->playerName, RecordsFileName(options->level));
        // The lambda refers to the local records pointer, which is filled before any command can
        // win a game.
        window.view.onGameWon = [&records](int result) { records->CheckNewRecord(result); };
    }
    window.ChooseLevel(options->level);
    window.Open();

    for (const TraceCommand& command : *commands) {
        switch (command.kind) {
            case TraceCommand::Kind::Start: window.PressStart(); break;
            case TraceCommand::Kind::NewGame: window.NewGame(); break;
            case TraceCommand::Kind::Outside: window.ClickOutside(); break;
            case TraceCommand::Kind::Cell: window.ClickCell(command.column, command.row); break;
            // records is not null here: ParseTraceInput refuses this command without
            // --records-dir.
            case TraceCommand::Kind::RecordsView: records->ShowRecordsView(); break;
            case TraceCommand::Kind::Place: window.PlaceFleet(command.fleet); break;
        }
    }
    window.DumpState();

    // A trace that did not reach its reader is a failed run.
    out.flush();
    // A failed stream stays failed, so one test after the flush also covers the earlier writes.
    if (!out) {
        err << "shtormal-trace: cannot write the trace to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace shtormal::trace
