// Calendar arithmetic: day numbers from calendar dates, and stepping a date
// by whole days.
#include "core/calendar.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstdint>

#include "ephemeris/constants.h"

namespace {

// Days of a year at least, and of a month at most: the bounds of a walk.
constexpr std::int64_t kDaysPerYearAtLeast = 365;
constexpr std::int64_t kLongestMonth = 31;

// First day of the Gregorian calendar, 15 October 1582, as year·10000 + month·100 + day.
constexpr std::int64_t kGregorianStart = 15821015;

// Shift of the year that makes every quantity non-negative from 1 March −4712 on (years).
constexpr std::int64_t kYearShift = 4712;

// Days per Julian year, and days per month in the month term (days).
constexpr long double kDaysPerYear = kDaysPerJulianYear;
constexpr long double kDaysPerMonth = 30.6001L;

// Calendar term of the Julian calendar (days).
constexpr long double kJulianTerm = -63.5L;

// Gregorian calendar term: offset of the shifted year, years per century,
// fraction of the centuries that are leap years, and the constant part (days).
constexpr long double kCenturyShift = 88.0L;
constexpr long double kYearsPerCentury = 100.0L;
constexpr long double kQuarter = 0.25L;
constexpr long double kGregorianConstant = 25.5L;

// One hour: the day number starts one hour before 0h Universal Time (days).
constexpr long double kOneHour = 1.0L / 24.0L;

// Julian day number (noon to noon) of Gregorian 15 October 1582, the first day
// of the Gregorian calendar.
constexpr std::int64_t kGregorianFirstDay = 2299161;

// Days from a day number to the Julian day number of its date: 1/24 back to
// 0h UT, then 1/2 to the following noon (days).
constexpr long double kDayNumberToNoon = 1.0L / 24.0L + 0.5L;

// Integer division and remainder rounding toward minus infinity.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Julian day number (the day that begins at noon UT) of the day of a day number.
std::int64_t JulianDayNumberOf(double dayNumber)
{
    return static_cast<std::int64_t>(
        std::nearbyint(static_cast<long double>(dayNumber) + kDayNumberToNoon));
}

// Integer part, truncated toward zero, kept in floating point.
long double Int(long double x) { return std::trunc(x); }

// Leap year of the Gregorian rule; the remainder test holds for negative years too.
bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool IsMonthOf31Days(int month)
{
    return month == 1 || month == 3 || month == 5 || month == 7 || month == 8 ||
           month == 10 || month == 12;
}

bool IsMonthOf30Days(int month)
{
    return month == 4 || month == 6 || month == 9 || month == 11;
}

// Months whose predecessor has 31 days (December for January).
bool FollowsMonthOf31Days(int month)
{
    return month == 1 || month == 2 || month == 4 || month == 6 || month == 8 ||
           month == 9 || month == 11;
}

// Months whose predecessor has 30 days.
bool FollowsMonthOf30Days(int month)
{
    return month == 5 || month == 7 || month == 10 || month == 12;
}

} // namespace

// Day number of a calendar date.
//
// Given:  year, month, day  calendar date (astronomical year)
// Returns the Julian date of 0h UT minus 1/24 (days).
//
// Notes:
//  1. The shifted year and month, and the calendar test value, are formed in
//     64 bits, so no int argument can overflow them.
//  2. The terms are summed in extended precision in a fixed order (the two
//     integer parts, the day, the calendar term, then the hour) and rounded
//     once to double.
double JulianDay(int year, int month, int day)
{
    // Shifted year and month: January and February count as months 13 and 14
    // of the year before.
    const bool afterFebruary = month > 2;
    const std::int64_t Y = std::int64_t{year} + (afterFebruary ? kYearShift : kYearShift - 1);
    const std::int64_t M = std::int64_t{month} + (afterFebruary ? 1 : 13);

    const std::int64_t K =
        std::int64_t{year} * 10000 + std::int64_t{month} * 100 + std::int64_t{day};

    double B;
    if (K < kGregorianStart) {
        B = static_cast<double>(kJulianTerm);
    } else {
        const double A = static_cast<double>(
            Int((static_cast<long double>(Y) + kCenturyShift) / kYearsPerCentury));
        B = static_cast<double>(Int(A * kQuarter) - A - kGregorianConstant);
    }

    const long double yearDays = Int(kDaysPerYear * static_cast<long double>(Y));
    const long double monthDays = Int(kDaysPerMonth * static_cast<long double>(M));
    return static_cast<double>(yearDays + monthDays + static_cast<long double>(day) + B -
                               kOneHour);
}

// Repairs a date whose day has just been moved by +1 or −1.
//
// Given and returned: day, month, year.
//
// Notes:
//  1. Ten rules, each tried once in this order, each on the values the ones
//     before it left: 1–5 carry a forward step over the end of a month and
//     of a year, 6–10 a backward step over the start of a month and of a year.
//  2. Every rule tests one exact value of day or month; no range is tested,
//     so dates outside the calendar run on as described in the header.
//  3. Year INT_MAX is not carried forward and year INT_MIN not backward: the
//     date then stays in month 13 or month 0.
void StepDate(int& day, int& month, int& year)
{
    // Forward over the end of a month.
    if (day == 32 && IsMonthOf31Days(month)) {
        month = month + 1;
        day = 1;
    }
    if (day == 31 && IsMonthOf30Days(month)) {
        month = month + 1;
        day = 1;
    }
    if (month == 2 && IsLeapYear(year) && day == 30) {
        month = 3;
        day = 1;
    }
    if (month == 2 && !IsLeapYear(year) && day == 29) {
        month = 3;
        day = 1;
    }
    // Forward over the end of the year.
    if (month == 13 && year != INT_MAX) {
        year = year + 1;
        month = 1;
    }

    // Backward over the start of a month.
    if (day == 0 && FollowsMonthOf31Days(month)) {
        month = month - 1;
        day = 31;
    }
    if (day == 0 && FollowsMonthOf30Days(month)) {
        month = month - 1;
        day = 30;
    }
    if (month == 3 && IsLeapYear(year) && day == 0) {
        month = 2;
        day = 29;
    }
    if (month == 3 && !IsLeapYear(year) && day == 0) {
        month = 2;
        day = 28;
    }
    // Backward over the start of the year.
    if (month == 0 && year != INT_MIN) {
        year = year - 1;
        month = 12;
        day = 31;
    }
}

// Calendar date of a day number.
//
// Notes:
//  1. The Julian day number J is converted by Richards' integer algorithm,
//     with division and remainder rounding toward minus infinity so that it
//     holds for negative J as well; from J 2299161 on the Gregorian
//     correction of the century years is added.
YearMonthDay CalendarDateOf(double dayNumber)
{
    const std::int64_t J = JulianDayNumberOf(dayNumber);
    std::int64_t f = J + 1401;
    if (J >= kGregorianFirstDay) {
        f += FloorDiv(FloorDiv(4 * J + 274277, 146097) * 3, 4) - 38;
    }
    const std::int64_t e = 4 * f + 3;
    const std::int64_t g = FloorDiv(FloorMod(e, 1461), 4);
    const std::int64_t h = 5 * g + 2;
    YearMonthDay date;
    date.Day = static_cast<int>(FloorDiv(FloorMod(h, 153), 5) + 1);
    date.Month = static_cast<int>(FloorMod(FloorDiv(h, 153) + 2, 12) + 1);
    date.Year = FloorDiv(e, 1461) - 4716 + FloorDiv(12 + 2 - date.Month, 12);
    return date;
}

// Day of the week: Julian day number 0 was a Monday.
int WeekdayOf(double dayNumber)
{
    return static_cast<int>(FloorMod(JulianDayNumberOf(dayNumber) + 1, 7));
}

int MonthLength(std::int64_t year, int month)
{
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    if (month != 2) {
        return kLengths[month - 1];
    }
    const bool julian = year * 10000 + 2 * 100 < kGregorianStart;
    const bool leap = year % 4 == 0 && (julian || year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
}

bool WalkDate(int& day, int& month, int& year, int days)
{
    int d = day;
    int m = month;
    int y = year;
    const bool forward = days > 0;
    for (std::int64_t k = 0; k < std::abs(std::int64_t{days}); ++k) {
        if (forward ? d == INT_MAX : d == INT_MIN) return false;
        d += forward ? 1 : -1;
        StepDate(d, m, y);
        if ((m == 13 && y == INT_MAX) || (m == 0 && y == INT_MIN)) return false;
    }
    day = d;
    month = m;
    year = y;
    return true;
}

bool DateWalkFits(const YearMonthDay& start, std::int64_t ticks, int step)
{
    if (start.Year > INT_MAX || start.Year < INT_MIN) return false;
    if (ticks <= 0 || step == 0) return true;

    const std::int64_t reach = ticks * std::abs(std::int64_t{step});
    const std::int64_t years = reach / kDaysPerYearAtLeast + 1;
    const bool ordinary = start.Month >= 1 && start.Month <= 12 && start.Day >= 1 &&
                          start.Day <= kLongestMonth;
    // Years the walk may move against its direction: none from an ordinary date,
    // one carry of an arithmetic date otherwise.
    const std::int64_t back = ordinary ? 0 : 1;
    const std::int64_t up = step > 0 ? years : back;
    const std::int64_t down = step > 0 ? back : years;
    const std::int64_t dayExtent = std::max<std::int64_t>(std::abs(std::int64_t{start.Day}),
                                                          kLongestMonth);
    if (dayExtent + reach < INT_MAX && start.Year + up < INT_MAX && start.Year - down > INT_MIN)
        return true;

    int day = start.Day;
    int month = start.Month;
    int year = static_cast<int>(start.Year);
    for (std::int64_t k = 0; k < ticks; ++k)
        if (!WalkDate(day, month, year, step)) return false;
    return true;
}
