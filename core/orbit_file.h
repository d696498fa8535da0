#pragma once
// Published orbit files read into bodies: the Minor Planet Center's one-line
// formats for comets (its comet-elements file) and for minor planets (MPCORB),
// and JPL's small-body CSV export.
// Any bytes may come in; what is not a valid line is reported with its line
// number and the reason, and the valid lines are kept. No Qt.
//
// The comet layout (columns 1-based, as the MPC documents its comet file):
//     1-4 periodic number, 5 orbit type, 6-12 packed provisional designation,
//    15-18 year, 20-21 month, 23-29 day (TT) of perihelion, 31-39 q (AU),
//    42-49 e, 52-59 ω, 62-69 Ω, 72-79 i (degrees, J2000.0), 82-89 epoch
//    (YYYYMMDD, blank when none), 92-95 H, 97-100 G, 103-158 designation and
//    name, 160-168 reference.
// The MPCORB layout:
//     1-7 packed number or designation, 9-13 H, 15-19 G, 21-25 packed epoch
//    (.0 TT), 27-35 M, 38-46 ω, 49-57 Ω, 60-68 i (degrees, J2000.0), 71-79 e,
//    81-91 n (degrees a day), 93-103 a (AU), 108-116 reference, 167-194
//    readable designation and name.
// JPL's small-body CSV export (the Small-Body Database query's "CSV" output):
//    a first line of column names, then one body a line, fields separated by
//    commas, any of them in double quotes. The columns are found by name, in
//    any order, others ignored:
//      the name      full_name, or pdes and/or name
//      epoch         epoch (Julian date, TDB) or epoch_mjd (modified Julian date);
//                    needed with ma, else optional
//      e             eccentricity
//      q or a        perihelion distance or semi-major axis (AU; a < 0 for e > 1)
//      i, om, w      inclination, node, argument of perihelion (degrees, J2000.0)
//      tp or ma      time of perihelion (Julian date, TDB) or mean anomaly at
//                    the epoch (degrees; elliptic orbits only); tp first when both
//      H             absolute magnitude, optional
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/kepler_orbit.h"

// Which layout a body was read from.
enum class OrbitFormat { MpcComet, Mpcorb, JplCsv };

// One body of an orbit file.
struct OrbitRecord {
    OrbitFormat Format = OrbitFormat::MpcComet;
    std::string Name;           // designation and name as the file gives them, blanks
                                // trimmed, valid UTF-8 (a bad byte becomes U+FFFD)
    OrbitalElements Elements;   // ecliptic and equinox of J2000.0, T a Julian date (TT)
    double EpochJd = 0;         // osculation epoch, Julian date (TT); 0 when the file
                                // gives none (a comet line with a blank epoch)
    double AbsoluteMagnitude = 0;  // H, 0 when blank
    std::int64_t Line = 0;      // the line of the file it was read from (1-based)
    friend bool operator==(const OrbitRecord&, const OrbitRecord&) = default;
};

// A line that was not read as a body.
struct RejectedLine {
    std::int64_t Line = 0;  // 1-based line number
    std::string Reason;     // one phrase, e.g. "e = 1.2 is not below 1, as MPCORB's
                            // elliptic orbits are"
    friend bool operator==(const RejectedLine&, const RejectedLine&) = default;
};

// What the reading of a whole file gives.
struct OrbitFile {
    std::vector<OrbitRecord> Bodies;     // the valid lines, in file order
    std::vector<RejectedLine> Rejected;  // the first kMaximumRejectsKept rejects
    std::int64_t RejectedCount = 0;      // all rejected lines
    std::int64_t Lines = 0;              // lines read
    std::string Refused;                 // not empty: the file is not an orbit file
                                         // (one sentence); Bodies is then empty
};

// Rejected lines kept with their reasons; more are only counted, so that the
// memory stays proportional to the bodies kept.
inline constexpr std::size_t kMaximumRejectsKept = 1000;
// The longest line read, bytes; a longer one is rejected without being held.
inline constexpr std::size_t kMaximumLineLength = 4096;
// Lines (or bytes) read without one in an orbit layout before the file is
// refused as not an orbit file.
inline constexpr std::int64_t kSniffLines = 2000;
inline constexpr std::int64_t kSniffBytes = std::int64_t{4} << 20;
// Bytes of a file taken for one body when room is made for its bodies.
inline constexpr std::int64_t kBytesPerBodyGuess = 160;

// Reads an orbit file piece by piece, so that a file of any size is read with
// memory for the bodies kept and one line.
//
// Notes:
//  1. Lines end at "\n"; a "\r" before it is dropped. A line of blanks, a line of
//     dashes and the lines before the first one in an orbit layout (MPCORB's
//     header) are skipped without a reject. After that, each line that is not a
//     valid body is rejected.
//  2. When the first kSniffLines lines or kSniffBytes bytes hold no line in an
//     orbit layout, the file is refused and the rest is not read (Refused()).
//  3. Each line is read in the layout it has: a packed MPCORB epoch at columns
//     21-25, or a perihelion year at 15-18; other lines are rejected.
//  4. A first line (before any line in an MPC layout) of comma-separated column
//     names among them e, i, om and w makes a CSV file: every later line is a
//     body of it. When it lacks a column the bodies need, the file is refused
//     with the columns it lacks.
class OrbitFileReader {
public:
    // Reads more of the file's bytes; a line may run over from one piece to the next.
    void Feed(std::string_view bytes);
    // As Feed, with the whole lines of the piece read on `threads` threads at once
    // (the calling one among them). The bodies, the rejects and their line numbers
    // are those Feed gives. Worth it for pieces of a few megabytes.
    //
    // Notes:
    //  1. Until the first line in an orbit layout is found the piece is read line by
    //     line here, as Feed does: what a line means depends on the lines before
    //     it only until then (the header, the CSV columns, the sniffing).
    //  2. Then the piece's whole lines are cut into `threads` parts at line ends;
    //     each part is read by a reader of its own that knows the file's layout, and
    //     the parts' bodies and rejects are taken in order, their line numbers
    //     moved on by the lines before the part.
    void FeedInParallel(std::string_view bytes, unsigned threads);
    // True when the file has been refused; Feed then ignores what comes.
    bool Refused() const { return !file_.Refused.empty(); }
    // Lines read so far.
    std::int64_t Lines() const { return file_.Lines; }
    // Moves out the bodies read so far, in file order; the next ones come with the
    // next TakeBodies or Finish. For showing the first bodies of a large file
    // while the rest is read.
    std::vector<OrbitRecord> TakeBodies();
    // Ends the file (a last line without "\n" is read) and gives what was read
    // (its bodies since the last TakeBodies).
    OrbitFile Finish();
    // Makes room for a number of bodies at once (a guess from the file's size), so
    // that a large file's bodies are not moved as their list grows.
    // The room is given to the system as huge pages where it can, so that filling
    // it costs few page faults; pages no body takes are never touched.
    void Reserve(std::size_t bodies);

private:
    // Makes this a reader for a part of the file after its first orbit line: the
    // layout of `whole`, no bodies or lines yet.
    void StartPart(const OrbitFileReader& whole);
    // Takes a part's reading (read by a StartPart reader) after the lines read so
    // far, and empties the part, keeping its room for the next piece.
    void Append(OrbitFile& part);
    void ReadLine(std::string_view line, bool overlong);
    void Reject(std::string reason);
    void CheckSniff();
    bool ReadCsvHeader(std::string_view line);

    OrbitFile file_;
    std::string line_;          // the line being gathered (at most kMaximumLineLength)
    bool overlong_ = false;     // the gathered line went past kMaximumLineLength
    bool seenOrbitLine_ = false;
    std::int64_t bytes_ = 0;
    std::vector<int> csvColumns_;   // a CSV file's field of each column it reads
                                    // (by CsvColumn of the .cpp), -1 none; empty:
                                    // not a CSV file
    std::size_t csvFields_ = 0;     // fields of the CSV file's header
    std::vector<OrbitFileReader> parts_;  // FeedInParallel's readers of the parts
                                          // of a piece, kept for their room
};

// Reads a whole text held in memory.
OrbitFile ReadOrbitText(std::string_view text);

// Threads that read a large file at once: the processor's cores, at most 8.
unsigned OrbitReadingThreads();
// Bytes of a file read at a time: large enough that each thread has a few
// thousand lines, small enough to stay a small part of the memory used.
inline constexpr std::size_t kOrbitReadPiece = std::size_t{4} << 20;

// Reads an open file to its end (or until it is refused) in large pieces, on
// OrbitReadingThreads() threads. A read error gives Refused with the system's reason.
//
// Notes:
//  1. Room is made for one body per kBytesPerBodyGuess bytes of a regular file
//     (MPCORB's lines have 203, the comet file's 169); the pages of room no body
//     takes are never touched, so the memory used stays that of the bodies kept.
OrbitFile ReadOrbitStream(std::FILE* file);

// The line of one body in the comet layout (q to 6 decimals, angles to 4, the
// perihelion day to 4, the epoch as YYYYMMDD or blank when EpochJd is 0).
//
// Given:  name      the designation and name (at most 56 bytes are written)
//         elements  elliptic, parabolic or hyperbolic, ecliptic J2000.0
//         epochJd   osculation epoch (Julian date, .0 TT) or 0
// Returns the line without "\n".
std::string MpcCometLine(std::string_view name, const OrbitalElements& elements, double epochJd);

// True when a designation is a comet's: a periodic number or none, then P, C,
// D, X or I and a slash ("1P/Halley", "C/2020 F3 (NEOWISE)"). A row of JPL's
// CSV export is a comet or an asteroid by this.
bool IsCometDesignation(std::string_view designation);

// Julian date of a calendar date and time of day.
//
// Given:  year (astronomical), month 1-12, day with its fraction (days)
// Returns the Julian date (days): Gregorian calendar from 1582 October 15, Julian
//         before (Meeus, Astronomical Algorithms, chapter 7).
double JulianDateOf(int year, int month, double day);

// Calendar date (year, month, day with fraction) of a Julian date, the inverse
// of JulianDateOf (Meeus, chapter 7).
void CalendarOfJulianDate(double jd, int& year, int& month, double& day);
