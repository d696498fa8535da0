// The table of the positions a run shows.
#include "render/position_output.h"

#include <QByteArray>
#include <algorithm>
#include <climits>

#include "render/exit_status.h"
#include "render/run_signals.h"
#include "render/write_outputs.h"

namespace {

// The most bytes of one write: a pipe takes a write of at most PIPE_BUF bytes
// whole or not at all, so an interrupted table on a pipe ends at a row's end.
constexpr std::size_t kLargestWrite = PIPE_BUF;

// Rows gathered into writes that end at a row's end.
class RowWriter {
public:
    explicit RowWriter(OutputFile& output) : output_(output) { pending_.reserve(kLargestWrite); }

    bool Put(const std::string& piece)
    {
        if (!pending_.empty() && pending_.size() + piece.size() > kLargestWrite && !Flush())
            return false;
        pending_ += piece;
        return true;
    }

    bool Flush()
    {
        const auto size = static_cast<qint64>(pending_.size());
        const bool written = output_.write(pending_.data(), size) == size;
        pending_.clear();
        return written;
    }

private:
    OutputFile& output_;
    std::string pending_;
};

}  // namespace

bool WalkPositionRows(const RenderOptions& options, const ChartJob& job,
                      const std::function<bool(const std::vector<PositionRow>&)>& take)
{
    return job.WalkDates(options, std::max(options.Frames, 1),
                         [&take](const Scene& scene, const FieldDate& date) {
                             return take(PositionRows(scene,
                                                      PositionDate(date.Year, date.Month, date.Day)));
                         });
}

int WritePositionTable(const RenderOptions& options, const ChartJob& job, OutputFile& output,
                       const std::function<bool()>& stop)
{
    const bool json = OutputKindOf(options) == OutputKind::Json;
    RowWriter writer(output);
    bool anyRows = false;
    bool written = writer.Put(json ? kPositionsJsonOpening : PositionsCsvHeader());
    bool stopped = false;
    if (written) {
        written = WalkPositionRows(options, job, [&](const std::vector<PositionRow>& rows) {
            for (const PositionRow& row : rows) {
                if (!writer.Put(json ? PositionJsonPiece(row, !anyRows) : PositionCsvLine(row)))
                    return false;
                anyRows = true;
            }
            SignalPoint("date");
            stopped = stop();
            return !stopped;
        });
    }
    if (!stopped && written) written = json ? writer.Put(PositionsJsonClosing(anyRows)) && writer.Flush()
                                            : writer.Flush();
    if (stopped || stop()) {
        const std::int64_t bytes = output.BytesWritten();
        output.Cancel();
        Complain(output.Direct() && bytes > 0
                     ? "interrupted; the table on '" + output.Name() +
                           "' ends after its last whole row (" + std::to_string(bytes) + " bytes)"
                     : "interrupted; nothing was written");
        return kExitInterrupted;
    }
    if (!written || !output.Commit()) {
        output.Cancel();
        Complain(output.Error());
        return kExitFailure;
    }
    return kExitSuccess;
}
