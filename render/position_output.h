#pragma once
// The table of the positions a run shows: its rows for every date of the run,
// as CSV or JSON, written as they are made.
#include <functional>
#include <string>
#include <vector>

#include "core/position_table.h"
#include "core/scene.h"
#include "render/chart_job.h"
#include "render/options.h"
#include "render/output_file.h"

// Walks the dates of a run and hands on each date's rows.
//
// Given:  options  the run: the first date, --frames and --step (the dates of
//                  the rows, stepped as the frames are)
//         job      the run's chart: each date's scene is job.On(that day), so a
//                  centred body's rows give the pixels of its centred chart
//         take     given each date's drawn bodies' rows, in catalogue order;
//                  false stops the walk
// Returns false when take stopped the walk.
bool WalkPositionRows(const RenderOptions& options, const ChartJob& job,
                      const std::function<bool(const std::vector<PositionRow>&)>& take);

// Writes the run's table to output, already started, a date's rows at a time, in
// memory that does not grow with the dates. Returns the exit status, after
// saying what failed or that the run was stopped (stop is asked after each
// date). A stopped or failed table leaves a regular file as it was; a target
// written directly (standard output, a pipe) has whole rows only: each write
// ends at a row's end and stays within what a pipe takes whole (PIPE_BUF).
int WritePositionTable(const RenderOptions& options, const ChartJob& job, OutputFile& output,
                       const std::function<bool()>& stop);
