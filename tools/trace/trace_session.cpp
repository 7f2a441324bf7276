#include "trace_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

#include "trace_records.h"

#include "trace_options.h"
#include "trace_window.h"

namespace shtormal::trace {
namespace {

bool ParseCell(const std::string& line, int& column, int& row) {
    std::istringstream in(line);
    std::string a, b, extra;
    if (!(in >> a >> b) || (in >> extra)) return false;
    if (a.size() != 1 || b.size() != 1 || a[0] < '0' || a[0] > '9' || b[0] < '0' || b[0] > '9') return false;
    column = a[0] - '0';
    row = b[0] - '0';
    return true;
}

}  // namespace

int RunTrace(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = ParseTraceOptions(args, error);
    if (!options) {
        err << "shtormal-trace: " << error << '\n';
        return 2;
    }

    if (options->recordsDir && ::chdir(options->recordsDir->c_str()) != 0) {
        err << "shtormal-trace: cannot enter --records-dir " << *options->recordsDir << ": " << std::strerror(errno)
            << '\n';
        return 2;
    }

    TraceWindow window(out, options->seed);
    window.answers.assign(options->answers.begin(), options->answers.end());
    std::unique_ptr<TraceRecords> records;
    if (options->recordsDir) {
        records = std::make_unique<TraceRecords>(out, options->playerName);
        window.checkNewRecord = [&window, &records](int result) {
            records->CheckNewRecord(result, window.state.recordResults);
        };
    }
    window.Open();

    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int column = 0, row = 0;
        if (line.empty() || line[0] == '#') continue;
        if (line == "start") {
            window.PressStart();
        } else if (line == "new") {
            window.NewGame();
        } else if (line == "outside") {
            window.ClickOutside();
        } else if (ParseCell(line, column, row)) {
            window.ClickCell(column, row);
        } else if (line == "records-view") {
            if (!records) {
                err << "shtormal-trace: line " << number << ": records-view needs --records-dir\n";
                return 2;
            }
            records->ShowRecordsView();
        } else {
            err << "shtormal-trace: line " << number << ": not an input line: " << line << '\n';
            return 2;
        }
    }
    window.DumpState();
    return 0;
}

}  // namespace shtormal::trace
